/*
 * Lets two radio buttons switch one grid between a summary and a detail report. A click runs
 * show(), which changes the title, loads the other definition if needed, reads the rows and
 * finally puts the captions stored in the database over the grid's labels. Names from that table
 * are checked before they become part of a property request.
 */
#include "ledgerview/finance_stock_reports/view_buttons_windows.h"

#include <algorithm>

namespace ledgerview {
namespace {

using namespace rt;

/// A name as the grid's objects have them, and nothing that a property request could read as more.
bool is_plain_name(const Text& name) {
    const std::string& text = name.str();
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        // The cast is needed because std::isalnum is undefined for negative char values. Bytes
        // from 0x80 up pass, so names in Chinese are accepted; "st_1" passes too, while "a.b", "a
        // b" and an empty name do not.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalnum(byte) || c == '_';
    });
}

bool is_text_object(const Grid& grid, const Text& name) {
    // The name test must come first: && stops there, so a malformed name never reaches describe().
    return is_plain_name(name) && grid.describe(name + ".type") == "text";
}

}  // namespace

const ViewButtonsDesign& stock_gains_and_losses() {
    static const ViewButtonsDesign design{
        .views =
            {{{"库存损益汇总表", {206, 240, 466, 60}, "库存损益汇总表", "dw_car_kucun_pandianshunyi_huizong"},
              {"库存损益明细表",
               {206, 332, 466, 60},
               "库存损益明细表",
               "dw_car_kucun_pandianshunyi_mingxi"}}},
    };
    return design;
}

const ViewButtonsDesign& purchase_orders() {
    static const ViewButtonsDesign design{
        .views = {{{"采购汇总报表",
                    {142, 248, 411, 60},
                    "采购订单汇总表",
                    "dw_repair_search_sanjian_caigou_huizong"},
                   {"采购明细报表",
                    {142, 348, 411, 60},
                    "采购订单明细表",
                    "dw_repair_search_sanjian_caigou_mingxi"}}},
        .view_adds_day = true,
    };
    return design;
}

void apply_operator_captions(Grid& grid, Transaction& transaction) {
    DataStore ids_column{"dw_sys_column"};
    ids_column.set_trans_object(transaction);
    // Read errors are raised on the visible grid, since the local store has no window of its own
    // to report them.
    ids_column.dberror.extend([&](const Text& error_text) { grid.dberror(error_text); });
    const int count = ids_column.retrieve();
    // Rows count from 1, and a count of zero or below skips the loop, leaving the captions as they
    // are.
    for (int row = 1; row <= count; ++row) {
        const Value label = ids_column.item(row, "column_c");
        const Value caption = ids_column.item(row, "newname");
        // A null on either side leaves that label's designed text in place.
        if (label.is_null() || caption.is_null()) continue;
        if (!is_text_object(grid, label.text())) continue;
        grid.set_property(label.text().str(), "text", caption);
    }
}

// The first view is both the opening definition and the checked button, so the two agree before
// any click.
ViewButtonsWindow::ViewButtonsWindow(const ViewButtonsDesign& design)
    : ReportWindow({.grid_top = 440, .definition = design.views[0].definition}),
      design_(design),
      rb_1(*this, "rb_1", {.text = design.views[0].caption, .at = design.views[0].at, .checked = true}),
      rb_2(*this, "rb_2", {.text = design.views[1].caption, .at = design.views[1].at}) {
    place_dates({.x = 760, .y = 264, .caption_width = 260, .picker_width = 560});
    cb_1.set_bounds({2260, 256, 300, 104});
    rb_1.clicked.extend([this] { show(design_.views[0]); });
    rb_2.clicked.extend([this] { show(design_.views[1]); });
    cb_1.clicked.extend([this] { query_range(); });
}

void ViewButtonsWindow::show(const ButtonView& view) {
    set_title(view.title);
    // Clicking the view already shown keeps the definition and only reads again. A new definition
    // needs its transaction set once more before it can retrieve.
    if (dw_report.data_object() != view.definition) {
        dw_report.set_data_object(view.definition);
        dw_report.set_trans_object(sqlca());
    }
    if (design_.view_adds_day) {
        query_range();
    } else {
        requery_as_picked();
    }
    // Comes after the swap because a newly loaded definition brings its own label texts, which
    // would replace captions set earlier.
    apply_operator_captions(dw_report, sqlca());
}

}  // namespace ledgerview
