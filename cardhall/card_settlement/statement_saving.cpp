#include "cardhall/card_settlement/statement_window.h"
#include "cardhall/shared/messages.h"
#include "host_interface/host/globals.h"

namespace cardhall::settlement {
namespace {

using namespace rt;

void refuse(Refusal refusal) {
    show(explanation(refusal));
}

/// For an outcome that is not done.
void report(const Outcome& outcome) {
    if (!outcome.failed) return refuse(outcome.refusal);
    message_box("错误", "数据保存失败" + outcome.error_text, Icon::stop);
}

/// Tells the operator what a head that is to be stored lacks. The two saves name the customer differently.
bool has_customer_and_method(const GridRow& head, const Text& customer_label) {
    if (is_blank(head["kh_code"].text())) {
        message_box(saving_title, "'" + customer_label + "' 字段不能为空!", Icon::stop);
        return false;
    }
    if (is_blank(head["fkfs"].text())) {
        refuse(Refusal::no_method);
        return false;
    }
    return true;
}

}  // namespace

void StatementWindow::collect_and_offer_print() {
    if (!accept_typing()) return;
    // Told stored at once or only later, the statement is offered to print.
    const auto after_stored = [this] {
        stopped_as_collected();
        if (confirm(saving_title,
                    "存盘成功!是否立即打印?\n"
                    "选择<是>--该单据将会立即打印;\n"
                    "选择<否>--当前单据仅保存！\n"
                    "可以下次在财务管理客户结算中打印！")) {
            print_collected();
        } else {
            message_box(saving_title, "存盘成功!");
        }
    };
    const Outcome outcome = while_saving(
        "收款", after_stored, [&] { return collect(sqlca(), statement_, kind_, host::gs_opername); });
    if (!outcome.done()) return report(outcome);
    after_stored();
}

void StatementWindow::save() {
    if (!accept_typing()) return;
    if (kind_.skips_unchanged_save && !statement_.has_changes()) return;
    if (!has_customer_and_method(statement_.head(), "客户")) return;

    // The grids' own steps mark what was stored, however late the desk learns it.
    const Outcome outcome = while_saving("保存", {}, [&] { return store(sqlca(), statement_, kind_); });
    if (outcome.failed) {
        return message_box("存盘失败...", with_reason("请检查输入是否正确!", sqlca().commit_failure()),
                           Icon::stop);
    }
    if (!outcome.done()) return refuse(outcome.refusal);
    message_box(saving_title, "存盘成功!");
}

void StatementWindow::save_all() {
    if (!has_customer_and_method(statement_.head(), "客户名称")) return;
    if (is_blank(statement_.number())) return refuse(Refusal::no_number);
    if (!accept_typing()) return;

    const Outcome outcome = while_saving("保存", {}, [&] { return store(sqlca(), statement_, kind_); });
    if (!outcome.done()) return report(outcome);
    notice("数据保存成功");
}

void StatementWindow::approve_and_start_over() {
    if (!accept_typing()) return;  // an amount that is still being typed is an unsaved change too
    const Outcome outcome = while_saving(
        "审核", [this] { open(); }, [&] { return approve(sqlca(), statement_, kind_, host::gs_opername); });
    if (!outcome.done()) return report(outcome);

    show_approval(true);
    notice("审核成功，数据不能再调整");
    open();
}

void StatementWindow::stopped_as_collected() {
    show_approval(true);
    cb_1.set_enabled(false);
}

bool StatementWindow::carry_forward() {
    if (has_row_without_money(statement_, kind_)) {
        refuse(Refusal::row_without_money);
        return false;
    }
    statement_.carry_rows_forward();
    return true;
}

void StatementWindow::delete_shown() {
    if (!kind_.deletes_last_head && dw_1.row_count() == 0) return;
    const Text number = dw_1.item(kind_.deletes_last_head ? dw_1.row_count() : 1, "po_no").text();
    if (number.is_empty()) {
        beep(5);
        return notice("单号为空不能删除");
    }
    // Told before the question, and again by the deletion if another desk approves it meanwhile.
    if (statement_.is_stored() && is_approved(sqlca(), number)) {
        return refuse(Refusal::approved_statement_stays);
    }
    if (!confirm("删除确认...", "真的要删除这条 '" + title() + " '吗?", Answer::yes)) return;

    // Told deleted only later, the window starts afresh without a word of its own: the desk has told it.
    const auto after_deleted = [this](bool tell) {
        statement_.clear();
        if (tell) notice("数据删除成功");
        post("ue_open");
    };
    const Outcome outcome = [&] {
        const SavedByWindow deleting{sqlca(), *this, title() + "：删除 " + number,
                                     [after_deleted] { after_deleted(false); }};
        // The number of one that is not stored may belong to somebody else's statement by now.
        return statement_.is_stored() ? delete_statement(sqlca(), number)
                                      : Outcome{.failed = kind_.deleting_unstored_fails};
    }();
    if (outcome.refusal != Refusal::none) return refuse(outcome.refusal);
    if (!outcome.done()) return report_failed_deletion(outcome.error_text);
    after_deleted(true);
}

/// False for a text that is no value of its cell; the grid says why.
bool StatementWindow::accept_typing() {
    return dw_1.accept_text() && dw_2.accept_text();
}

}  // namespace cardhall::settlement
