/*
 * Turns a `Refusal` into the message box for the operator. The posting rules return just the enum
 * value, so titles, wording and icons are decided here. The switch has no default, which lets a
 * compiler warn about an enumerator without a case; at run time such a value would end in the box
 * without text.
 */
#include "cardhall/card_settlement/refusal.h"

#include "cardhall/shared/messages.h"

namespace cardhall::settlement {

using namespace rt;

MessageBox explanation(Refusal refusal) {
    using enum Refusal;
    // clang-format off
    switch (refusal) {
        // Leaves the switch for the final return, whose null text stands for no message.
        case none:                        break;
        case already_approved:            return {"提示", "该结算单已审核，不能重复审核"};
        case unsaved_changes:             return {"温馨提示", "您已经修改或录入新的数据，请先保存单据!"};
        case no_method:                   return {saving_title, "'付款方式' 字段不能为空!", Icon::stop};
        case no_number:                   return {saving_title, "'单号' 字段不能为空!", Icon::stop};
        case no_head:                     return {"温馨提示", "主单没有数据，不能审核"};
        // `collect` and `approve` each test for an empty customer code and have their own wording,
        // hence two values.
        case no_customer_to_collect_from: return {"温馨提示", "客户编码为空，不能审核"};
        case no_customer_to_approve:      return {"温馨提示", "没有客户信息，不能审核"};
        case no_rows_to_approve:          return {"温馨提示", "没有明细数据，不能审核"};
        case row_without_money:           return {"提示", "单据金额为零，不允许审核！"};
        // `store`, `collect` and `approve` can all end here. On approval it means that a row with
        // money matched no ledger row, or more than one.
        case nothing_to_pay:              return {"提示", "无账款信息无法保存"};
        case overpaid:                    return {"温馨提示", "收款金额大于欠款金额，不能保存。"};
        case no_card:                     return {"系统提示", "会员卡号不能为空，请输入正确的会员卡号"};
        case no_password:                 return {"系统提示", "该会员卡密码不能为空，请输入正确的会员密码"};
        case no_salesman:                 return {"系统提示", "业务员不能为空，请输入正确的业务员"};
        case unknown_card:                return {"系统提示", "该会员卡不存在，请输入正确的会员卡号"};
        case wrong_password:              return {"系统提示", "该会员卡密码不正确，请输入正确的会员卡密码"};
        case void_card:                   return {"系统提示", "该会员卡已停用，不能付款"};
        case expired_card:                return {"系统提示", "会员卡有效期已过"};
        case count_card:                  return {"系统提示", "该会员卡是次卡，不能付款"};
        case negative_card_amount:        return {"系统提示", "扣卡额不能小于零。"};
        case card_above_receipt:          return {"系统提示", "扣卡额不能大于本次收款金额。"};
        case card_balance_too_low:        return {"系统提示", "该会员卡支付金额不能大于会员卡余额。"};
        case approved_statement_stays:    return {"提示", "该结算单已审核入账，不能删除！"};
    }
    // clang-format on
    return {.text = null};
}

}  // namespace cardhall::settlement
