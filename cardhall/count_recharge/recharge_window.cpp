#include "cardhall/count_recharge/recharge_window.h"

#include "cardhall/count_recharge/documents.h"
#include "cardhall/count_recharge/drafting.h"
#include "cardhall/shared/card_issuing.h"
#include "cardhall/shared/head_rows.h"
#include "cardhall/shared/messages.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/structures.h"

namespace cardhall {
namespace {

using namespace rt;

std::vector<host::datawin_toolbar::Item> toolbar() {
    return {{"pics\\wtb_save.bmp", "保存", "ue_save"},
            {"pics\\wtb_print.bmp", "打印", "ue_print"},
            {},
            {"pics\\wtb_find.bmp", "查询单据", "ue_find"},
            {},
            {"pics\\fk.bmp", "收款", "ue_fk"},
            {},
            {"pics\\wtb_exit.bmp", "退出", "ue_close"},
            {}};
}

/// What `ue_save` answers.
constexpr int saved = 1;
constexpr int nothing_to_save = 0;
constexpr int not_saved = -1;

int refuse(const Text& reason) {
    notice(reason);
    return not_saved;
}

}  // namespace

RechargeWindow::RechargeWindow(const RechargeKind& kind)
    : w_public_window(
          {.title = "会员次卡充值", .size = kind.size, .kind = WindowKind::popup, .resizable = false},
          toolbar()),
      kind_(kind) {
    if (kind.has_history) history_.emplace(tab_1);

    open.extend([this] { start(); });
    ue_insert.extend([this] { start_blank(); });
    ue_save.extend([this] { return save(); });
    ue_find.extend([this] { find_document(); });
    ue_delete.extend([this] { delete_document(); });
    ue_print.extend([this] { print_document(); });
    dw_1.buttonclicked.extend([this] { pick_card(); });

    publish("wf_get_code", &RechargeWindow::wf_get_code);
}

Text RechargeWindow::wf_get_code() {
    return next_recharge_number(sqlca(), dw_1.current()["cz_date"].date(), host::gs_operid);
}

// Drafting

void RechargeWindow::start() {
    const Text card = parameter().text();
    if (card.is_empty()) {
        dw_1.insert_row().set("cz_date", today());
    } else if (kind_.sells_package) {
        start_for_card(card, "会员卡初始充次");
    } else {
        // Only the history: there is no head until the host raises `ue_insert` or a document is found.
        show_history(card);
    }
}

void RechargeWindow::start_blank() {
    dw_2.reset();
    dw_1.reset();
    dw_1.insert_row();
    enable_save(true);
}

void RechargeWindow::start_for_card(const Text& card, const Text& line_remark) {
    start_blank();
    fill_head(sqlca(), dw_1.current(), card, host::gs_operid);
    if (kind_.sells_package) {
        append_package(sqlca(), dw_1.current(), dw_2, line_remark);
        dw_2.ue_sum();
    }
    show_history(card);
}

void RechargeWindow::pick_card() {
    const Text card = open_window("w_hygl_find", "s").text();
    if (card.is_empty()) {
        // The document shown stays the one that the lines belong to.
        append_out_of_sight(dw_1);
    } else {
        start_for_card(card, null);
    }
}

void RechargeWindow::add_line() {
    if (const GridRow head = dw_1.current()) append_line(dw_2, head["hykb_kh"].text(), host::gs_operid);
}

// The stored document

int RechargeWindow::save() {
    const bool changed = has_changes();
    const GridRow head = dw_1.current();
    if (!head) return not_saved;
    if (!changed) {
        beep(5);
        return nothing_to_save;
    }
    if (holds_posted_recharge(sqlca(), dw_1)) return not_saved;
    if (head["hykb_kh"].text().is_empty()) return refuse("会员卡号未输入无法保存");
    if (head["ywy"].text().is_empty()) return refuse("业务员未输入无法保存");
    if (dw_2.row_count() == 0) {
        head.set("yw_code", wf_get_code());
        return not_saved;
    }

    dw_2.ue_sum();
    // Told stored at once or only later, 保存 greys and the document is offered to print.
    const auto after_stored = [this] {
        enable_save(false);
        ue_aftersave();
        if (confirm(saving_title, "存盘成功!是否立即打印" + title() + "?")) ue_printcard();
    };
    const RechargeOutcome outcome = [&] {
        const SavedByWindow saving{sqlca(), *this, title() + "：卡 " + head["hykb_kh"].text().or_empty(),
                                   after_stored};
        return save_recharge(sqlca(), dw_1, dw_2, host::gs_operid);
    }();
    if (outcome == RechargeOutcome::failed) {
        message_box("存盘失败...", with_reason("请检查输入是否正确!", sqlca().commit_failure()), Icon::stop);
    }
    if (outcome != RechargeOutcome::posted) return not_saved;
    after_stored();
    return saved;
}

void RechargeWindow::find_document() {
    const Text number = open_window("w_hygl_find_cz", "s").text();
    if (number.is_empty()) return;
    // A head whose lines could not be read is no document to save again.
    if (dw_1.retrieve("%", number) < 0 || dw_2.retrieve("%", number) < 0) {
        dw_1.reset();
        dw_2.reset();
        return;
    }
    show_history(dw_1.current()["hykb_kh"].text());
    enable_save(!is_posted(sqlca(), number));
}

void RechargeWindow::delete_document() {
    const GridRow head = dw_1.current();
    if (!head || !confirm("提示", "是否删除" + head["yw_code"].text().or_empty() + "充值单？")) return;
    const auto after_deleted = [this] { start_blank(); };
    {
        const SavedByWindow deleting{sqlca(), *this, title() + "：删除 " + head["yw_code"].text().or_empty(),
                                     after_deleted};
        if (const auto error_text = delete_recharge(sqlca(), stored_recharge_number(dw_1, head.number())))
            return report_failed_deletion(*error_text);
    }
    after_deleted();
}

// Other windows

void RechargeWindow::collect_payment() {
    if (has_changes()) return notice("请先保存再入账");
    const GridRow head = dw_1.current();
    if (!head) return notice("请先选择一个要入账的客户");

    const host::st_fk bill{.khmc = head["hykb_kh"].text(),
                           .yw_code = head["yw_code"].text(),
                           .zje = head["zje"].decimal(),
                           .cp = head["cp"].text(),
                           .zt = head["xs_zt"].text(),
                           .khcode = head["customer_id"].text()};
    if (bill.zje <= 0) return message_box("温馨提示", "应收总金额为0，不能收款");
    // Only the receivable row records the payment; the document's `xs_zt` is never stored.
    open_window("w_car_cw_ysjsd_customer_vip_fk", bill);
    (void)dw_1.retrieve(bill.khmc, bill.yw_code);  // a failed read shows the database's words
    // A statement closed while its save was still asked after: once the outcome is learnt, the document
    // shows what the database holds.
    (void)sqlca().when_settled([shown = Ref<RechargeWindow>{*this}, bill] {
        if (shown) (void)shown->dw_1.retrieve(bill.khmc, bill.yw_code);
    });
}

void RechargeWindow::print_document() {
    if (!dw_1.current()) return notice("没有数据不能打印");
    // Hosts may know the first layout by its name, stray quotation mark and all.
    open_window("win_report_choose_ckdj", host::str_print{.dw_object = "dw_hy_hyczpz",
                                                          .name = "\"会员卡充值-小票",
                                                          .dw_object1 = "dw_hy_hyczpz_xp",
                                                          .name1 = "会员卡充值-小票",
                                                          .dw_object2 = "dw_hy_hyczpz",
                                                          .name2 = "会员卡充值",
                                                          .retrieve1 = dw_1.current()["yw_code"].text(),
                                                          .retrieve5 = "hykcz"});
}

void RechargeWindow::print_card() {
    open_card_issuing(dw_1.current()["hykb_kh"].text());
}

// What the events share

/// Toolbar buttons take no focus, so what is still in an editor is taken first.
bool RechargeWindow::has_changes() {
    // A refused text stays in its editor and counts as a change that is not yet taken.
    const bool head_taken = dw_1.accept_text();
    const bool taken = dw_2.accept_text() && head_taken;
    return !taken || dw_1.has_changes() || dw_2.has_changes();
}

void RechargeWindow::show_history(const Text& card) {
    if (history_) (void)history_->dw_3.retrieve(card);  // a failed read shows the database's words
}

}  // namespace cardhall
