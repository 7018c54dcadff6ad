/*
 * Ties window names to the classes that implement them, which lets other code open a window by
 * text alone, as the card register does with "w_hygl_jf". Values after the name set up the
 * particular window, so one class can stand behind several names. A name changed here must change
 * wherever it is opened.
 */
#include "cardhall/card_register/register.h"

#include "cardhall/card_register/issuing_window.h"
#include "cardhall/card_register/master_list.h"
#include "cardhall/card_register/number_change_dialog.h"
#include "cardhall/card_register/points_window.h"
#include "cardhall/card_register/register_window.h"
#include "cardhall/shared/look_up_dialog.h"
#include "host_interface/objects/registry.h"

namespace cardhall {

using namespace rt;

void register_card_register(Registry& registry) {
    registry.add_class<w_hygl_kk>("w_hygl_kk");
    registry.add_class<w_hygl_hkh>("w_hygl_hkh");
    registry.add_class<w_hygl_fk>("w_hygl_fk");
    registry.add_class<w_hygl_find>("w_hygl_find");

    // clang-format off
    registry.add_class<PointsWindow>("w_hygl_jf", "会员手工积分增加", WindowKind::response, points_credits);
    // Shares its class with the line above but is a popup, so `open_window` returns while it is
    // still open; the register then rereads the card before anything is redeemed.
    registry.add_class<PointsWindow>("w_hygl_jp", "会员手工积分减少", WindowKind::popup, gift_redemptions);

    registry.add_class<host::w_base_template_basic_other>("w_basic_car_hy_hyfl_list_wh", "卡类型设置", "d_hy_hykfl");
    registry.add_class<MasterList>("w_basic_car_hy_fwxm_list_wh", "会员卡服务项目", "d_hy_hykfwxm", "xmbh");
    registry.add_class<MasterList>("w_basic_car_hy_xmdy_list_wh", "卡类型对应项目设置", "d_hy_hykxmdy");
    registry.add_class<MasterList>("w_basic_car_hy_jfxm_list_wh", "会员积分项目设置", "dw_hyjfxmb", "hykjfxmb_bm");
    registry.add_class<MasterList>("w_basic_car_hy_jpxm_list_wh", "会员卡奖品项目设置", "dw_hyjpxm", "hykjpxmb_bm");
    // clang-format on
}

}  // namespace cardhall
