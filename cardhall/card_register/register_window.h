#pragma once

#include <array>

#include "cardhall/card_register/cards.h"
#include "host_interface/host/windows.h"

namespace cardhall {

/// The card register: one card on a form, above its points and its six histories. Its toolbar opens, finds,
/// changes and deletes cards, and hands the card on to the windows that recharge, print and renumber it.
class w_hygl_kk : public host::w_public_window {
public:
    w_hygl_kk();

    /// Where a popup starts below a column of the form; see `common::popup_x`. Every alignment is taken as
    /// left.
    int uf_get_x(const rt::Text& arg_object, rt::Alignment arg_alignment, int arg_width,
                 rt::Window* iw_parent);
    int uf_get_y(const rt::Text& arg_object, int arg_height, rt::Window* iw_parent);

private:
    // The form
    void start();
    void start_new_card();
    void append_dated_card();
    void pick_customer();
    void item_changed(const rt::Text& column, const rt::Text& data);

    // The stored card
    int save_and_offer_counts();
    int save(NumberCheck check);
    void add_points_row();
    void find_card();
    void void_shown_card();
    void delete_shown_card();

    // Other windows
    void recharge_money();
    void recharge_counts();
    void open_points(std::string_view window);
    void issue_card();
    void change_number();
    void print_card_sheet();
    void print_recharge_receipt();

    // What the events share
    rt::Text shown_number();
    rt::Text required_number(const rt::Text& refusal);
    bool require_stored(const rt::Text& card);
    /// Shows the money of `card` as stored, where the register still shows that card.
    void show_stored_money(const rt::Text& card);
    void accept_typing();
    void read_card(const rt::Text& card);
    void clear();
    void protect_number(bool protect);
    void enable_card_buttons(bool enabled);

    /// "新增" while the form holds a card that is not yet stored, then "修改".
    rt::Text is_状态 = "新增";

    // clang-format off
    host::uo_dw dw_1 {*this, "dw_1",  {.data_object = "d_hy_hykk", .at = {32, 220, 4736, 1000}, .tab_order = 20,
                                       .stretch = rt::Stretch::width, .scroll_bars = rt::ScrollBars::none}};
    rt::Tab     tab_1{*this, "tab_1", {.at = {32, 1428, 4736, 1000}, .tab_order = 30,
                                       .caption_face = "宋体", .caption_font_size = 10, .stretch = rt::Stretch::both}};
    host::u_dw  dw_8 {*this, "dw_8",  {.data_object = "d_hy_hykjf", .at = {32, 1244, 4736, 152}, .tab_order = 20,
                                       .stretch = rt::Stretch::width, .scroll_bars = rt::ScrollBars::none}};

    rt::TabPage tabpage_1{tab_1, "tabpage_1", "次卡项目汇总"};
    rt::TabPage tabpage_2{tab_1, "tabpage_2", "次卡项目明细"};
    rt::TabPage tabpage_3{tab_1, "tabpage_3", "次卡消费记录"};
    rt::TabPage tabpage_4{tab_1, "tabpage_4", "次卡充值记录"};
    rt::TabPage tabpage_5{tab_1, "tabpage_5", "金额消费记录"};
    rt::TabPage tabpage_6{tab_1, "tabpage_6", "金额充值记录"};
    host::uo_dw dw_2{tabpage_1, "dw_2", {.data_object = "d_hy_hykxmhz", .tab_order = 30}};
    host::uo_dw dw_3{tabpage_2, "dw_3", {.data_object = "d_hy_hykxmmx", .tab_order = 30}};
    host::uo_dw dw_4{tabpage_3, "dw_4", {.data_object = "d_hy_hykckxfmx", .tab_order = 40}};
    host::uo_dw dw_5{tabpage_4, "dw_5", {.data_object = "d_hy_hykckczmx", .tab_order = 40}};
    host::uo_dw dw_6{tabpage_5, "dw_6", {.data_object = "d_hy_hykxfjlb2", .tab_order = 50}};
    host::uo_dw dw_7{tabpage_6, "dw_7", {.data_object = "d_hy_hykczjlb", .tab_order = 40}};
    const std::array<rt::Grid*, 6> histories_{&dw_2, &dw_3, &dw_4, &dw_5, &dw_6, &dw_7};

    // The events of its own; the constructor gives the inherited ones their scripts.
    rt::Event<>         ue_fk        {*this, "ue_fk",         [this] { recharge_money(); }};
    rt::Event<>         ue_jf        {*this, "ue_jf",         [this] { open_points("w_hygl_jf"); }};
    rt::Event<>         ue_jp        {*this, "ue_jp",         [this] { open_points("w_hygl_jp"); }};
    rt::Event<>         ue_readcard  {*this, "ue_readcard",   [this] { issue_card(); }};
    rt::Event<int(int)> ue_saveupdate{*this, "ue_saveupdate", [this] { return save(NumberCheck::none); }};
    rt::Event<>         ue_jfupdata  {*this, "ue_jfupdata",   [this] { add_points_row(); }};
    rt::Event<>         ue_shoukuan  {*this, "ue_shoukuan"};
    // clang-format on
};

}  // namespace cardhall
