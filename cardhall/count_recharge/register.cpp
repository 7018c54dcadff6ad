#include "cardhall/count_recharge/register.h"

#include "cardhall/count_recharge/checkout_window.h"
#include "cardhall/count_recharge/recharge_window.h"
#include "cardhall/shared/look_up_dialog.h"
#include "host_interface/objects/registry.h"

namespace cardhall {

using namespace rt;

void register_count_recharge(Registry& registry) {
    registry.add_class<RechargeWindow>("w_hygl_cz", RechargeKind{.size = {3726, 2444},
                                                                 .left = 4,
                                                                 .tab_width = 3712,
                                                                 .lines_width = 3680,
                                                                 .head_definition = "d_hy_hykcz_main",
                                                                 .lines_caption = "美容项目明细",
                                                                 .sells_package = true,
                                                                 .has_history = false});
    registry.add_class<RechargeWindow>("w_hygl_cz_new", RechargeKind{.size = {3849, 2464},
                                                                     .left = 16,
                                                                     .tab_width = 3817,
                                                                     .lines_width = 3749,
                                                                     .head_definition = "d_hy_hykcz_main_new",
                                                                     .lines_caption = "会员项目明细",
                                                                     .sells_package = false,
                                                                     .has_history = true});
    registry.add_class<w_hygl_find_cz>("w_hygl_find_cz");
    registry.add_class<w_hygl_hyxx>("w_hygl_hyxx");
}

}  // namespace cardhall
