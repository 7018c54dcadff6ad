/*
 * Sums one numeric column of a grid by one text column, as a chart and as a table. `graph_fields`
 * sorts the visible columns into the two lists behind the drop-downs once, at construction; the
 * open event and each new selection then run `show`, which finds the columns for the chosen
 * headings, rebuilds the chart and refills the totals. The chart sums through its own definition
 * while the table uses `graph_points`, so a change to the summing concerns both.
 */
#include "host/windows/graph_window.h"

#include <algorithm>

#include "host/windows/report_text.h"

namespace host {
namespace {

using namespace rt;

bool starts_with(const Text& text, std::string_view start) {
    return folded(text.str()).starts_with(start);
}

bool is_numeric(const Text& type) {
    // The start is enough, because a type can carry a size, as in `decimal(2)`.
    return starts_with(type, "decimal") || starts_with(type, "number") || starts_with(type, "long") ||
           starts_with(type, "int") || starts_with(type, "real") || starts_with(type, "ulong");
}

}  // namespace

GraphFields graph_fields(const Grid& grid) {
    GraphFields fields;
    const Long count = to_long(grid.describe("DataWindow.Column.Count"));
    for (int column = 1; column <= count.or_zero(); ++column) {
        // `#1` addresses the first column by its position; its name is needed for the properties
        // asked for further down.
        const std::string number = "#" + std::to_string(column);
        const std::string name = grid.describe(number + ".Name").str();
        const Text type = grid.describe(number + ".ColType");
        // What the operator does not see: a hidden column, or one that the layout only carries.
        if (const Text visible = grid.describe(name + ".visible"); visible == "0" || visible == "?") continue;
        // The heading is the text object named after the column with `_t` added. "!" and "?" are
        // answers of `describe` that hold no usable text, and then the column's name stands in.
        Text heading = grid.describe(name + "_t.text");
        if (heading == "!" || heading == "?" || is_blank(heading)) heading = name;
        // A column that is neither text nor number, such as a date, enters neither list.
        if (starts_with(type, "char")) fields.categories.push_back({name, heading});
        if (is_numeric(type)) fields.values.push_back({name, heading});
    }
    return fields;
}

std::vector<GraphPoint> graph_points(const Grid& grid, const std::string& category,
                                     const std::string& value) {
    // Rows (A, 2), (B, 3), (A, 5) give A 7 and B 3, in that order; the linear search keeps the
    // order of first appearance.
    std::vector<GraphPoint> points;
    for (int row = 1; row <= grid.row_count(); ++row) {
        const Text key = grid.item(row, category).text();
        auto point = std::ranges::find_if(points, [&](const GraphPoint& p) {
            // Nulls are settled before the `==`, so a null key finds only the null category and no
            // text falls into it.
            return p.category.is_null() ? key.is_null() : !key.is_null() && p.category == key;
        });
        // The iterator is taken from `insert`, because growing the vector can invalidate the old
        // one. The point is made before the amount is looked at, so a text with nothing but null
        // amounts still appears, with total 0.
        if (point == points.end()) point = points.insert(points.end(), {key, 0});
        if (const Decimal amount = grid.item(row, value).decimal(); !amount.is_null()) point->total += amount;
    }
    return points;
}

void w_report_graph::show_chart(const GraphField& category, const GraphField& value) {
    // The source's own columns, so that its rows can be copied in as they are.
    std::string syntax = "report(style=graph)\n";
    // Hidden columns are declared too, unlike in `graph_fields`, since the copied rows carry them.
    const Long count = to_long(source_->describe("DataWindow.Column.Count"));
    for (int column = 1; column <= count.or_zero(); ++column) {
        const std::string number = "#" + std::to_string(column);
        syntax += "column(name=" + source_->describe(number + ".Name").str() +
                  " type=" + source_->describe(number + ".ColType").str() + ")\n";
    }
    syntax += "graph(category=" + category.name + " value=\"sum(" + value.name +
              " for graph)\" title=" + report_quoted("各" + category.heading + value.heading) +
              " category.label=" + report_quoted(category.heading) +
              " value.label=" + report_quoted(value.heading) + ")\n";
    // `create` answers with an error text, empty on success. On an error only the chart is hidden;
    // `show` goes on to fill the table.
    if (!dw_graph.create(syntax).is_empty()) return dw_graph.set_visible(false);
    // The graph was made from the source's own columns, so the copy cannot meet other ones.
    if (source_->row_count() > 0) (void)source_->rows_copy(1, source_->row_count(), dw_graph);
}

w_report_graph::w_report_graph() : w_popup({.title = "图形分析", .size = {3400, 2240}}) {
    auto* grid = parameter().get_if<Grid>();
    if (!grid) throw Fault("the chart window must be opened with a grid");
    source_ = *grid;
    fields_ = graph_fields(*grid);
    for (const GraphField& field : fields_.categories) ddlb_category.add_item(field.heading);
    for (const GraphField& field : fields_.values) ddlb_value.add_item(field.heading);

    // The last numeric column is most often the money.
    if (!fields_.categories.empty()) ddlb_category.select_item(1);
    // Entries count from 1, so the size is the number of the last one: with three numeric columns,
    // the third is chosen.
    if (!fields_.values.empty()) ddlb_value.select_item(static_cast<int>(fields_.values.size()));
    st_empty.set_visible(fields_.categories.empty() || fields_.values.empty());

    ddlb_category.selectionchanged.extend([this] { show(); });
    ddlb_value.selectionchanged.extend([this] { show(); });
    // The selections made above are first drawn here; the constructor itself draws nothing.
    open.extend([this] { show(); });
}

void w_report_graph::show() {
    dw_totals.reset();
    const auto chosen = [](const std::vector<GraphField>& fields, const Text& heading) {
        return std::ranges::find(fields, heading, &GraphField::heading);
    };
    const auto category = chosen(fields_.categories, ddlb_category.text());
    const auto value = chosen(fields_.values, ddlb_value.text());
    // With an empty list the search ends at `end()`, which must not be dereferenced. The totals
    // are already reset, so the table stays empty.
    if (!source_ || category == fields_.categories.end() || value == fields_.values.end()) return;

    show_chart(*category, *value);
    dw_totals.set_property("category_t", "text", category->heading);
    dw_totals.set_property("value_t", "text", value->heading);
    for (const GraphPoint& point : graph_points(*source_, category->name, value->name)) {
        const GridRow row = dw_totals.insert_row();
        row.set("category", point.category.is_null() ? Text{"(空)"} : point.category);
        row.set("value", point.total);
    }
}

}  // namespace host
