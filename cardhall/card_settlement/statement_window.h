#pragma once

#include <memory>

#include "cardhall/card_settlement/posting.h"
#include "common/scope_exit.h"
#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"

namespace cardhall::settlement {

/// A customer statement: one payment against the unpaid rows of the document in the `st_fk` that it is opened
/// with. The operator sees the rows, "保存" and "取消"; the head is kept in a hidden grid, and the host
/// raises the other events by name. It gives no result.
class StatementWindow : public rt::Window {
public:
    /// The next number for the head's date, or for the workstation's while it has none.
    rt::Text wf_get_code();

protected:
    explicit StatementWindow(const StatementKind& kind);

    /// The operator wants the statement that has just been collected on paper.
    virtual void print_collected() { ue_print(); }

private:
    // Filling the statement: statement_loading.cpp
    void start();
    void start_head();
    void start_blank();
    void ask_and_start_blank();
    void pick_vehicle();
    void pick_customer();
    void turn_to(const Customer& customer);
    void load(const std::vector<Debt>& debts);
    void set_on_rows(const char* column, const rt::Value& value);
    void find();

    // Storing it: statement_saving.cpp
    void collect_and_offer_print();
    /// After a collection told stored: the statement is approved and cannot be collected again.
    void stopped_as_collected();
    void save();
    void save_all();
    void approve_and_start_over();
    bool carry_forward();
    void delete_shown();
    bool accept_typing();

    // The rest: statement_window.cpp
    void item_changed(const rt::Text& column, const rt::Text& data);
    void edit_changed(const rt::GridRow& row, const rt::Text& column, const rt::Text& data);
    void show_approval(bool approved);
    void print();

    /// Runs a save of the grids, which tells of its own failure; the grids' messages wait until it has ended.
    /// `after_stored` is what the window does after it is told stored beyond what the grids' own steps do,
    /// should the desk learn that only later.
    template <class Save>
    Outcome while_saving(const rt::Text& what, std::function<void()> after_stored, const Save& save) {
        const auto saving = common::set_for_scope(saving_, true);
        // A statement that is not stored yet takes its number in the save: the one shown before may be
        // another desk's by then.
        const rt::Text number = statement_.is_stored() ? " " + statement_.number() : rt::Text{"（新单）"};
        const rt::SavedByWindow named{rt::sqlca(), *this, title() + "：" + what + number,
                                      std::move(after_stored)};
        return save();
    }

    const StatementKind kind_;
    host::st_fk ist_fk;
    bool saving_ = false;

protected:
    // clang-format off
    // The statement that takes cards makes its own two first: the button that prints a card, shown once a
    // statement has been collected, and the hint on paying by card.
    std::unique_ptr<rt::Button> cb_4{kind_.takes_cards
        ? std::make_unique<rt::Button>(*this, "cb_4", rt::Button::Options{.text = "打印卡", .at = {1010, 1692, 347, 104}, .tab_order = 50,
                                                                        .face = "宋体", .font_size = 9, .visible = false},
                                       [this] { ue_print(); })
        : nullptr};
    std::unique_ptr<rt::Label> st_2{kind_.takes_cards
        ? std::make_unique<rt::Label>(*this, "st_2", rt::Label::Options{.text = "使用提示：如要会员卡结算请选择消费卡即可，可以直接读卡也可以手动输入卡号后回车，自动读取出卡余额，进行付款",
                                                                      .at = {37, 1544, 2295, 136}, .color = rt::rgb(255, 0, 0), .face = "宋体",
                                                                      .font_size = 9, .bold = true})
        : nullptr};
    rt::Button      cb_3     {*this, "cb_3", {.text = "打印单据", .at = {992, 1460, 352, 104}, .tab_order = 50,
                                              .face = "宋体", .font_size = 9, .visible = false}, [this] { ue_print(); }};
    host::u_command cb_2     {*this, "cb_2", {.text = "取消", .at = kind_.layout.cancel_button, .tab_order = 50},
                              [this] { close(); }};
    host::u_command cb_1     {*this, "cb_1", {.text = "保存", .at = kind_.layout.save_button, .tab_order = 40},
                              [this] { collect_and_offer_print(); }};
    rt::Label       st_1     {*this, "st_1", {.text = "温馨提示：如本次收款未收完或未收款，请在‘财务管理’模块‘客户结算’窗口中选择对应单号‘结算’即可",
                                              .at = kind_.layout.hint, .face = "宋体", .font_size = 9}};
    rt::GridControl dw_2     {*this, "dw_2", {.data_object = kind_.rows_definition, .at = kind_.layout.rows, .tab_order = 30,
                                              .border = false, .scroll_bars = rt::ScrollBars::vertical}};
    host::u_dw      dw_1     {*this, "dw_1", {.data_object = "dw_car_cw_ysjsd_customer_public_total", .at = {0, 1676, 3973, 636},
                                              .tab_order = 20, .border = false, .visible = false}};
    // The mark lies beyond the right edge, so that it is out of sight even while it is visible.
    rt::Label       st_sh    {*this, "st_sh", {.text = "已    审    核", .at = {3899, 316, 654, 116}, .alignment = rt::Alignment::center,
                                               .color = rt::rgb(255, 0, 0), .face = "Arial", .font_size = 18, .bold = true,
                                               .visible = false}};
    rt::Button      cb_select{*this, "cb_select", {.text = "...", .at = {3163, 1616, 137, 96}, .tab_order = 30,
                                                   .face = "宋体", .font_size = 9, .visible = false},
                              [this] { pick_customer(); }};
    rt::GroupBox    gb_1     {*this, "gb_1", {.text = kind_.layout.hint_caption, .at = kind_.layout.hint_frame, .face = "宋体", .font_size = 9}};
    rt::GroupBox    gb_2     {*this, "gb_2", {.text = "客户付款情况", .at = kind_.layout.rows_frame, .face = "宋体", .font_size = 9}};

    rt::Event<>       ue_add    {*this, "ue_add",     [this] { ask_and_start_blank(); }};
    rt::Event<>       ue_sh     {*this, "ue_sh",      [this] { approve_and_start_over(); }};
    rt::Event<>       ue_saveall{*this, "ue_saveall", [this] { save_all(); }};
    rt::Event<>       ue_save   {*this, "ue_save",    [this] { save(); }};
    rt::Event<>       ue_delete {*this, "ue_delete",  [this] { delete_shown(); }};
    rt::Event<>       ue_find   {*this, "ue_find",    [this] { find(); }};
    rt::Event<>       ue_close  {*this, "ue_close",   [this] { close(); }};
    rt::Event<>       ue_open   {*this, "ue_open",    [this] { start_blank(); }};
    rt::Event<>       ue_print  {*this, "ue_print",   [this] { print(); }};
    rt::Event<bool()> ue_other  {*this, "ue_other",   [this] { return carry_forward(); }};
    // clang-format on

    Statement statement_{dw_1, dw_2};
};

}  // namespace cardhall::settlement
