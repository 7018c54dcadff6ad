#include "cardhall/count_recharge/checkout_window.h"

#include "cardhall/count_recharge/card_use.h"
#include "cardhall/shared/messages.h"
#include "host_interface/host/globals.h"

namespace cardhall {

using namespace rt;

w_hygl_hyxx::w_hygl_hyxx() : Window({.title = "会员卡消费", .size = {4100, 1900}}) {
    // The register saves edits of this list; here they would only be lost.
    dw_3.set_edit_protect(true);
    open.extend([this] {
        // Each grid shows the database's words when its read fails.
        for (Grid* grid : {&dw_1, &dw_2, &dw_3}) (void)grid->retrieve(card_);
    });
    closing.extend([this] { close_with_return(istr_select); });
}

void w_hygl_hyxx::deduct_ticked() {
    std::optional<ClearPassword> clear;
    if (!may_use_card(&clear) || dw_1.row_count() == 0) return;
    std::vector<GridRow> ticked = dw_1.rows();
    std::erase_if(ticked, [](const GridRow& line) { return line["zt"].as<int>() != 1; });
    if (!confirm("提示", "确认消费选中美容项目？")) return;
    const auto after_deducted = [this, ticked] {
        for (const GridRow& line : ticked) istr_select.s_code.push_back(line["xmbh"].text());
        print_card_and_close();
    };
    Text items;
    for (const GridRow& line : ticked)
        items += (items.is_empty() ? "" : "、") + line["xmmc"].text().or_empty();
    {
        const SavedByWindow saving{sqlca(), *this, "扣减次数：卡 " + card_ + "，" + items, after_deducted};
        if (!deduct_uses(sqlca(), card_, ticked, host::gs_opername, clear)) return report_failed_save();
    }
    after_deducted();
}

void w_hygl_hyxx::grant_discount() {
    if (!may_use_card() || !confirm("提示", "确认对选中美容项目进行折扣？")) return;
    // The card's page is empty when the card has no points row or its type is gone.
    const GridRow shown = dw_2.current();
    istr_select.ld_zk = shown ? shown["kykb_zk"].decimal() : stored_discount(sqlca(), card_);

    // Nothing is deducted or stored, whatever these two say: the opener puts the discount on its bill.
    if (confirm("温馨提示...", "扣减次数成功!是否立即打印?")) return print_card_and_close();
    notice("保存成功!");
}

/// Tells the operator why not.
bool w_hygl_hyxx::may_use_card(std::optional<ClearPassword>* clear) {
    switch (check_card_use(sqlca(), card_, sle_1.text(), clear)) {
        case CardUse::allowed: return true;
        case CardUse::no_password: notice("请输入会员卡密码！"); break;
        case CardUse::void_card: notice("该会员卡已停用，不能消费", Icon::stop); break;
        case CardUse::expired: notice("会员卡有效期已过", Icon::stop); break;
        case CardUse::wrong_password: notice("密码错误，请重新输入", Icon::stop); break;
    }
    return false;
}

void w_hygl_hyxx::print_card_and_close() {
    open_window("w_hygl_fk", card_);
    close();
}

}  // namespace cardhall
