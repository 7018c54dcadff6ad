#include "cardhall/reminders_reports/car_wash_window.h"

namespace cardhall {

using namespace rt;

namespace {

/// An item of the card list: the number, "&" and the owner, as the database joins them.
constexpr const char* card_item = "select distinct replace(hykb_kh, '', '') + '&' + cz from hykb";

}  // namespace

w_hygl_ksxc::w_hygl_ksxc() : Window({.title = "Untitled", .size = {4260, 2100}, .kind = WindowKind::sheet}) {
    ddlb_1.constructor.extend([this] { fill_card_list(); });
    ddlb_1.rbuttondown.extend([this](unsigned, int, int) { pick_card(); });
}

void w_hygl_ksxc::fill_card_list() {
    const Result cards =
        sqlca().select(std::string{card_item} + " where hykb_kh <> '' and hykb_zt = 1 order by 1");
    // A list that cannot be read stays empty, and the operator is told why.
    if (!cards.ok()) return host::show_database_error(cards.error_text());
    for (const Record& card : cards) {
        // A card without an owner joins to null, which no item can show.
        if (const Text item = card[0].text(); !item.is_null()) ddlb_1.add_item(item);
    }
}

void w_hygl_ksxc::pick_card() {
    const Text card = open_window("w_hykh_find").text();
    // Whatever its state: the picker has chosen it. No card, or none found, empties the shown text.
    const Result found = sqlca().select(std::string{card_item} + " where hykb_kh = :card", card);
    ddlb_1.set_text(found.ok() ? found.value().text().or_empty() : Text{});
    if (!found.ok()) host::show_database_error(found.error_text());
}

}  // namespace cardhall
