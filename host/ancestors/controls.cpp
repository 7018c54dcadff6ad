/*
 * Gives grids their database connection, their error message and the behaviour that windows share.
 * `HostGrid` binds each instance to `sqlca()` and adds row colours and checks over the columns;
 * `u_dw` and `uo_dw` build on it and pass grid events to their own members. The sort, filter and
 * drop-down search services of `u_dw` are created when switched on and destroyed when switched
 * off. Column loops run by number from 1 and ask the grid for the name.
 */
#include "host_interface/host/controls.h"

#include "host_interface/objects/registry.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/window.h"

namespace host {

using namespace rt;

void show_database_error(const Text& error_text) {
    message_box("数据库错误", "数据库操作未能完成：\n" + error_text.or_empty(), Icon::stop);
}

HostGrid::HostGrid(Container& parent, std::string_view name, const Options& options)
    : GridControl(parent, name, options) {
    set_trans_object(sqlca());
    dberror.extend(show_database_error);
}

u_dw::u_dw(Container& parent, std::string_view name, const Options& options)
    : HostGrid(parent, name, options) {
    itemchanged.extend([this](int row, const Text& column, const Text& data) {
        return itemchanged_user(row, column, data);
    });
}

void u_dw::of_set_sortbycolumn(bool on) {
    if (on && !sort_by_column_) clicked.extend([this](int, const Text& object) { sort_by_heading(object); });
    sort_by_column_ = on;
}

void u_dw::sort_by_heading(const Text& object) {
    const std::string& name = object.str();
    // Needs both the switch and the sort service, and takes only headings named after a column:
    // "price_t" sorts by "price".
    if (!sort_by_column_ || !inv_sort || !name.ends_with("_t")) return;
    const std::string column = name.substr(0, name.size() - 2);
    if (describe(column + ".Type") != "column") return;
    // Compares with the column of the previous sort, so it must run before `sorted_column_`
    // changes: a second click on the same heading turns the order round, another heading starts
    // ascending.
    descending_ = same_name(sorted_column_.str(), column) && !descending_;
    sorted_column_ = column;
    if (set_sort(column + (descending_ ? " D" : " A"))) sort();
}

uo_dw::uo_dw(Container& parent, std::string_view name, const Options& options)
    : HostGrid(parent, name, options) {
    enter_pressed.extend([this] { return ue_enter(); });
    dropdown.extend([this] { return ue_dropdown(); });
}

}  // namespace host

namespace host {

using namespace rt;

namespace {

int column_count(const Grid& grid) {
    return static_cast<int>(to_long(grid.describe("DataWindow.Column.Count")).or_zero());
}

Text name_of_column(const Grid& grid, int column) {
    return grid.describe("#" + std::to_string(column) + ".Name");
}

constexpr const char* rows_color = "DataWindow.Detail.Color";

}  // namespace

// With `protect` on, the expression is worked out for each row: a new row gives 0 and stays
// editable, a row that is not new gives 1.
void HostGrid::set_protect_old(bool protect) {
    for (int column = 1; column <= column_count(*this); ++column) {
        // A column that the layout does not show has no editor to protect, and refuses the property.
        (void)modify(name_of_column(*this, column) +
                     ".protect=" + (protect ? Text{"'0~tif(isrownew(), 0, 1)'"} : Text{"0"}));
    }
}

// A grid without rows passes; otherwise the first null or blank value in a required column ends
// the check.
bool HostGrid::wf_checkrequirefields() {
    for (int column = 1; column <= column_count(*this); ++column) {
        const Text name = name_of_column(*this, column);
        if (describe(name + ".Edit.Required") != "yes") continue;
        for (int row = 1; row <= row_count(); ++row) {
            const Value value = item(row, column);
            if (value.is_null() || (value.type() == ValueType::text && is_blank(value.text()))) return false;
        }
    }
    return true;
}

void HostGrid::set_white_yellow(const Text& odd, const Text& even) {
    odd_color_ = odd;
    even_color_ = even;
    paint_rows();
}

void HostGrid::set_red_blue() {
    mark_current_ = true;
    paint_rows();
}

void HostGrid::paint_rows() {
    // A definition set since the last time has a colour of its own.
    if (const Text before = describe(rows_color); before != painted_rows_color_) own_rows_color_ = before;
    Text colour = "if(mod(getrow(), 2) = 1, " + odd_color_ + ", " + even_color_ + ")";
    // Wrapped around the odd and even choice, so that the current row's colour wins over both.
    if (mark_current_) colour = "if(getrow() = currentrow(), rgb(102,147,251), " + colour + ")";
    set_properties(Text{rows_color} + "='16777215~t" + colour + "'");
    // Read back rather than kept as built, because later comparisons are with what `describe`
    // answers; only an equal answer counts as the colour painted here.
    painted_rows_color_ = describe(rows_color);
}

// A copy that carries any other colour than the painted one is left alone and gives an empty text;
// otherwise the definition's own colour goes back in, and the answer is that of `modify`.
Text HostGrid::plain_rows_for_paper(Grid& copy) const {
    if (painted_rows_color_.is_empty() || copy.describe(rows_color) != painted_rows_color_) return {};
    return copy.modify(Text{rows_color} + "=" + own_rows_color_);
}

void u_dw::of_setsort(bool on) {
    inv_sort = on ? std::make_unique<n_cst_dwsrv_sort>() : nullptr;
}

void u_dw::of_setfilter(bool on) {
    inv_filter = on ? std::make_unique<n_cst_dwsrv_filter>() : nullptr;
}

void u_dw::of_setdropdownsearch(bool on) {
    inv_dropdownsearch = on ? std::make_unique<n_cst_dwsrv_dropdownsearch>(*this) : nullptr;
}

void u_dw::open_tool(std::string_view dialog) {
    if (registry().has_class(dialog)) open_window(dialog, Ref<GridControl>{*this});
}

// The length of the typed text decides how much of each entry is compared: for "ab" the first two
// characters. Without a match the list stays where it is.
void n_cst_dwsrv_dropdownsearch::ctl_editchanged(int, const Text& column, const Text& data) {
    const Ref<Grid> list = grid_.child(column.str());
    if (!list || data.is_empty()) return;
    const Text shown = grid_.describe(column + ".dddw.DisplayColumn");
    const int found =
        list->find("left(" + shown + ", " + std::to_string(len(data).or_zero()) + ") = " + literal(data), 1,
                   list->row_count());
    if (found > 0) list->scroll_to_row(found);
}

}  // namespace host
