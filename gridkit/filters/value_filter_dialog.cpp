/*
 * Filters a grid by lines of column, operator, value and joining word, and answers with a readable
 * label of the filter. Opening remembers the grid's filter, lifts it and turns it back into lines
 * where it can be read. Each edit runs through item_changed, which fills the line's hidden cells
 * and the value list for the next choice. Confirming builds is_filter and is_filterlabel from the
 * lines, tests the expression on the grid and leaves it to finish() to apply it and close. Most
 * helpers work on the current line of dw_filter, so the right line must be current before they are
 * called.
 */
#include "gridkit/filters/value_filter_dialog.h"

#include "gridkit/filters/filter_support.h"
#include "gridkit/filters/value_lists.h"
#include "gridkit/shared/redraw.h"
#include "host_interface/host/windows.h"
#include "host_interface/values/display_format.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

/// The operators for a column whose values are compared whole, and for a text that can also be matched.
constexpr std::string_view short_operators =
    "等于\t等于/大于\t大于/大于等于\t大于等于/小于\t小于/小于等于\t小于等于/不等于\t不等于";
// Each entry is the shown text, a tab and the stored data, ended by a slash; both halves are the
// same, so filter_eq holds the operator's word itself.
constexpr std::string_view all_operators =
    "等于\t等于/大于\t大于/大于等于\t大于等于/小于\t小于/小于等于\t小于等于/不等于\t不等于/左匹配\t左匹配/"
    "右匹配\t右匹配/"
    "包含\t包含";

}  // namespace

w_value_filter::w_value_filter()
    : Window({.title = "表格过滤", .size = {2432, 1160}, .kind = WindowKind::response}) {
    // The close box leaves the grid as opening left it, showing all of its rows, and answers nothing.
    open.extend([this] { start(); });
    dw_filter.itemchanged.extend(
        [this](int row, const Text& column, const Text& data) { return item_changed(row, column, data); });
    dw_filter.rowfocuschanged.extend([this](int row) { row_changed(row); });

    publish("of_getcol", &w_value_filter::of_getcol);
    publish("of_getdata", &w_value_filter::of_getdata);
    publish("of_buildfilterstr", &w_value_filter::of_buildfilterstr);
    publish("of_eqdata", &w_value_filter::of_eqdata);
    publish("of_eqlabel", &w_value_filter::of_eqlabel);
    publish("of_restorefiltertodw", &w_value_filter::of_restorefiltertodw);
    publish("of_getandorfirstpos", &w_value_filter::of_getandorfirstpos);
}

void w_value_filter::start() {
    host::gf_center_window(*this);
    if (Grid* grid = parameter().get_if<Grid>()) idw_befilter = *grid;
    if (!idw_befilter) return;
    // Has to be read before the block below empties the grid's filter; finish() relies on this
    // copy to put it back.
    is_filter = current_filter(*idw_befilter);
    {
        // Holds back drawing until the end of the block, so the emptied filter and its effect
        // appear in one step.
        const auto quiet = redraw_suspended(idw_befilter);
        (void)idw_befilter->set_filter("");  // no filter is always taken
        idw_befilter->filter();
    }

    dw_filter.set_trans_object(sqlca());
    // Both lists live inside dw_filter and are filled by of_getcol and of_getdata, so they must be
    // fetched before any line is made.
    idw_collabel = *dw_filter.child("filter_colname");
    idw_coldata = *dw_filter.child("filter_coldata");
    of_getcol();
    if (!is_filter.is_empty()) {
        of_restorefiltertodw();
    } else {
        dw_filter.insert_row();
    }
}

void w_value_filter::of_getcol() {
    if (idw_befilter) list_value_columns(*idw_befilter, *idw_collabel);
}

/// The row of the column list for the current line's column, made current there; 0 when it has none.
int w_value_filter::current_column_row() {
    const int line = dw_filter.current_row();
    if (line < 1) return 0;
    const Text column = dw_filter.item(line, "filter_colname").text();
    if (column.is_empty()) return 0;
    // The search gives a row number from 1, or 0 or less when the column is not listed; the return
    // below turns the latter into 0.
    const int found = idw_collabel->find("col_name=" + literal(column), 1, idw_collabel->row_count());
    if (found > 0) idw_collabel->set_row(found);
    return std::max(found, 0);
}

// Lists the values of the current line's column in the drop-down. Without a grid or a listed
// column it returns early and leaves the list as it was.
void w_value_filter::of_getdata() {
    if (!idw_befilter) return;
    const int row = current_column_row();
    if (row < 1) return;
    list_column_values(*idw_befilter, value_column(*idw_collabel, row), *idw_coldata);
}

EditVerdict w_value_filter::item_changed(int row, const Text& column, const Text& data) {
    (void)dw_filter.accept_text();  // inside the item event it stores the text unchecked
    if (column == "filter_logic") {
        // Choosing a joining word on the last line asks for another line; on an earlier line the
        // next one is already there.
        if (row == dw_filter.row_count()) add_line();
    } else if (column == "filter_colname") {
        // The name must be in the cell before of_getdata, which finds the column by reading the
        // current line.
        dw_filter.set_item(row, "filter_colname", data);
        of_getdata();
        dw_filter.set_column("filter_eq");
        const int listed = current_column_row();
        if (listed < 1) return EditVerdict::accept;
        const auto facts = value_column(*idw_collabel, listed);
        dw_filter.set_item(row, "filter_coltype", facts.type);
        dw_filter.set_item(row, "filter_format", facts.format);
        dw_filter.set_item(row, "filter_collabel", idw_collabel->item(listed, "col_label"));
        // A plain "char(20)" column also gets the matching operators; a number, or a text picked
        // from a drop-down, is offered only the comparisons.
        const bool whole_values =
            left(facts.type, 4) != "char" || facts.edit_style == "dddw" || facts.edit_style == "ddlb";
        dw_filter.set_property("filter_eq", "values", Text{whole_values ? short_operators : all_operators});
    } else if (column == "filter_eq") {
        dw_filter.set_column("filter_coldata");
    } else if (column == "filter_coldata") {
        // A value picked from the list brings its own filter text along; one typed by hand is not
        // found and is used as it stands.
        const int found = idw_coldata->find("col_data=" + literal(data), 1, idw_coldata->row_count());
        dw_filter.set_item(row, "filter_colfilterdata",
                           found >= 1 ? idw_coldata->item(found, "col_filterdata").text() : data);
        dw_filter.set_column("filter_logic");
    }
    return EditVerdict::accept;
}

void w_value_filter::row_changed(int row) {
    cb_del.set_enabled(row >= 1);
    if (row < 1) return;
    // A line without a column must not offer the values listed for the line that was current
    // before.
    if (dw_filter.item(row, "filter_colname").text().is_empty()) {
        idw_coldata->reset();
    } else {
        of_getdata();
    }
}

// Adds an empty line and puts the cursor on its column, but only once the current line has both a
// column and a joining word. With no lines at all there is nothing to check.
void w_value_filter::add_line() {
    const int line = dw_filter.current_row();
    if (line >= 1) {
        // Also called from the item event, where the text is stored unchecked; a refused one keeps the
        // cell's earlier value, which the test below reads.
        (void)dw_filter.accept_text();
        if (dw_filter.item(line, "filter_colname").text().is_empty() ||
            dw_filter.item(line, "filter_logic").text().is_empty()) {
            message_box("系统提示", "请完全输入当前查询条件的值");
            dw_filter.set_focus();
            return;
        }
    }
    dw_filter.insert_row();
    dw_filter.scroll_to_row(dw_filter.row_count());
    dw_filter.set_column("filter_colname");
    dw_filter.set_focus();
}

void w_value_filter::delete_line() {
    if (dw_filter.current_row() < 1) return;
    dw_filter.delete_row();
    dw_filter.set_focus();
    // Without a line there is nothing to delete; row_changed enables the button again when a line
    // becomes current.
    if (dw_filter.row_count() == 0) cb_del.set_enabled(false);
}

std::vector<ValueLine> w_value_filter::lines() {
    std::vector<ValueLine> read;
    for (int row = 1; row <= dw_filter.row_count(); ++row) {
        const auto cell = [&](const char* column) { return dw_filter.item(row, column).text(); };
        // The cells are given by position, so their order must match the fields of ValueLine.
        read.push_back({cell("filter_colname"), cell("filter_collabel"), cell("filter_coltype"),
                        cell("filter_eq"), cell("filter_coldata"), cell("filter_colfilterdata"),
                        cell("filter_logic"), cell("filter_format")});
    }
    return read;
}

void w_value_filter::of_buildfilterstr() {
    (void)dw_filter.accept_text();  // a refused text keeps the cell's earlier value, which is what is built
    const ValueFilter built = value_filter(lines());
    is_filter = built.filter;
    is_filterlabel = built.label;
}

Text w_value_filter::of_eqdata(const Text& as_eqlabel) {
    // The qualification is needed: the bare name would find this method itself and recurse without
    // end.
    return gridkit::of_eqdata(as_eqlabel);
}

Text w_value_filter::of_eqlabel(const Text& as_eqdata) {
    return gridkit::of_eqlabel(as_eqdata);
}

int w_value_filter::of_getandorfirstpos(const Text& as_filter) {
    // Both words are searched with their blanks, and "Or" has two in front, which makes each
    // pattern five characters long.
    const Long a = pos(as_filter, " And ");
    const Long o = pos(as_filter, "  Or ");
    if (a == 0 && o == 0) return 0;
    // The earlier word wins: in "a=1  Or b=2 And c=3" the positions are 4 and 12, so the result is
    // 4.
    if (a == 0 || (o > 0 && o < a)) return static_cast<int>(o.or_zero());
    return static_cast<int>(a.or_zero());
}

void w_value_filter::of_restorefiltertodw() {
    if (is_filter.is_empty()) return;
    // is_filter itself stays unchanged here, whether or not it can be read as lines.
    const auto clauses = read_value_filter(is_filter);
    // A filter that some other tool wrote is not turned into lines: it comes back on Cancel.
    if (!clauses) {
        dw_filter.insert_row();
        return;
    }
    for (const ValueClause& clause : *clauses) of_insertrow(clause);
}

// Rebuilds one line by replaying what the operator would do: column, operator, value, joining
// word. The itemchanged calls let item_changed fill the type, format and value list, which the
// later steps read.
void w_value_filter::of_insertrow(const ValueClause& clause) {
    const int row = dw_filter.insert_row().number();
    // of_getdata and current_column_row look at the current line, so the new one has to be reached
    // before its column is announced.
    dw_filter.scroll_to_row(row);
    dw_filter.set_item(row, "filter_colname", clause.column);
    dw_filter.itemchanged(row, "filter_colname", clause.column);
    dw_filter.set_item(row, "filter_eq", clause.eq);
    dw_filter.itemchanged(row, "filter_eq", clause.eq);

    // A clause that compares the unformatted number or day holds the value that the column shows otherwise.
    Text value = clause.value;
    // Filled in by the column's itemchanged above, so it cannot be read any earlier.
    const Text format = dw_filter.item(row, "filter_format").text();
    const Text type = lower(left(dw_filter.item(row, "filter_coltype").text(), 4));
    if (!format.is_empty() && clause.format.is_empty() && type != "char" && type != "date" &&
        is_number(value)) {
        // With the format "#,##0.00" the value 1234.5 becomes "1,234.50", the form in which the
        // value list is searched below.
        value = rt::format(Value{to_decimal(value)}, format.str());
    } else if (!format.is_empty() && type == "date" && clause.format == "yyyy-mm-dd" &&
               format != clause.format) {
        // With the format "yyyy/mm/dd" the value 2020-01-05 becomes "2020/01/05"; a text that is
        // no date stays as it is.
        if (const auto day = typed_date(value)) value = rt::format(Value{*day}, format.str());
    }
    // The clause holds the filter text, while the cell shows the display text; a value that is not
    // in the list is shown as it stands.
    const int found = idw_coldata->find("col_filterdata=" + literal(value), 1, idw_coldata->row_count());
    const Text shown = found >= 1 ? idw_coldata->item(found, "col_data").text() : value;
    dw_filter.set_item(row, "filter_coldata", shown);
    dw_filter.itemchanged(row, "filter_coldata", shown);
    // Set without itemchanged, since item_changed would add an empty line after a joining word on
    // the last line.
    if (!clause.logic.is_empty()) dw_filter.set_item(row, "filter_logic", clause.logic);
}

void w_value_filter::confirm() {
    // finish() applies whatever is_filter holds, so a refused expression must not stay there; both
    // texts are put back and the window remains open for correction.
    const Text kept_filter = is_filter;
    const Text kept_label = is_filterlabel;
    of_buildfilterstr();
    if (idw_befilter && !take_filter(*idw_befilter, is_filter)) {
        is_filter = kept_filter;
        is_filterlabel = kept_label;
        return;
    }
    finish();
}

void w_value_filter::finish() {
    if (idw_befilter) {
        const auto quiet = redraw_suspended(idw_befilter);
        // take_filter has only stored the expression; the rows change here, when filter() runs.
        if (idw_befilter->set_filter(is_filter)) idw_befilter->filter();
    }
    // The answer is the label and not the expression, which the grid itself now holds.
    close_with_return(is_filterlabel);
}

}  // namespace gridkit
