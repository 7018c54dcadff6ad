#include "gridkit/filters/condition_filter_dialog.h"

#include "gridkit/filters/filter_support.h"
#include "gridkit/shared/field_lister.h"
#include "gridkit/shared/redraw.h"
#include "host_interface/windows/environment.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

/// The columns of `dw_condition`, by number.
constexpr int relation_column = 1, field_column = 2, comparison_column = 3, value_column = 4;

}  // namespace

w_dw_filter::w_dw_filter()
    : Window({.title = "条件过滤", .size = {2057, 1168}, .kind = WindowKind::response}) {
    open.extend([this] { start(); });
    // A right press on OK shows what OK would apply.
    cb_1.rbuttondown.extend([this] { show_filter(); });
    dw_1.clicked.extend([this](int row, const Text& object) {
        if (object == "rowclear") clear_row(row);
    });
    // Posted, so that the new field code is in the row by then.
    dw_1.itemchanged.extend([this](int, const Text& column, const Text&) {
        if (column == "s_field") post("ue_auto");
        return EditVerdict::accept;
    });
    dw_1.itemfocuschanged.extend([this](int, const Text& column) {
        if (column == "s_field") ue_auto();
    });
    dw_1.rowfocuschanged.extend([this](int row) {
        // Preparing the value list never loses a value already entered.
        const Value entered = row >= 1 ? dw_1.item(row, value_column) : Value{};
        ue_auto();
        if (row >= 1) dw_1.set_item(row, value_column, entered);
    });

    publish("wf_setfilter", &w_dw_filter::wf_setfilter);
    publish("wf_filter", &w_dw_filter::wf_filter);
    publish("wf_setchild", &w_dw_filter::wf_setchild);
    publish("wf_setddlb", &w_dw_filter::wf_setddlb);
    publish("wf_center", &w_dw_filter::wf_center);
}

void w_dw_filter::start() {
    center();
    if (Grid* grid = parameter().get_if<Grid>()) id_userdw = *grid;
    if (!id_userdw) return;
    list_fields();
    dw_1.set_trans_object(sqlca());
    for (int i = 0; i < 3; ++i) dw_1.insert_row();
}

/// The shown columns under their headings, or else their tags, in the order of their numbers.
void w_dw_filter::list_fields() {
    Grid& grid = *id_userdw;
    const Ref<Grid> fields = dw_1.child("s_field");
    for (const ListedField& field : gridkit::list_fields(grid, comparable_columns)) {
        const Text number = "#" + to_text(field.column);
        const GridRow entry = fields->insert_row();
        entry.set(1, field.heading);
        entry.set(2, Text{std::string(1, type_letter(grid.describe(field.name + ".coltype")))} + field.name);
        entry.set(4, trim(grid.describe(number + ".dbname")));
    }
}

void w_dw_filter::prepare_value_list() {
    const int row = dw_1.current_row();
    if (row < 1) return;
    const Text code = dw_1.item(row, field_column).text();
    if (!code.is_empty()) {
        const Text letter = left(code, 1);
        const Text name = mid(code, 2);
        const Text style = id_userdw ? id_userdw->describe(name + ".edit.style") : Text{};
        if ((letter == "c" || letter == "n") && style == "dddw") {
            wf_setchild(name);
        } else if ((letter == "c" || letter == "n") && style == "ddlb") {
            wf_setddlb(name);
        } else {
            dw_1.child("s_value")->reset();
        }
    }
    // A chosen field gets a relation, and a value without a comparison gets "=".
    const Text column = dw_1.column_name();
    const bool has_field = !dw_1.item(row, field_column).text().is_empty();
    if (column == "s_field" && has_field && dw_1.item(row, relation_column).text().is_empty()) {
        dw_1.set_item(row, relation_column, "and");
    }
    if (column == "s_value" && has_field && dw_1.item(row, comparison_column).text().is_empty()) {
        dw_1.set_item(row, comparison_column, "=");
    }
}

void w_dw_filter::wf_setchild(const Text& as_field) {
    if (!id_userdw) return;
    fill_value_list(read_drop_down(*id_userdw, as_field, false));
}

void w_dw_filter::wf_setddlb(const Text& as_field) {
    if (!id_userdw) return;
    fill_value_list(code_table_entries(*id_userdw, as_field));
}

void w_dw_filter::fill_value_list(const std::vector<ListEntry>& entries) {
    const Ref<Grid> values = dw_1.child("s_value");
    values->reset();
    for (const ListEntry& entry : entries) {
        const GridRow row = values->insert_row();
        row.set("id", entry.data);
        row.set("name", entry.display);
    }
}

void w_dw_filter::wf_center() {
    center();
}

void w_dw_filter::clear_row(int row) {
    for (const int column : {relation_column, field_column, comparison_column, value_column})
        dw_1.set_item(row, column, "");
}

std::vector<ConditionRow> w_dw_filter::condition_rows() {
    std::vector<ConditionRow> rows;
    for (int row = 1; row <= dw_1.row_count(); ++row) {
        rows.push_back({dw_1.item(row, relation_column).text(), dw_1.item(row, field_column).text(),
                        dw_1.item(row, comparison_column).text(), dw_1.item(row, value_column).text()});
    }
    return rows;
}

bool w_dw_filter::wf_setfilter() {
    is_return = "";
    if (!dw_1.accept_text()) return false;  // the list says why beside the cell
    const ConditionText built = condition_text(condition_rows());
    if (!built.refusal.is_empty()) {
        message_box("警告", built.refusal, Icon::stop);
        return false;
    }
    is_return = built.text;
    return true;
}

FilterMode w_dw_filter::mode() const {
    if (rb_query_in_filter.is_checked()) return FilterMode::narrow;
    if (rb_query_plus.is_checked()) return FilterMode::widen;
    return FilterMode::replace;
}

Text w_dw_filter::wf_filter(const Text& as_return) {
    // The conditions were taken by `wf_setfilter`; what has been typed since has no say.
    (void)dw_1.accept_text();
    if (is_return.is_empty() || !id_userdw) return "";
    const Text conditions = is_return;
    const Text combined = combined_filter(current_filter(*id_userdw), conditions, mode());
    if (as_return == "display") {
        message_box("条件显示", combined);
        return conditions;
    }
    if (!take_filter(*id_userdw, combined)) return null;
    const BusyPointer busy;
    st_1.set_visible(true);
    st_1.bring_to_top();
    {
        const auto quiet = redraw_suspended(id_userdw);
        id_userdw->filter();
        id_userdw->sort();
    }
    is_return = combined;
    return is_return;
}

void w_dw_filter::confirm() {
    if (!id_userdw) return close();
    if (!wf_setfilter()) return;
    if (wf_filter("run").is_null()) return;
    close();
}

void w_dw_filter::show_all() {
    if (!id_userdw) return close();
    is_return = "1=1";
    if (wf_filter("run").is_null()) return;
    close();
}

void w_dw_filter::show_filter() {
    if (!id_userdw || !wf_setfilter()) return;
    wf_filter("display");
}

}  // namespace gridkit
