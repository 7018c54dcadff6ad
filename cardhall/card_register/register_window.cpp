#include "cardhall/card_register/register_window.h"

#include "cardhall/card_register/points.h"
#include "cardhall/shared/card_issuing.h"
#include "cardhall/shared/head_rows.h"
#include "cardhall/shared/messages.h"
#include "common/calendar_drop_down.h"
#include "host_interface/host/controls.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/structures.h"

namespace cardhall {
namespace {

using namespace rt;

std::vector<host::datawin_toolbar::Item> toolbar() {
    return {{"pics\\wtb_new.bmp", "新增", "Ue_insert"},
            {"pics\\wtb_del.bmp", "发卡", "ue_readcard"},
            {"pics\\wtb_del.bmp", "删除", "ue_delete"},
            {"pics\\wtb_save.bmp", "保存", "ue_save"},
            {"pics\\wtb_print.bmp", "打印", "ue_print"},
            {},
            {"pics\\modify.bmp", "换卡", "ue_modi"},
            {"pics\\modify.bmp", "停用", "ue_audit"},
            {},
            {"pics\\wtb_find.bmp", "查询单据", "ue_find"},
            {},
            {"pics\\other.bmp", "初始充次数", "ue_other"},
            {"pics\\fk.bmp", "充金额", "ue_fk"},
            {},
            {"pics\\check.bmp", "积分", "ue_jf"},
            {"pics\\checknot.bmp", "奖品", "ue_jp"},
            {},
            {"pics\\wtb_exit.bmp", "退出", "ue_close"},
            {}};
}

struct RequiredField {
    const char* column;
    const char* refusal;
};

constexpr RequiredField required_fields[] = {{"hykb_kh", "会员卡号未输入"},
                                             {"hykflb_bm", "会员卡类型未输入"},
                                             {"cz", "车主信息未录入"},
                                             {"cp", "车牌信息未录入"}};

void report_number_taken(const Text& card) {
    notice("该会员卡" + card + "已存在，请重新输入！");
}

/// What the save events answer.
constexpr int saved = 1;
constexpr int not_saved = -1;

}  // namespace

w_hygl_kk::w_hygl_kk()
    : w_public_window({.title = "会员开卡", .size = {4800, 2460}, .kind = WindowKind::sheet}, toolbar()) {
    open.extend([this] { start(); });
    ue_insert.extend([this] { start_new_card(); });
    ue_save.extend([this] { return save_and_offer_counts(); });
    ue_find.extend([this] { find_card(); });
    ue_audit.extend([this] { void_shown_card(); });
    ue_delete.extend([this] { delete_shown_card(); });
    ue_other.extend([this] { recharge_counts(); });
    ue_modi.extend([this] { change_number(); });
    ue_print.extend([this] { print_card_sheet(); });
    ue_prior.extend([this] { print_recharge_receipt(); });

    dw_1.buttonclicked.extend([this] { pick_customer(); });
    dw_1.itemchanged.extend(
        [this](int, const Text& column, const Text& data) { item_changed(column, data); });
    dw_1.ue_dropdown.replace([this] { return common::drop_down_calendar(dw_1); });
    dw_1.ue_enter.replace([this] {
        dw_1.next_field();
        return true;
    });

    publish("uf_get_x", &w_hygl_kk::uf_get_x);
    publish("uf_get_y", &w_hygl_kk::uf_get_y);
}

int w_hygl_kk::uf_get_x(const Text& arg_object, Alignment, int arg_width, Window* iw_parent) {
    return common::popup_x(dw_1, arg_object, arg_width, iw_parent);
}

int w_hygl_kk::uf_get_y(const Text& arg_object, int arg_height, Window* iw_parent) {
    return common::popup_y(dw_1, arg_object, arg_height, iw_parent);
}

// The form

void w_hygl_kk::start() {
    append_dated_card();
    dw_1.current().set("hykb_czyxm", host::gs_opername);
    dw_8.insert_row();
}

void w_hygl_kk::start_new_card() {
    clear();
    append_dated_card();
    is_状态 = "新增";
    protect_number(false);
}

void w_hygl_kk::append_dated_card() {
    const GridRow card = dw_1.insert_row();
    const DateTime now = sqlca().server_time();
    card.set("kykb_fkrq", now);
    card.set("hykb_ksrq", now);
}

void w_hygl_kk::pick_customer() {
    const GridRow card = dw_1.current();
    const Any answer = open_window("w_bus_sel", "S");
    const auto* choice = answer.get_if<host::str_select>();
    if (choice && !choice->s_code.empty()) copy_customer(sqlca(), choice->s_code.front(), card);
}

void w_hygl_kk::item_changed(const Text& column, const Text& data) {
    const GridRow card = dw_1.current();
    if (column == "hykb_kh" && is_stored(sqlca(), data)) {
        report_number_taken(data);
        dw_1.reset();
        dw_1.insert_row();
    } else if (column == "hykflb_bm") {
        // A type counts from today, whatever the start date says; only editing that date counts from it.
        const CardTerms terms = terms_of_type(sqlca(), data);
        card.set("hykb_jsrq", terms.end_from(today()));
        card.set("kykb_zk", terms.discount);
    } else if (column == "hykb_ksrq") {
        const Date start = data.is_empty() ? null : to_date(data);
        card.set("hykb_jsrq", terms_of_type(sqlca(), card["hykflb_bm"].text()).end_from(start));
    }
}

// The stored card

int w_hygl_kk::save_and_offer_counts() {
    accept_typing();
    if (!dw_1.has_changes()) {
        message_box("操作提示", "没有修改数据，不能保存！");
        return not_saved;
    }
    if (save(is_状态 == "新增" ? NumberCheck::must_be_free : NumberCheck::none) != saved) return not_saved;

    if (confirm(saving_title, "存盘成功!是否立即初始充次数" + title() + "?")) ue_other();
    return saved;
}

int w_hygl_kk::save(NumberCheck check) {
    accept_typing();
    for (const auto& [column, refusal] : required_fields) {
        if (!dw_1.current()[column].text().is_empty()) continue;
        notice(refusal);
        return not_saved;
    }
    const auto after_saved = [this] {
        dw_1.set_focus();
        dw_1.set_column("hykb_kh");
        is_状态 = "修改";
        protect_number(true);
    };
    const Outcome outcome = [&] {
        const SavedByWindow saving{sqlca(), *this, title() + "：卡 " + shown_number(), after_saved};
        return save_card(sqlca(), dw_1, histories_, check);
    }();
    switch (outcome) {
        case Outcome::number_taken: report_number_taken(shown_number()); return not_saved;
        case Outcome::failed: report_failed_save(); return not_saved;
        case Outcome::done: break;
    }
    after_saved();
    return saved;
}

void w_hygl_kk::add_points_row() {
    const Text card = shown_number();
    if (card.is_empty()) return;
    // Nothing shown follows the points row: the register shows it only when it reads the card again.
    const SavedByWindow saving{sqlca(), *this, title() + "：积分记录 卡 " + card, {}};
    UnitOfWork work{sqlca()};
    ensure_points_row(work, card);
    if (!work.commit()) report_failed_save();
}

void w_hygl_kk::find_card() {
    const Text card = open_window("w_hygl_find", "s").text();
    if (card.is_empty()) {
        // The card shown stays the one that is typed into and saved.
        append_out_of_sight(dw_1);
    } else {
        read_card(card);
        (void)dw_8.retrieve(card);  // like the form's, a failed read shows the database's words
        enable_card_buttons(dw_1.current()["hykb_zt"].whole() == 1);
        is_状态 = "修改";
    }
    // The first recharge of counts is offered to any card that has had none, even a void one.
    dw_button.of_setenabled("初始充次数", !has_count_lines(sqlca(), card));
    protect_number(true);
}

void w_hygl_kk::void_shown_card() {
    const Text card = required_number(choose_a_card);
    if (card.is_empty() || !confirm("提示", "确定要作废" + card + "这张卡?")) return;
    const auto after_voided = [this, card] {
        (void)dw_1.retrieve(card);  // a failed read shows the database's words
        enable_card_buttons(false);
    };
    {
        const SavedByWindow saving{sqlca(), *this, title() + "：作废卡 " + card, after_voided};
        if (!void_card(sqlca(), card)) return report_failed_save();
    }
    after_voided();
}

void w_hygl_kk::delete_shown_card() {
    if (!dw_1.current() || !confirm("警告！", "确定删除数据？", Answer::no, Icon::stop)) return;
    const Text card = required_number("请先选择一个要入账的客户");
    if (card.is_empty()) return;
    // Told deleted only later, the form is cleared without a word of its own: the desk has told it.
    const auto after_deleted = [this](bool tell) {
        clear();
        if (tell) notice("数据删除成功");
        dw_1.insert_row();
    };
    {
        const SavedByWindow deleting{sqlca(), *this, title() + "：删除卡 " + card,
                                     [after_deleted] { after_deleted(false); }};
        if (const auto error_text = delete_card(sqlca(), card)) return report_failed_deletion(*error_text);
    }
    after_deleted(true);
}

// Other windows

void w_hygl_kk::recharge_money() {
    const Text card = required_number("请先选择一个要充值的会员卡号");
    if (card.is_empty()) return;
    const GridRow row = dw_1.current();
    if (row["klx"].whole() == 0) return notice("请确认是【金额卡】后，再进行金额充值!");
    if (!require_stored(card)) return;

    const host::st_fk recharge{.khmc = row["cz"].text(),
                               .yw_code = card,
                               .zje = 0.00_dec,
                               .cp = row["cp"].text(),
                               .khcode = row["customer_id"].text()};
    if (open_window("w_repair_check_jsd_fukuan_hycz", recharge).text().is_empty()) {
        // A receipt closed while its save was still being asked after: once the outcome is learnt, the card
        // shows the money that the database holds.
        (void)sqlca().when_settled([shown = Ref<w_hygl_kk>{*this}, card] {
            if (shown) shown->show_stored_money(card);
        });
        return;
    }

    // The receipt answers what was received, which need not be what it credited.
    if (const Result stored = copy_stored_money(sqlca(), row); !stored.ok())
        return host::show_database_error(stored.error_text());
    ue_saveupdate(1);
}

void w_hygl_kk::recharge_counts() {
    const Text card = required_number(choose_a_card);
    if (card.is_empty()) return;
    const Text type = dw_1.current()["hykflb_bm"].text();
    if (type.is_empty()) return notice("请先选择一个卡类型");
    if (!has_package(sqlca(), type))
        return notice("请先在会员卡服务项目中设置好该类会员卡服务项目后再充次数");
    if (require_stored(card)) open_window("w_hygl_cz", card);
}

void w_hygl_kk::open_points(std::string_view window) {
    const Text card = required_number("请先选择一张卡号！");
    if (card.is_empty()) return;
    // The redemption window is modeless, so its points show only at the next reading.
    open_window(window, card);
    // A failed read shows the database's words.
    (void)dw_1.retrieve(card);
    (void)dw_8.retrieve(card);
}

void w_hygl_kk::issue_card() {
    if (dw_1.current()) open_card_issuing(shown_number());
}

void w_hygl_kk::change_number() {
    const Text card = shown_number();
    if (!card.is_empty()) read_card(open_window("w_hygl_hkh", card).text());
}

void w_hygl_kk::print_card_sheet() {
    if (!dw_1.current()) return;
    open_window("win_report_choose_ckdj", host::str_print{.dw_object = "dw_hy_hykzlye",
                                                          .name = "会员卡开卡表",
                                                          .dw_object2 = "dw_hy_hykzlye",
                                                          .name2 = "会员卡开卡表",
                                                          .retrieve1 = shown_number(),
                                                          .retrieve5 = "hyk"});
}

void w_hygl_kk::print_recharge_receipt() {
    if (!dw_1.current()) return notice("没有数据不能打印");
    // Hosts may know the layout by its first name, stray quotation mark and all.
    open_window("win_report_choose_ckdj", host::str_print{.dw_object = "dw_hy_hyxjcz_xp",
                                                          .name = "\"会员卡充值-小票",
                                                          .dw_object1 = "dw_hy_hyxjcz_xp",
                                                          .name1 = "会员卡充值-小票",
                                                          .retrieve1 = shown_number(),
                                                          .retrieve5 = "hykcz"});
}

// What the events share

/// Toolbar buttons take no focus, so the number may still be in the editor.
Text w_hygl_kk::shown_number() {
    // A refused text stays in the editor, which says why; the stored number is the one that counts.
    (void)dw_1.accept_text();
    return dw_1.current()["hykb_kh"].text();
}

/// Shows the refusal for a card without a number, but not for a form without a card.
Text w_hygl_kk::required_number(const Text& refusal) {
    Text card = shown_number();
    if (card.is_empty() && dw_1.current()) notice(refusal);
    return card;
}

void w_hygl_kk::show_stored_money(const Text& card) {
    const GridRow row = dw_1.current();
    if (!row || row["hykb_kh"].text() != card) return;
    // The money only, as stored: what the operator typed since stays, and a card without typing stays so.
    const RowStatus status = dw_1.row_status(row.number());
    if (const Result stored = copy_stored_money(sqlca(), row); !stored.ok())
        throw DatabaseError(stored.error_text().str());
    if (status == RowStatus::unchanged) dw_1.set_row_status(row.number(), RowStatus::unchanged);
}

bool w_hygl_kk::require_stored(const Text& card) {
    if (is_stored(sqlca(), card)) return true;
    notice("该会员卡" + card + "数据库不存在，请先保存后在初始化充值！");
    return false;
}

void w_hygl_kk::accept_typing() {
    // A refused text stays in its editor, which says why, and the save then finds what it needs missing.
    (void)dw_1.accept_text();
    for (Grid* history : histories_) (void)history->accept_text();
}

void w_hygl_kk::read_card(const Text& card) {
    // Each grid shows the database's words when its read fails.
    (void)dw_1.retrieve(card);
    for (Grid* history : histories_) (void)history->retrieve(card);
}

void w_hygl_kk::clear() {
    dw_1.reset();
    for (Grid* history : histories_) history->reset();
    dw_8.reset();
}

void w_hygl_kk::protect_number(bool protect) {
    dw_1.set_property("hykb_kh", "protect", protect ? 1 : 0);
}

void w_hygl_kk::enable_card_buttons(bool enabled) {
    for (const char* caption : {"初始充次数", "充金额", "积分", "奖品", "换卡"}) {
        dw_button.of_setenabled(caption, enabled);
    }
}

}  // namespace cardhall
