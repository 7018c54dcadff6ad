/*
 * Adds member card payment to the statement window by reacting to edits in `dw_2`. Choosing a
 * method shows or hides the card fields, a card number brings in its balance and plate, and either
 * partial amount renews the row's total. Nothing is debited here; the printing half picks between
 * the card's own printout and the statement.
 */
#include "cardhall/card_settlement/card_statement_window.h"

#include "cardhall/card_settlement/card_payment.h"
#include "cardhall/shared/card_issuing.h"
#include "cardhall/shared/card_sector.h"
#include "cardhall/shared/messages.h"

namespace cardhall::settlement {
namespace {

using namespace rt;

constexpr const char* card_fields[] = {
    "b_readcard", "cp_t",      "cp",      "t_cardno", "cardno", "t_cardye",  "cardye",  "t_cardje",
    "cardje",     "t_otherje", "otherje", "t_8",      "业务员", "t_cardpwd", "cardpsd", "l_1"};

}  // namespace

CardStatementWindow::CardStatementWindow() : StatementWindow(customer_statement) {
    publish("readcarddata", &CardStatementWindow::readcarddata);
    dw_2.itemchanged.extend(
        [this](int row, const Text& column, const Text&) { card_item_changed(dw_2.row(row), column); });
    dw_2.editchanged.extend([this](int row, const Text& column, const Text&) {
        // For shops that have a method "消费卡". Accepting another method decides again.
        if (column == "rzfangshi") {
            dw_2.set_property("b_readcard", "visible",
                              dw_2.item(row, "rzfangshi").text() == "消费卡" ? 1 : 0);
        }
    });
}

int CardStatementWindow::readcarddata(Text& carddata) {
    return read_card_sector({ckh, btl}, carddata);
}

// The branches below read from `row`, not from the event's text, so the entry has to be stored
// first; otherwise they would work with the previous value.
void CardStatementWindow::card_item_changed(const GridRow& row, const Text& column) {
    (void)dw_2.accept_text();  // inside the item event it stores the text unchecked
    if (column == "rzfangshi") {
        show_card_fields(row["rzfangshi"].text() == by_member_card);
    } else if (column == "cardno") {
        look_up_card(row);
    } else if (column == "cardje" || column == "otherje") {
        // A card amount of 30 and another of 20.50 give 50.50; an empty one counts as zero, so
        // either may be entered first.
        row.set("bcsk", row["cardje"].decimal().or_zero() + row["otherje"].decimal().or_zero());
    }
}

/// While they are shown the amount is the sum of two of them, and cannot be typed.
void CardStatementWindow::show_card_fields(bool shown) {
    for (const char* object : card_fields) dw_2.set_property(object, "visible", shown ? 1 : 0);
    dw_2.set_property("bcsk", "protect", shown ? 1 : 0);
}

// Fills in display values only. `charge_card` tests the stored balance itself, so a balance that
// has changed since this lookup cannot be overspent. For an unknown number the message appears and
// both fields keep what they held.
void CardStatementWindow::look_up_card(const GridRow& row) {
    if (const std::optional<CardSummary> card = find_card(sqlca(), row["cardno"].text())) {
        row.set("cardye", card->balance);
        row.set("cp", card->plate);
    } else {
        show(explanation(Refusal::unknown_card));
    }
}

void CardStatementWindow::print_collected() {
    ue_printcard();
    cb_4->set_visible(true);
}

// The current row's method decides, not the statement head, so with mixed rows the selection
// determines what is printed.
void CardStatementWindow::print_card_or_statement() {
    const GridRow row = dw_2.current();
    if (!(row["rzfangshi"].text() == by_member_card)) return ue_print();
    open_card_issuing(row["cardno"].text());
}

}  // namespace cardhall::settlement
