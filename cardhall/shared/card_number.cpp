/*
 * Passes a number found in hykb at once; only otherwise does an entry in hykhkjl as an old number
 * fail the work.
 */
#include "cardhall/shared/card_number.h"

namespace cardhall {

void require_current_number(rt::UnitOfWork& work, const rt::Text& card) {
    if (work.select("select hykb_kh from hykb where hykb_kh = :card", card).found()) return;
    if (work.select("select top 1 newkh from hykhkjl where oldkh = :card", card).found()) {
        work.fail("该会员卡已换卡，请重新查找。");
    }
}

}  // namespace cardhall
