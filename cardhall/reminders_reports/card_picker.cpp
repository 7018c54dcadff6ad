#include "cardhall/reminders_reports/card_picker.h"

#include "common/search_pattern.h"

namespace cardhall {

using namespace rt;
using common::containing;

w_hykh_find::w_hykh_find() : w_response("会员卡查询", {1180, 1410}) {
    open.extend([this] {
        center();
        dw_1.set_trans_object(sqlca());
        (void)dw_1.retrieve("%", "%");  // a failed read shows the database's words
    });
    dw_1.doubleclicked.extend([this] { pick(); });
}

void w_hykh_find::search() {
    (void)dw_1.retrieve(containing(sle_1.text()), containing(sle_2.text()));  // as at opening
}

void w_hykh_find::pick() {
    // An empty list has no card to answer; the picker stays open, as the card look-up does.
    if (!dw_1.current()) return;
    close_with_return(dw_1.current()["hykb_kh"].text());
}

}  // namespace cardhall
