/*
 * Lets the operator build conditions from a report's columns and filters the report with them.
 * Opening copies the column lists from the window's parameter into dw_1; the buttons and double
 * clicks copy rows from there to dw_2 or delete them again. apply() reads dw_2 from top to bottom,
 * has report_filter() write the expression and hands it to the report's grid.
 */
#include "gridkit/filters/report_filter_dialog.h"

#include "gridkit/filters/filter_support.h"
#include "gridkit/filters/report_filter_text.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

// These cells exist under the same names in dw_1 and dw_2, which lets add_condition copy them by
// name.
constexpr const char* column_cells[] = {"code", "name", "sql", "sqlflag"};

}  // namespace

w_filter::w_filter() : w_popup("过滤条件设置", {2857, 1808}) {
    open.extend([this] { start(); });
    // A double click goes through the button's own click, so both take the same path; row 0 means
    // that no row was hit.
    dw_1.doubleclicked.extend([this](int row, const Text&) {
        if (row > 0) cb_1.clicked();
    });
    dw_2.doubleclicked.extend([this](int row, const Text&) {
        if (row > 0) cb_2.clicked();
    });
    dw_2.buttonclicked.extend([this](int row, const Text& button) { pick_code(row, button); });
}

void w_filter::start() {
    const auto* given = parameter().get_if<host::rpt_s_column>();
    if (!given || !given->adw) {
        message_box("过滤条件设置", "没有要过滤的报表，无法设置过滤条件！", Icon::exclamation);
        return close();
    }
    istru_column = *given;
    idw_filter = istru_column.adw;
    // The code list decides how many rows there are; a shorter name, sql or sqlflag list leaves
    // its missing cells empty.
    const auto entry = [](const std::vector<Text>& list, std::size_t i) {
        return i < list.size() ? list[i] : Text{};
    };
    for (std::size_t i = 0; i < istru_column.code.size(); ++i) {
        const GridRow row = dw_1.insert_row();
        row.set("code", istru_column.code[i]);
        row.set("name", entry(istru_column.name, i));
        row.set("sql", entry(istru_column.sql, i));
        row.set("sqlflag", entry(istru_column.sqlflag, i));
    }
    dw_1.set_read_only(true);
}

void w_filter::add_condition(int column_row) {
    const GridRow condition = dw_2.insert_row();
    // Only the column's description is copied; operator, value and logic are left for the operator
    // to fill in, and the same column can be added more than once.
    for (const char* cell : column_cells) condition.set(cell, dw_1.item(column_row, cell));
}

void w_filter::add_current() {
    if (dw_1.current_row() > 0) add_condition(dw_1.current_row());
}

void w_filter::add_all() {
    for (int row = 1; row <= dw_1.row_count(); ++row) add_condition(row);
}

void w_filter::remove_current() {
    if (dw_2.current_row() > 0) dw_2.delete_row(dw_2.current_row());
}

void w_filter::remove_all() {
    // Runs from the last row up, because deleting a row renumbers the rows below it.
    for (int row = dw_2.row_count(); row >= 1; --row) dw_2.delete_row(row);
}

void w_filter::apply() {
    // Text still being edited has to be accepted first, or the rows read below would miss it; a
    // refused text stops the filtering.
    if (!idw_filter || !dw_2.accept_text()) return;
    std::vector<ReportCondition> conditions;
    for (int row = 1; row <= dw_2.row_count(); ++row) {
        const auto cell = [&](const char* column) { return dw_2.item(row, column).text(); };
        conditions.push_back({cell("code"), cell("operator"), cell("values"), cell("logic")});
    }
    if (!take_filter(*idw_filter, report_filter(conditions))) return;
    // Must run before the expression is emptied below, since it applies whatever expression the
    // grid holds at that moment.
    idw_filter->filter();
    // The rows stay filtered while the report's own filter is left empty: its other tools start from there.
    (void)idw_filter->set_filter("");  // no filter is always taken
}

void w_filter::pick_code(int row, const Text& button) {
    if (row == 0 || button != "cb_select") return;
    // Only a column flagged "Y" has a query for the code selector to run.
    if (dw_2.item(row, "sqlflag").text() != "Y") return;
    const Any answer = open_window("w_report_code_select", dw_2.item(row, "sql").text());
    const Text code = answer.text();
    // A blank answer, such as when nothing was picked, keeps the value already in the row.
    if (is_blank(code)) return;
    dw_2.set_item(row, "values", code);
}

}  // namespace gridkit
