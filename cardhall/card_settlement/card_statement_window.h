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
    rt::Button cb_4{*this, "cb_4", {.text = "打印卡", .at = {1010, 1692, 347, 104}, .tab_order = 50,
                                    .face = "宋体", .font_size = 9, .visible = false},
                    [this] { ue_print(); }};
    rt::Label  st_2{*this, "st_2", {.text = "使用提示：如要会员卡结算请选择消费卡即可，可以直接读卡也可以手动输入卡号后回车，自动读取出卡余额，进行付款",
                                    .at = {37, 1544, 2295, 136}, .color = rt::rgb(255, 0, 0), .face = "宋体", .font_size = 9, .bold = true}};

    rt::Event<> ue_printcard{*this, "ue_printcard", [this] { print_card_or_statement(); }};
    // clang-format on
};

}  // namespace cardhall::settlement
