#include "cardhall/card_register/number_change_dialog.h"

#include "cardhall/card_register/cards.h"
#include "cardhall/shared/messages.h"
#include "host_interface/host/globals.h"

namespace cardhall {

using namespace rt;

void w_hygl_hkh::change() {
    const Text new_number = sle_2.text();
    if (new_number.is_empty()) {
        notice("请输入新卡号！", Icon::stop);
        return sle_2.set_focus();
    }
    // Told changed only later, the register reads the card by its new number as after a change told at once.
    const auto after_changed = [this, new_number] { close_with_return(new_number); };
    const Outcome outcome = [&] {
        const SavedByWindow saving{sqlca(), *this, "换卡：卡 " + old_number_ + " → " + new_number,
                                   after_changed};
        return change_card_number(sqlca(), old_number_, new_number, host::gs_opername);
    }();
    switch (outcome) {
        case Outcome::number_taken: return notice("新会员卡号" + new_number + "已存在，请重新输入！");
        case Outcome::failed: return report_failed_save();
        case Outcome::done: break;
    }
    notice("卡号修改成功！");
    after_changed();
}

}  // namespace cardhall
