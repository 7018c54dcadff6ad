/*
 * Runs the list of one card's points records, with the PointsRecords given at construction
 * deciding whether they are credits or redemptions. Opening reads the list, choosing an item fills
 * in its code and points, and saving hands the whole grid to save_points.
 */
#include "cardhall/card_register/points_window.h"

#include "cardhall/shared/messages.h"

namespace cardhall {

using namespace rt;

PointsWindow::PointsWindow(const Text& title, WindowKind kind, const PointsRecords& records)
    : Window({.title = title, .size = {3400, 1470}, .kind = kind, .close_box = kind == WindowKind::response}),
      records_(records) {
    open.extend([this] { (void)dw_1.retrieve(card_); });  // a failed read shows the database's words
    dw_1.itemchanged.extend(
        [this](int row, const Text& column, const Text& data) { item_changed(row, column, data); });
}

void PointsWindow::add_record() {
    const GridRow record = dw_1.insert_row();
    record.set(records_.date_column, today());
    record.set("hykb_kh", card_);
}

void PointsWindow::item_changed(int row, const Text& column, const Text& data) {
    // Choosing an item again overwrites points typed by hand; edits in other columns leave them
    // alone.
    if (column == records_.item_column) fill_from_item(sqlca(), records_, data, dw_1.row(row));
}

void PointsWindow::save() {
    // Takes in the cell still being edited, which the save would otherwise miss.
    if (!dw_1.accept_text()) return;  // the list says why beside the cell
    if (!dw_1.current()) return message_box("温馨提示", "没有数据不用保存");

    const auto after_saved = [this] { close_with_return("1"); };
    // The inner scope ends SavedByWindow before any message is shown or the window closes.
    const bool saved = [&] {
        const SavedByWindow saving{sqlca(), *this, title() + "：卡 " + card_, after_saved};
        return save_points(sqlca(), records_, card_, dw_1);
    }();
    if (saved) {
        message_box(saving_title, "存盘成功!");
        after_saved();
    } else {
        report_failed_save();
        close_with_return("0");
    }
}

}  // namespace cardhall
