/*
 * One dialog class serves a whole table of row-picking windows, each entry supplying its title,
 * list, hint and a function that turns the picked row into an answer. Typing retrieves the list
 * again with a LIKE pattern, and a double click or the OK button stores the row number and closes
 * the window. The answer is built in the closing handler alone, so picking and cancelling take the
 * same path and differ only in whether the stored row exists.
 */
#include "host/dialogs/pickers.h"

#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"

namespace host {
namespace {

using namespace rt;

struct PickerKind {
    const char* class_name;
    const char* title;
    /// Takes one argument, a LIKE pattern.
    const char* definition;
    const char* search_hint;
    /// The dialog's result; the row does not exist when nothing was picked.
    Any (*answer)(const Grid& list, GridRow picked, const Any& parameter);
};

Any customer_code(const Grid&, GridRow picked, const Any&) {
    // Cancelling still answers a `str_select`, with `s_code` empty, so an opener has to test the
    // array before it reads the first code.
    return picked ? str_select{.s_code = {picked["customer_id"].text()}} : str_select{};
}

Any statement_number(const Grid&, GridRow picked, const Any&) {
    return picked["po_no"].text().or_empty();
}

Any document_number(const Grid&, GridRow picked, const Any&) {
    return picked["yw_code"].text().or_empty();
}

Any document_to_pay(const Grid&, GridRow picked, const Any&) {
    if (!picked) return {};
    // The amount is taken from the list's `ysje` column and the name from `kh`; a list definition
    // used here must have all six columns read below.
    return st_fk{.khmc = picked["kh"].text(),
                 .yw_code = picked["yw_code"].text(),
                 .zje = picked["ysje"].decimal(),
                 .cp = picked["cp"].text(),
                 .zt = picked["zt"].text(),
                 .khcode = picked["khcode"].text()};
}

/// Answers nothing: it brings the grid that it was handed to the row of the picked key, the list's first
/// column, when that grid has such a column and row.
Any document_shown(const Grid& list, GridRow picked, const Any& parameter) {
    // The opener passes its own grid inside the `str_query`; without a picked row, that structure
    // or that grid there is nothing to move.
    const auto* query = parameter.get_if<str_query>();
    if (!picked || !query || !query->dw) return {};
    const Text key_column = list.describe("#1.Name");
    Grid& target = *query->dw;
    // `describe` answers "!" for a column that the target grid lacks, and such a grid stays where
    // it is.
    if (target.describe(key_column + ".Name") == "!") return {};
    const Value key = picked[key_column];
    for (int row = 1; row <= target.row_count(); ++row) {
        // Only the first row with the key is scrolled to. With keys A, B, B and B picked, the
        // target stops at row 2.
        if (identical(target.item(row, key_column), key)) {
            target.scroll_to_row(row);
            break;
        }
    }
    return {};
}

constexpr PickerKind picker_kinds[] = {
    {"w_bus_sel", "选择维修客户", "d_repair_customer_list", "可输入编号、车主、车牌或电话的一部分",
     customer_code},
    {"w_sale_sel", "选择客户", "d_customer_list", "可输入编号、名称、车牌或电话的一部分", customer_code},
    {"w_query_cw_ysjsd_find", "查找客户结算单", "d_car_repair_cw_ysjsd_find", "可输入结算单号或客户的一部分",
     statement_number},
    {"w_unpaid_document_sel", "选择未付清的单据", "d_unpaid_document_list", "可输入单号、客户或车牌的一部分",
     document_to_pay},
    // The list is the opener's: `str_query.dw_object`, which takes the search pattern if it takes an
    // argument.
    {"w_query", "查询", "", "可输入要查找的内容的一部分", document_shown},
    {"w_purchase_order_sel", "选择进货单", "d_purchase_order_list", "可输入单号或供应商的一部分",
     document_number},
};

class Picker : public w_response {
public:
    // The parameter is already readable during construction, since `definition()` chooses the list
    // from it. An entry with an empty definition, such as `w_query`, therefore faults unless its
    // opener names a list.
    explicit Picker(const PickerKind& kind) : w_response(kind.title, {3800, 1900}), kind_(kind) {
        if (definition().empty())
            throw Fault(std::string{kind.class_name} + " must be opened with the name of its list");
        open.extend([this] {
            search();
            sle_find.set_focus();
        });
        sle_find.edited.extend([this] { search(); });
        dw_list.doubleclicked.extend([this](int row, const Text&) { pick(row); });
        // `picked_row_` is still 0 after a cancel, which makes `row()` yield a row that does not
        // exist; the answer functions rely on that to tell the two cases apart.
        closing.extend(
            [this] { close_with_return(kind_.answer(dw_list, dw_list.row(picked_row_), parameter())); });
    }

private:
    // A list named by the opener goes before the table's own, for every kind of picker and not
    // just `w_query`.
    std::string_view definition() const {
        const auto* query = parameter().get_if<str_query>();
        if (query && !query->dw_object.is_empty()) return query->dw_object.str();
        return kind_.definition;
    }

    // Typing " 12 " searches for "%12%", and an empty field gives "%%", which matches any text
    // that is not null. OK is enabled only for a positive row count, so an empty list and a failed
    // retrieval both disable it.
    void search() { cb_ok.set_enabled(dw_list.retrieve("%" + trim(sle_find.text()) + "%") > 0); }

    void pick(int row) {
        // Row 0 means that no row was hit or is current; the dialog then stays open.
        if (row == 0) return;
        // This must be set before `close()`, because the closing handler reads it to build the
        // answer.
        picked_row_ = row;
        close();
    }

    // Declared ahead of the controls because members are initialised in this order, and `st_hint`
    // and `dw_list` read it while they are being built.
    const PickerKind kind_;
    int picked_row_ = 0;

    Label st_find{*this, "st_find", {.text = "查找", .at = {56, 48, 160, 112}}};
    LineEdit sle_find{*this, "sle_find", {.at = {220, 48, 1200, 112}, .tab_order = 10}};
    Label st_hint{*this,
                  "st_hint",
                  {.text = kind_.search_hint, .at = {1470, 48, 1800, 112}, .color = rgb(110, 118, 129)}};
    u_dw dw_list{*this,
                 "dw_list",
                 {.data_object = definition(),
                  .at = {56, 200, 3688, 1500},
                  .tab_order = 20,
                  .stretch = Stretch::both}};
    u_command cb_ok{*this,
                    "cb_ok",
                    {.text = "确定",
                     .at = {2944, 1740, 380, 116},
                     .tab_order = 30,
                     .is_default = true,
                     .stretch = Stretch::bottom_right},
                    [this] { pick(dw_list.current_row()); }};
    u_command cb_cancel{*this,
                        "cb_cancel",
                        {.text = "取消",
                         .at = {3364, 1740, 380, 116},
                         .tab_order = 40,
                         .is_cancel = true,
                         .stretch = Stretch::bottom_right},
                        [this] { close(); }};
};

}  // namespace

void register_pickers(Registry& registry) {
    for (const PickerKind& kind : picker_kinds) registry.add_class<Picker>(kind.class_name, kind);
}

}  // namespace host
