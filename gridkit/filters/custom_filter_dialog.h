#pragma once

#include "gridkit/filters/custom_filter_text.h"
#include "host_interface/host/controls.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"

namespace gridkit {

/// The custom filter: a list of conditions on the grid it is opened with, joined by AND or OR, which can be
/// kept for every grid of the same definition in the settings file named by `gs_searchfile`. It answers "Y"
/// once it has filtered the grid, "N" otherwise.
class w_set_dwfilter : public host::w_center {
public:
    w_set_dwfilter();

    /// Restores the rows saved for the grid's definition: 1 when there were any, -1 otherwise.
    int wf_getdwstring();
    /// Saves the rows for the grid's definition: 1 when written, -1 when not.
    int wf_setdwstring(const rt::Text& as_str);

    rt::Event<> ue_triggeropen{*this, "ue_triggeropen", [this] { prepare(); }};

private:
    void start();
    void list_fields(rt::Grid& grid);
    void prepare();
    void add_row();
    void delete_row();
    void confirm();
    rt::EditVerdict item_changed(int row, const rt::Text& column, const rt::Text& data);
    void open_value_list(int row);
    void place_value_list(int row);
    void pick_value(int row);
    void close_value_list();

    rt::Ref<rt::Grid> idw_target;
    rt::Text is_key;

    // clang-format off
    host::u_button uo_del    {*this, "uo_del",     {.text = "删除[&D]", .at = {942, 1092, 274, 92}, .tab_order = 80},
                              [this] { delete_row(); }};
    host::u_button uo_add    {*this, "uo_add",     {.text = "增加[&A]", .at = {603, 1092, 274, 92}, .tab_order = 70},
                              [this] { add_row(); }};
    rt::CheckBox   cbx_save  {*this, "cbx_save",   {.text = "保存查询条件", .at = {73, 1112, 411, 60}, .tab_order = 0, .face = "宋体", .font_size = 9}};
    host::u_button uob_add   {*this, "uob_add",    {.text = "增加", .at = {645, 1092, 274, 92}, .tab_order = 10,
                                                    .visible = false}};
    host::u_button uob_del   {*this, "uob_del",    {.text = "删除", .at = {974, 1092, 274, 92}, .tab_order = 20,
                                                    .visible = false}};
    host::u_button uob_ok    {*this, "uob_ok",     {.text = "确认[&O]", .at = {1417, 1092, 274, 92}, .tab_order = 50},
                              [this] { confirm(); }};
    host::u_button uob_cancel{*this, "uob_cancel", {.text = "取消[&X]", .at = {1801, 1092, 274, 92}, .tab_order = 60},
                              [this] { close_with_return("N"); }};
    rt::GridControl dw_set   {*this, "dw_set",     {.data_object = "d_search_set", .at = {27, 32, 2103, 1004},
                                                    .tab_order = 30}};
    rt::GridControl dw_vallist{*this, "dw_vallist", {.data_object = "d_search_set_value",
                                                     .at = {1006, 280, 782, 728}, .tab_order = 40,
                                                     .visible = false}};
    // clang-format on

    rt::Event<void(int xpos, int ypos, int row, const rt::Text& dwo)> ue_mousemove{dw_vallist,
                                                                                   "ue_mousemove"};
    rt::Event<void(int flags, int xpos, int ypos)> ue_lbuttondown{dw_vallist, "ue_lbuttondown"};
    rt::Event<void(int flags, int xpos, int ypos)> ue_lbuttonup{dw_vallist, "ue_lbuttonup"};
};

}  // namespace gridkit
