#pragma once

#include <optional>

#include "cardhall/count_recharge/line_grid.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/message_box.h"

namespace cardhall {

/// What tells the two recharge windows apart.
struct RechargeKind {
    rt::Size size;
    /// The left edge of the head, the tab control and the lines, which the window leaves to their classes.
    int left;
    int tab_width;
    int lines_width;
    const char* head_definition;
    const char* lines_caption;
    /// The lines come from the package of the card's type, and opening with a card starts its document.
    /// Otherwise the operator adds and removes lines with two buttons.
    bool sells_package;
    /// A second page lists the counts that the card has already bought.
    bool has_history;
};

/// Sells counts of services to a card: one recharge document, which saving posts and "收款" takes to the
/// till. It may be opened with a card number.
class RechargeWindow : public host::w_public_window {
public:
    explicit RechargeWindow(const RechargeKind& kind);

    /// The number that a save would give the document now; null when there is none to give.
    rt::Text wf_get_code();

private:
    // Drafting
    void start();
    void start_blank();
    void start_for_card(const rt::Text& card, const rt::Text& line_remark);
    void pick_card();
    void add_line();

    // The stored document
    int save();
    void find_document();
    void delete_document();

    // Other windows
    void collect_payment();
    void print_document();
    void print_card();

    // What the events share
    bool has_changes();
    void show_history(const rt::Text& card);
    void enable_save(bool enabled) { dw_button.of_setenabled("保存", enabled); }

    struct HistoryPage {
        explicit HistoryPage(rt::Tab& tab) : tabpage_2{tab, "tabpage_2", "会员卡已充值明细"} {}

        rt::TabPage tabpage_2;
        host::u_dw dw_3{tabpage_2,
                        "dw_3",
                        {.data_object = "dw_hy_xiaofeimingxi_kouchishu_vip",
                         .at = {23, 16, 3753, 1236},
                         .tab_order = 30}};
    };

    const RechargeKind kind_;
    const bool has_line_buttons_ = !kind_.sells_package;

    // clang-format off
    host::u_dw  dw_1 {*this, "dw_1",  {.data_object = kind_.head_definition, .at = {kind_.left, 204, 3717, 576}, .tab_order = 20,
                                       .scroll_bars = rt::ScrollBars::vertical}};
    rt::Tab     tab_1{*this, "tab_1", {.at = {kind_.left, 792, kind_.tab_width, 1512}, .tab_order = 30,
                                       .caption_face = "宋体", .caption_font_size = 10, .caption_bold = true}};

    rt::TabPage      tabpage_1{tab_1, "tabpage_1", kind_.lines_caption};
    host::u_command  cb_2{tabpage_1, "cb_2", {.text = "删除", .at = {2958, 28, 380, 108}, .tab_order = 20,
                                              .visible = has_line_buttons_, .enabled = has_line_buttons_},
                          [this] { dw_2.delete_row(); }};
    host::u_command  cb_1{tabpage_1, "cb_1", {.text = "新增", .at = {2528, 28, 380, 108}, .tab_order = 40,
                                              .visible = has_line_buttons_, .enabled = has_line_buttons_},
                          [this] { add_line(); }};
    RechargeLineGrid dw_2{tabpage_1, "dw_2", {.data_object = "d_hy_hykcz_detail",
                                              .at = {kind_.left, 152, kind_.lines_width, 1236},
                                              .tab_order = 20},
                          dw_1};
    std::optional<HistoryPage> history_;

    // The events of its own; the constructor gives the inherited ones their scripts.
    /// Raised once the document and its posting are committed together.
    rt::Event<> ue_aftersave{*this, "ue_aftersave", [] { rt::message_box("提示！", "已审核成功"); }};
    rt::Event<> ue_fk       {*this, "ue_fk",        [this] { collect_payment(); }};
    rt::Event<> ue_printcard{*this, "ue_printcard", [this] { print_card(); }};
    // clang-format on
};

}  // namespace cardhall
