#pragma once

#include "cardhall/card_settlement/statement_window.h"

namespace cardhall::settlement {

/// The statement whose rows can also be paid from member cards. Choosing that method on any row shows the
/// card fields on all of them.
class CardStatementWindow : public StatementWindow {
public:
    CardStatementWindow();

    /// Reads the card in the card printer, as `read_card_sector` does. "读卡" is not connected to it: nothing
    /// says how a card's data give its number.
    int readcarddata(rt::Text& carddata);

private:
    void card_item_changed(const rt::GridRow& row, const rt::Text& column);
    void show_card_fields(bool shown);
    void look_up_card(const rt::GridRow& row);
    void print_collected() override;
    void print_card_or_statement();

    /// The card printer's port and speed code.
    int ckh = 0;
    int btl = 0;

    // clang-format off
    rt::Event<> ue_printcard{*this, "ue_printcard", [this] { print_card_or_statement(); }};
    // clang-format on
};

}  // namespace cardhall::settlement
