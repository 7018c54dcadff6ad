#pragma once

#include <vector>

#include "host_interface/host/windows.h"

namespace host {

/// A column of a grid, under its heading.
struct GraphField {
    std::string name;
    rt::Text heading;
};

/// The text columns of a grid, which can name categories, and its numeric ones, which can be summed.
struct GraphFields {
    std::vector<GraphField> categories;
    std::vector<GraphField> values;
};
GraphFields graph_fields(const rt::Grid& grid);

/// One total of `value` for each text of `category`, in the order in which the texts first appear among
/// the grid's rows. A null value adds nothing; a null text is a category of its own.
struct GraphPoint {
    rt::Text category;
    rt::Decimal total;
};
std::vector<GraphPoint> graph_points(const rt::Grid& grid, const std::string& category,
                                     const std::string& value);

/// The chart window: opened with a grid, which it leaves alone, it shows one column of numbers summed by
/// one column of texts, both chosen by the operator from the grid's headings, as a bar chart and as a table
/// of the totals.
///
/// The chart is the grid's rows under a graph definition that the window writes for the chosen columns.
class w_report_graph : public w_popup {
public:
    w_report_graph();

private:
    void show();
    void show_chart(const GraphField& category, const GraphField& value);

    rt::Ref<rt::Grid> source_;
    GraphFields fields_;

    rt::Label st_category{*this, "st_category", {.text = "类别", .at = {56, 52, 200, 100}}};
    rt::DropDownList ddlb_category{*this, "ddlb_category", {.at = {260, 40, 900, 112}, .tab_order = 10}};
    rt::Label st_value{*this, "st_value", {.text = "数值", .at = {1240, 52, 200, 100}}};
    rt::DropDownList ddlb_value{*this, "ddlb_value", {.at = {1444, 40, 900, 112}, .tab_order = 20}};
    rt::Label st_empty{*this,
                       "st_empty",
                       {.text = "这张表格没有可以汇总的数字列。",
                        .at = {2424, 52, 1400, 100},
                        .color = rt::rgb(190, 40, 40),
                        .visible = false}};
    u_dw_grid dw_graph{
        *this, "dw_graph", {.at = {56, 200, 3288, 1140}, .tab_order = 30, .stretch = rt::Stretch::both}};
    u_dw_grid dw_totals{*this,
                        "dw_totals",
                        {.data_object = "d_graph_totals",
                         .at = {56, 1380, 3288, 620},
                         .tab_order = 35,
                         .stretch = rt::Stretch::bottom_width}};
    u_command cb_close{*this,
                       "cb_close",
                       {.text = "关闭",
                        .at = {2964, 2060, 380, 116},
                        .tab_order = 40,
                        .is_cancel = true,
                        .stretch = rt::Stretch::bottom_right},
                       [this] { close(); }};
};

}  // namespace host
