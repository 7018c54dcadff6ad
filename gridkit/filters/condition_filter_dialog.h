#pragma once

#include "gridkit/filters/condition_text.h"
#include "gridkit/filters/filter_support.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// The condition filter: up to three conditions on the shown columns of the grid it is opened with, which
/// replace, narrow or widen that grid's filter. It answers nothing.
class w_dw_filter : public rt::Window {
public:
    w_dw_filter();

    /// Builds the condition text from the rows; false after a date or time that is none, which it has shown.
    bool wf_setfilter();
    /// Combines the condition text with the grid's filter as the mode says and applies it, or only shows it
    /// for "display". Gives the text in force, the uncombined one after "display", "" without conditions,
    /// and null when the grid refused it.
    rt::Text wf_filter(const rt::Text& as_return);
    /// Fill the value list from the drop-down grid or the code table of a column of the grid.
    void wf_setchild(const rt::Text& as_field);
    void wf_setddlb(const rt::Text& as_field);
    void wf_center();

    rt::Event<> ue_auto{*this, "ue_auto", [this] { prepare_value_list(); }};

private:
    void start();
    void list_fields();
    void prepare_value_list();
    void fill_value_list(const std::vector<ListEntry>& entries);
    void clear_row(int row);
    void confirm();
    void show_all();
    void show_filter();
    std::vector<ConditionRow> condition_rows();
    FilterMode mode() const;

    rt::Ref<rt::Grid> id_userdw;
    rt::Text is_return;

    // clang-format off
    rt::Label st_1{*this, "st_1", {.text = "正在筛选数据......", .at = {539, 388, 1033, 84},
                                   .alignment = rt::Alignment::center, .color = rt::Color{255},
                                   .background = rt::button_face_color, .border = rt::Edge::box, .font_size = 12,
                                   .visible = false, .enabled = false}};
    rt::RadioButton rb_refilter       {*this, "rb_refilter",        {.text = "重新过滤", .at = {50, 828, 631, 72},
                                                                     .checked = true, .tab_order = 0}};
    rt::RadioButton rb_query_plus     {*this, "rb_query_plus",      {.text = "本次过滤与上次过滤的交集",
                                                                     .at = {50, 972, 741, 76}, .tab_order = 0}};
    rt::RadioButton rb_query_in_filter{*this, "rb_query_in_filter", {.text = "在上次过滤结果中查找",
                                                                     .at = {50, 900, 631, 72}, .tab_order = 0}};
    rt::Button cb_3{*this, "cb_3", {.text = "&A全部", .at = {873, 884, 302, 88}, .tab_order = 30},
                    [this] { show_all(); }};
    rt::GridControl dw_1{*this, "dw_1", {.data_object = "dw_condition", .at = {18, 12, 2007, 780}, .tab_order = 10,
                                         .scroll_bars = rt::ScrollBars::vertical}};
    rt::Button cb_2{*this, "cb_2", {.text = "&C取消", .at = {1591, 884, 302, 88}, .tab_order = 40, .is_cancel = true},
                    [this] { close(); }};
    rt::Button cb_1{*this, "cb_1", {.text = "&O确认", .at = {1271, 884, 302, 88}, .tab_order = 20},
                    [this] { confirm(); }};
    // clang-format on
};

}  // namespace gridkit
