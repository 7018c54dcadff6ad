/*
 * Ties fourteen window names to the classes that implement them. Four classes are registered
 * twice, each time with a different design that their constructor takes, so one class serves two
 * reports. The other six take no argument because their settings are fixed in their own code. The
 * names are plain strings, and the compiler cannot tell whether a caller spells them the same way.
 */
#include "ledgerview/finance_stock_reports/register.h"

#include "host_interface/objects/registry.h"
#include "ledgerview/finance_stock_reports/appointments_window.h"
#include "ledgerview/finance_stock_reports/income_window.h"
#include "ledgerview/finance_stock_reports/order_monitors.h"
#include "ledgerview/finance_stock_reports/parts_issue_window.h"
#include "ledgerview/finance_stock_reports/payment_lists.h"
#include "ledgerview/finance_stock_reports/settlement_windows.h"
#include "ledgerview/finance_stock_reports/view_buttons_windows.h"
#include "ledgerview/finance_stock_reports/wage_windows.h"

namespace ledgerview {

using namespace rt;

void register_finance_stock_reports(Registry& registry) {
    // The design is a temporary that ends with this statement, unlike the function-local statics
    // passed further down, so nothing may keep a reference to it. The date row runs without
    // overlap: the start picker covers 544 to 1198 and the end caption begins at 1211.
    registry.add_class<SettlementListWindow>("w_jsd_repair_shoukuan_total_list",
                                             SettlementListDesign{.title = "结算收款总帐",
                                                                  .definition = "dw_jsjsd_main",
                                                                  .dates = {.x = 238,
                                                                            .y = 276,
                                                                            .caption_width = 296,
                                                                            .picker_width = 654,
                                                                            .caption_y = 296,
                                                                            .picker_x = 544,
                                                                            .end_caption_x = 1211,
                                                                            .end_picker_x = 1317,
                                                                            .end_picker_y = 272},
                                                                  .query_button = {1981, 268, 300, 104}});
    // The detailed flag is what changes behaviour here: it sets up the grid services and clears
    // the filter after each query. The end caption at 1160 is 79 wide and so meets the end picker
    // exactly at 1239.
    registry.add_class<SettlementListWindow>("w_jsd_repair_shoukuan_detail_list",
                                             SettlementListDesign{.title = "结算收款明细",
                                                                  .definition = "dw_jsjsd_mx",
                                                                  .detailed = true,
                                                                  .dates = {.x = 329,
                                                                            .y = 276,
                                                                            .caption_width = 296,
                                                                            .caption_y = 296,
                                                                            .picker_x = 635,
                                                                            .end_caption_x = 1160,
                                                                            .end_caption_width = 79,
                                                                            .end_picker_x = 1239,
                                                                            .end_picker_y = 272},
                                                                  .query_button = {1783, 268, 300, 104}});
    registry.add_class<w_repair_search_repair_shouruliru_search>("w_repair_search_repair_shouruliru_search");
    // This call and the next differ only in name and design. Swapping the designs would still
    // compile and would open the wrong monitor under each name.
    registry.add_class<OrderMonitorWindow>("w_repair_search_repair_xxdd_search", sales_order_monitor());
    // This design has has_views set, so the window also gets the drop-down for its two views.
    registry.add_class<OrderMonitorWindow>("w_repair_search_repair_cgdd_search", purchase_order_monitor());
    registry.add_class<w_repair_search_repair_lingliao_search>("w_repair_search_repair_lingliao_search");
    // Payments to suppliers; the receipts from repairs follow under the next name with the same
    // class.
    registry.add_class<PaymentListWindow>("w_repair_car_login_fukuan_report", purchase_payments());
    registry.add_class<PaymentListWindow>("w_repair_car_login_shoukuan_report", repair_receipts());
    // The window keeps its design in design_ and reads it again on each click of a view button,
    // not just during construction.
    registry.add_class<ViewButtonsWindow>("w_repair_car_kucun_sunyi", stock_gains_and_losses());
    // Here view_adds_day is true, so a view button runs query_range() where the stock window runs
    // requery_as_picked().
    registry.add_class<ViewButtonsWindow>("w_car_part_sanjian_caigou_order_report", purchase_orders());
    registry.add_class<w_repair_car_gongzi_report>("w_repair_car_gongzi_report");
    registry.add_class<w_repair_psn_gongzi_mingxi_report>("w_repair_psn_gongzi_mingxi_report");
    registry.add_class<w_repair_search_car_repair_gongzi_search>("w_repair_search_car_repair_gongzi_search");
    // Derives directly from host::w_public_window_new and not from ReportWindow, so changes to the
    // shared report frame do not reach it.
    registry.add_class<w_repair_car_yuyue>("w_repair_car_yuyue");
}

}  // namespace ledgerview
