#include "ledgerview/repair_queries/register.h"

#include "host_interface/objects/registry.h"
#include "ledgerview/repair_queries/archive_window.h"
#include "ledgerview/repair_queries/claims_window.h"
#include "ledgerview/repair_queries/crafts_window.h"
#include "ledgerview/repair_queries/customer_windows.h"
#include "ledgerview/repair_queries/item_statistics_window.h"
#include "ledgerview/repair_queries/lost_customers_window.h"
#include "ledgerview/repair_queries/plate_statistics_window.h"
#include "ledgerview/repair_queries/receptionist_window.h"
#include "ledgerview/repair_queries/reissued_orders_window.h"

namespace ledgerview {

using namespace rt;

void register_repair_queries(Registry& registry) {
    registry.add_class<w_repair_search_repai_dangan_list>("w_repair_search_repai_dangan_list");
    registry.add_class<w_repair_search_repai_xiangmu_list>("w_repair_search_repai_xiangmu_list");
    registry.add_class<w_repair_search_car_chepai_add_search>("w_repair_search_car_chepai_add_search");
    registry.add_class<w_repair_search_car_nianshen_search>("w_repair_search_car_nianshen_search");
    // clang-format off
    registry.add_class<LostCustomersWindow>("w_repair_client_lost_serach_report",
        LostCustomerDesign{"dw_repair_lost_client_search_report", "以前来过        次，并且       天没来的客户!"});
    registry.add_class<LostCustomersWindow>("w_r_khlstj",
        LostCustomerDesign{"r_khlstj", "以前来过        次，并且       天未来的客户!"});
    // clang-format on
    registry.add_class<w_repair_car_baoxian_mingxi>("w_repair_car_baoxian_mingxi");
    registry.add_class<w_repair_search_clieck_add_search>("w_repair_search_clieck_add_search");
    registry.add_class<w_repair_search_repair_mouth_report>("w_repair_search_repair_mouth_report");
    registry.add_class<w_repair_search_repair_jieche_psn_search>("w_repair_search_repair_jieche_psn_search");
    registry.add_class<w_repair_search_repair_gongyi_search>("w_repair_search_repair_gongyi_search");
    registry.add_class<w_repair_search_weixiu_fb_search>("w_repair_search_weixiu_fb_search");
}

}  // namespace ledgerview
