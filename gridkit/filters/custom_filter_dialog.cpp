#include "gridkit/filters/custom_filter_dialog.h"

#include <algorithm>
#include <array>

#include "gridkit/filters/filter_support.h"
#include "gridkit/shared/field_lister.h"
#include "gridkit/shared/redraw.h"
#include "host_interface/files/profile.h"
#include "host_interface/host/functions.h"
#include "host_interface/host/globals.h"
#include "host_interface/values/fault.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

/// Never offered, whatever their case.
constexpr std::array excluded_fields{"GDID", "NAME", "SPEC", "CATID", "PPCODE", "BARCODE", "MFID", "SUPID"};

/// The null tests stay readable in saved rows, but are not offered.
constexpr std::string_view null_tests = "/为空\tIS NULL/非空\tIS NOT NULL";

constexpr int list_row_height = 72;
constexpr int list_rows_in_sight = 10;

int whole(const Text& number) {
    return static_cast<int>(to_long(number).or_zero());
}

}  // namespace

w_set_dwfilter::w_set_dwfilter()
    : w_center({.title = "设置查询条件", .size = {2185, 1364}, .kind = WindowKind::response}) {
    ue_postopen.replace([this] { start(); });
    dw_set.itemchanged.extend(
        [this](int row, const Text& column, const Text& data) { return item_changed(row, column, data); });
    dw_set.buttonclicked.extend([this](int row, const Text& button) {
        if (button == "b_set") open_value_list(row);
    });
    dw_vallist.mousemove.extend([this](int row, const Text& object) { ue_mousemove(0, 0, row, object); });
    dw_vallist.lbuttondown.extend([this] { ue_lbuttondown(0, 0, 0); });
    // The button has been let go on the row that pressing it made current.
    dw_vallist.lbuttonup.extend([this] { ue_lbuttonup(0, 0, 0); });
    dw_vallist.losefocus.extend([this] { close_value_list(); });
    dw_set.getfocus.extend([this] { close_value_list(); });
    dw_set.itemerror.extend([] { return ItemErrorVerdict::refuse_quietly; });
    ue_lbuttonup.extend([this] { pick_value(dw_vallist.current_row()); });
    ue_lbuttondown.extend([this] {
        const int row = dw_vallist.current_row();
        if (row < 1 || row > dw_vallist.row_count()) return;
        dw_vallist.select_row(0, false);
        dw_vallist.select_row(row, true);
    });
    ue_mousemove.extend([this](int, int, int row, const Text&) {
        if (row <= 0) return;
        dw_vallist.select_row(0, false);
        dw_vallist.select_row(row, true);
    });
    // Moving through the open list with the keys writes each value at once.
    dw_vallist.rowfocuschanged.extend([this](int row) {
        if (row < 1 || row > dw_vallist.row_count() || !dw_vallist.is_visible()) return;
        dw_vallist.select_row(0, false);
        dw_vallist.select_row(row, true);
        const int condition = dw_set.current_row();
        dw_set.set_item(condition, "value", dw_vallist.item(row, "data"));
        dw_set.set_item(condition, "text", dw_vallist.item(row, "text"));
    });

    publish("wf_getdwstring", &w_set_dwfilter::wf_getdwstring);
    publish("wf_setdwstring", &w_set_dwfilter::wf_setdwstring);
}

void w_set_dwfilter::start() {
    const Any& given = parameter();
    Grid* grid = given.get_if<Grid>();
    if (!grid && (given.get_if<Object>() || !given.value().is_null())) {
        message_box("系统错误", "参数传递错误!", Icon::stop);
        return close_with_return("N");
    }
    if (!grid) return close_with_return("N");
    idw_target = *grid;

    dw_set.set_trans_object(sqlca());
    dw_set.set_properties("Datawindow.Header.Color='12632256'");
    dw_set.child("col")->set_trans_object(sqlca());
    if (to_long(grid->describe("DataWindow.Column.Count")).or_zero() < 1) {
        message_box("系统错误", "目标数据窗口无可用的列!", Icon::stop);
        return close_with_return("N");
    }
    list_fields(*grid);
    ue_triggeropen();
}

/// The columns, then the computed fields, whose heading is at least two bytes long.
void w_set_dwfilter::list_fields(Grid& grid) {
    const Ref<Grid> fields = dw_set.child("col");
    for (const ListedField& field : gridkit::list_fields(grid, showable_fields)) {
        const GridRow row = fields->insert_row();
        row.set("colname", field.name);
        row.set("coltext", field.heading);
    }
}

void w_set_dwfilter::prepare() {
    set_title("自定义查询过滤条件");
    is_key = "FilterString";
    if (idw_target->row_count() + idw_target->filtered_count() < 1) {
        message_box("提示信息", "没有任何数据用于过滤!");
        return close_with_return("N");
    }
    const Ref<Grid> fields = dw_set.child("col");
    for (int row = fields->row_count(); row >= 1; --row) {
        const Text name = upper(trim(fields->item(row, "colname").text()));
        if (std::ranges::find(excluded_fields, name.str()) != excluded_fields.end()) fields->delete_row(row);
    }
    const std::string operators = dw_set.describe("oper.values").str();
    if (const std::size_t at = operators.find(null_tests); at != std::string::npos) {
        dw_set.set_property("oper", "values", Text{std::string{operators}.erase(at, null_tests.size())});
    }
    if (wf_getdwstring() != 1) uob_add.trigger("ue_Click");
}

int w_set_dwfilter::wf_getdwstring() {
    const Text saved = profile_string(host::gs_searchfile, idw_target->data_object(), is_key, "");
    if (host::f_str_isnull(saved)) return -1;
    // Hundreds of conditions of the longest kind fit; a longer line is no filter that anyone built here, and
    // reading it into the grid would keep the dialog from the operator for seconds.
    constexpr std::size_t longest_saved_conditions = 256 * 1024;
    if (saved.str().size() > longest_saved_conditions) return -1;
    return dw_set.import_string(saved_rows_as_lines(saved)) >= 1 ? 1 : -1;
}

int w_set_dwfilter::wf_setdwstring(const Text& as_str) {
    return set_profile_string(host::gs_searchfile, idw_target->data_object(), is_key, as_str);
}

void w_set_dwfilter::add_row() {
    const GridRow row = dw_set.insert_row();
    if (dw_vallist.is_visible()) close_value_list();
    if (row.number() > 0) {
        dw_set.scroll_to_row(row.number());
        dw_set.set_column("col");
        row.set("oper", "=");
    }
    if (row.number() > 1 && host::f_str_isnull(dw_set.item(row.number() - 1, "logic").text())) {
        dw_set.set_item(row.number() - 1, "logic", "AND");
    }
}

void w_set_dwfilter::delete_row() {
    dw_set.delete_row();
    if (dw_vallist.is_visible()) close_value_list();
    if (dw_set.row_count() > 0) dw_set.set_item(dw_set.row_count(), "logic", "");
}

EditVerdict w_set_dwfilter::item_changed(int row, const Text& column, const Text& data) {
    if (column == "col") {
        if (host::f_str_isnull(data)) {
            message_box("提示信息", "请必须选择查询字段!");
            return EditVerdict::reject;
        }
        const Text style = lower(idw_target->describe(data + ".edit.style"));
        Text type = style == "ddlb" || style == "checkbox" || style == "radiobuttons" ? "1"
                    : style == "dddw"                                                 ? "2"
                                                                                      : "0";
        if (len(idw_target->describe(data + ".values")).or_zero() > 1) type = "1";
        dw_set.set_item(row, "type", type);
        dw_set.set_item(row, "text", "");
        dw_set.set_item(row, "value", "");
        dw_set.set_item(row, "coltype", lower(left(idw_target->describe(data + ".coltype"), 4)));
        dw_set.set_item(row, "dbname", upper(idw_target->describe(data + ".dbname")));
    } else if (column == "oper") {
        if (pos(upper(data), "NULL") > 0) {
            dw_set.set_item(row, "text", "");
            dw_set.set_item(row, "value", "");
        }
    } else if (column == "text") {
        dw_set.set_item(row, "value", data);
    } else if (column == "logic") {
        if (!host::f_str_isnull(data) && row == dw_set.row_count()) uob_add.trigger("ue_Click");
    }
    return EditVerdict::accept;
}

void w_set_dwfilter::open_value_list(int row) {
    dw_set.set_row(row);
    const Text field = dw_set.item(row, "col").text();
    if (host::f_str_isnull(field)) return;
    const Text style = lower(idw_target->describe(field + ".edit.style"));
    std::vector<ListEntry> entries;
    if (style == "dddw") {
        entries = read_drop_down(*idw_target, field, true);
    } else if (style == "ddlb" || style == "checkbox" || style == "radiobuttons" ||
               (style == "edit" && upper(idw_target->describe(field + ".edit.codetable")) == "YES") ||
               dw_set.item(row, "type").text() == "1") {
        // A field whose value can only be picked offers its code table, whatever its edit style.
        entries = code_table_entries(*idw_target, field);
    } else if (style != "edit") {
        return;
    }
    Text lines;
    for (const ListEntry& entry : entries) lines += entry.display + "\t" + entry.data + "\r\n";

    {
        const auto quiet = redraw_suspended(dw_vallist);
        dw_vallist.reset();
        // Two text columns take any line: only a fault could refuse it.
        if (dw_vallist.import_string(lines) < 0) throw Fault("d_search_set_value refuses its values");
        place_value_list(row);

        const Text value = dw_set.item(row, "value").text();
        if (!host::f_str_isnull(value)) {
            const int found = dw_vallist.find("data=" + literal(value), 1, dw_vallist.row_count());
            if (found > 0) {
                dw_vallist.set_row(found);
                dw_vallist.select_row(0, false);
                dw_vallist.select_row(found, true);
            }
        }
    }
    dw_vallist.set_visible(true);
    dw_vallist.bring_to_top();
    dw_vallist.set_focus();
    dw_set.set_column("logic");
}

/// Just below the row as shown, over its value and its button.
void w_set_dwfilter::place_value_list(int row) {
    const Rect grid = dw_set.bounds();
    const int header = whole(dw_set.describe("DataWindow.Header.Height"));
    const int detail = whole(dw_set.describe("DataWindow.Detail.Height"));
    const int first = whole(dw_set.describe("DataWindow.FirstRowOnPage"));
    const int rows = std::min(dw_vallist.row_count(), list_rows_in_sight);
    dw_vallist.set_bounds({grid.x + whole(dw_set.describe("text.x")),
                           grid.y + header + detail * (row - first + 1) + 8,
                           whole(dw_set.describe("text.width")) + whole(dw_set.describe("b_set.width")) + 16,
                           list_row_height * rows + 16});
}

void w_set_dwfilter::pick_value(int row) {
    const int condition = dw_set.current_row();
    dw_set.set_item(condition, "value", dw_vallist.item(row, "data"));
    dw_set.set_item(condition, "text", dw_vallist.item(row, "text"));
    close_value_list();
    dw_set.set_focus();
}

void w_set_dwfilter::close_value_list() {
    dw_vallist.set_visible(false);
    dw_vallist.reset();
}

void w_set_dwfilter::confirm() {
    const int count = dw_set.row_count();
    if (count > 0) dw_set.set_item(count, "logic", "");
    if (!dw_set.accept_text()) return;  // the list says why beside the cell

    std::vector<SearchCondition> rows;
    for (int row = 1; row <= count; ++row) {
        const auto cell = [&](const char* column) { return dw_set.item(row, column).text().or_empty(); };
        rows.push_back({cell("col"), cell("oper"), cell("text"), cell("logic"), cell("type"), cell("value"),
                        cell("coltype"), cell("dbname")});
    }
    const SearchFilter built = search_filter(rows);
    const int checked = built.refusal ? built.refusal->row : count;
    for (int row = 1; row <= checked; ++row) {
        if (pos(upper(rows[row - 1].oper), "NULL") == 0) continue;
        if (!dw_set.item(row, "text").text().is_empty()) dw_set.set_item(row, "text", "");
        if (!dw_set.item(row, "value").text().is_empty()) dw_set.set_item(row, "value", "");
    }
    if (const auto& refusal = built.refusal) {
        message_box("提示信息", "第[" + to_text(refusal->row) + refusal->message, Icon::exclamation);
        dw_set.set_focus();
        dw_set.set_row(refusal->row);
        dw_set.set_column(refusal->column);
        return;
    }

    if (!take_filter(*idw_target, built.filter)) return;
    if (cbx_save.is_checked() && (built.saved.is_null() || wf_setdwstring(built.saved) != 1)) {
        message_box("提示信息", "查询条件保存失败！", Icon::exclamation);
    }
    idw_target->filter();
    close_with_return("Y");
}

}  // namespace gridkit
