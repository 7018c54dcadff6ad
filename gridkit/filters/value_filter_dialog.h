#pragma once

#include "gridkit/filters/value_filter_text.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// The value filter: conditions on the columns of the grid it is opened with, each value picked from those
/// the column holds. While it is open the grid shows all of its rows. OK filters the grid and answers the
/// conditions as a sentence; Cancel puts back the filter that the grid had and answers "". The close box
/// leaves the grid without a filter and answers nothing. Opened on a grid that it filtered before, it shows
/// those conditions again.
class w_value_filter : public rt::Window {
public:
    w_value_filter();

    /// Lists the grid's columns.
    void of_getcol();
    /// Lists the values of the current line's column.
    void of_getdata();
    /// Rebuilds `is_filter` and `is_filterlabel` from the lines.
    void of_buildfilterstr();
    rt::Text of_eqdata(const rt::Text& as_eqlabel);
    rt::Text of_eqlabel(const rt::Text& as_eqdata);
    /// Turns `is_filter` into lines; one empty line when it does not follow the grammar.
    void of_restorefiltertodw();
    /// Where the first connector of a filter stands; 0 for none.
    int of_getandorfirstpos(const rt::Text& as_filter);
    void of_insertrow(const ValueClause& clause);

private:
    void start();
    rt::EditVerdict item_changed(int row, const rt::Text& column, const rt::Text& data);
    void row_changed(int row);
    void add_line();
    void delete_line();
    void confirm();
    void finish();
    std::vector<ValueLine> lines();
    int current_column_row();

    rt::Ref<rt::Grid> idw_befilter;
    rt::Text is_filter;
    rt::Text is_filterlabel;
    rt::Ref<rt::Grid> idw_collabel;
    rt::Ref<rt::Grid> idw_coldata;

    // clang-format off
    rt::GroupBox    gb_1     {*this, "gb_1",      {.at = {27, 8, 1943, 1028}}};
    rt::Button      cb_ok    {*this, "cb_ok",     {.text = "确定(&O)", .at = {2016, 568, 338, 100}, .tab_order = 40, .face = "宋体", .font_size = 9},
                              [this] { confirm(); }};
    rt::Button      cb_cancel{*this, "cb_cancel", {.text = "取消(&C)", .at = {2016, 784, 338, 100}, .tab_order = 50, .face = "宋体", .font_size = 9},
                              [this] { finish(); }};
    rt::GridControl dw_filter{*this, "dw_filter", {.data_object = "d_filter", .at = {59, 60, 1874, 956},
                                                   .tab_order = 10, .scroll_bars = rt::ScrollBars::vertical}};
    rt::Button      cb_add   {*this, "cb_add",    {.text = "增加(&A)", .at = {2016, 136, 338, 100}, .tab_order = 20, .face = "宋体", .font_size = 9},
                              [this] { add_line(); }};
    rt::Button      cb_del   {*this, "cb_del",    {.text = "删除(&D)", .at = {2016, 352, 338, 100}, .tab_order = 30, .face = "宋体", .font_size = 9},
                              [this] { delete_line(); }};
    // clang-format on
};

}  // namespace gridkit
