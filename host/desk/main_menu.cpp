/*
 * Builds the menus from one table, whose rows pair a window class with the way to open it. A way
 * is a plain function that gets the class name, may first open another window to ask for a card, a
 * document or a purchase, and passes the answer on as the parameter. Menu items and
 * open_as_from_menu use the same rows, so a window opens alike from either. Rows are checked
 * against the class registry when the menus are built, so the table may name windows that no
 * loaded library has.
 */
#include "host/desk/main_menu.h"

#include <algorithm>

#include "host_interface/database/transaction.h"
#include "host_interface/host/structures.h"
#include "host_interface/objects/registry.h"
#include "host_interface/values/display_format.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/window.h"
#include "platform/widgets/application.h"

namespace host {
namespace {

using namespace rt;

// The ways to open a window. Each ends silently when the operator cancels a question.

void alone(std::string_view window) {
    // A sheet of this class that is already open comes to the front instead of a second one being
    // opened. Open windows of other kinds do not count, even with the same class name.
    for (const Ref<Window>& open : open_windows()) {
        if (open->kind() == WindowKind::sheet && same_name(open->class_name(), window)) {
            return open->bring_to_top();
        }
    }
    open_window(window);
}

// An empty text stands for a cancelled search; both callers test for it before they open their own
// window.
Text pick_card() {
    return open_window("w_hygl_find", "s").text();
}

void for_a_card(std::string_view window) {
    if (const Text card = pick_card(); !card.is_empty()) open_window(window, card);
}

/// The code itself for a service that is no longer listed.
Text service_name(const Text& code) {
    // The code goes in first and is replaced only by a row that the select finds. or_empty then
    // keeps a null name out of the message that the text is joined to.
    Text name = code;
    sqlca().select("select xmmc from kwt_mrqp_xiangmu_info where xmbh = :code", code).into(name);
    return name.or_empty();
}

/// A full application would put the result on a bill; this one tells the operator.
void as_checkout(std::string_view window) {
    const Text card = pick_card();
    if (card.is_empty()) return;
    const Any answer = open_window(window, card);
    // Only an answer that holds a str_select reports a use of the card. After any other answer,
    // such as that of a window closed without one, there is nothing to tell.
    const auto* use = answer.get_if<str_select>();
    if (!use) return;

    Text summary;
    if (use->ld_zk > 0) summary += "\n折扣：" + format(use->ld_zk, "0.00%");
    // Each listed code gives a line of its own, so a code that stands there twice is told twice.
    // With no discount above zero and no codes the summary stays empty and no box appears.
    for (const Text& item : use->s_code) summary += "\n扣减一次：" + service_name(item);
    if (!summary.is_empty()) message_box("刷卡结果", "会员卡：" + card + summary);
}

void for_an_unpaid_document(std::string_view window) {
    const Any document = open_window("w_unpaid_document_sel");
    // The chosen document is passed on whole, still as an Any. The test for st_fk only tells a
    // choice from a cancelled selection.
    if (document.get_if<st_fk>()) open_window(window, document);
}

void for_a_purchase(std::string_view window) {
    const Any purchase = open_window("w_purchase_entry");
    if (!purchase.get_if<st_fk>()) return;
    // The text "0" is the payment window's answer for a purchase not yet paid in full. Any other
    // answer ends without a message.
    if (open_window(window, purchase).text() == "0") message_box("收款结果", "该单尚未付清，余款已挂账。");
}

// One row of the table. The rows of a menu must stand together, because main_menus compares a
// row's title only with the menu it added last; a row placed apart would start a second menu of
// the same title. Where a window has several rows, the first decides how open_as_from_menu opens
// it.
struct Entry {
    const char* menu;
    // Three dots at the end mark the rows whose way asks a question before the window opens.
    const char* caption;
    const char* picture;
    const char* window;
    // Called with the row's window, or with the caller's spelling of it in open_as_from_menu.
    void (*open)(std::string_view window);
};

// clang-format off
constexpr Entry entries[] = {
    {"会员卡", "会员开卡", "credit-card-2-front", "w_hygl_kk", alone},
    {"会员卡", "次卡充值", "plus-circle", "w_hygl_cz_new", alone},
    {"会员卡", "次卡套餐充值...", "box-seam", "w_hygl_cz", for_a_card},
    {"会员卡", "刷卡消费...", "cart-check", "w_hygl_hyxx", as_checkout},
    {"会员卡", "快速洗车", "droplet", "w_hygl_ksxc", alone},
    {"会员卡", "会员提醒", "bell", "w_hyxxtx", alone},
    {"会员卡", "会员卡统计报表", "bar-chart", "w_hygl_report", alone},

    {"财务管理", "客户结算单...", "receipt", "w_car_cw_ysjsd_customer_vip_public", for_an_unpaid_document},
    {"财务管理", "充金额结算单...", "cash-coin", "w_car_cw_ysjsd_customer_vip_shoukuan", for_an_unpaid_document},
    {"财务管理", "次卡结算单...", "card-checklist", "w_car_cw_ysjsd_customer_vip_fk", for_an_unpaid_document},
    {"财务管理", "购买次数收款...", "wallet2", "w_repair_check_fukuan_hycz", for_a_purchase},
    {"财务管理", "结算收款总帐", "journal-text", "w_jsd_repair_shoukuan_total_list", alone},
    {"财务管理", "结算收款明细", "journal-check", "w_jsd_repair_shoukuan_detail_list", alone},
    {"财务管理", "维修收入利润帐", "graph-up-arrow", "w_repair_search_repair_shouruliru_search", alone},
    {"财务管理", "进货付款总帐", "cash-stack", "w_repair_car_login_fukuan_report", alone},
    {"财务管理", "维修收款明细", "cash", "w_repair_car_login_shoukuan_report", alone},

    {"维修查询", "维修档案", "archive", "w_repair_search_repai_dangan_list", alone},
    {"维修查询", "维修项目统计", "list-check", "w_repair_search_repai_xiangmu_list", alone},
    {"维修查询", "维修工艺统计", "tools", "w_repair_search_repair_gongyi_search", alone},
    {"维修查询", "接车人统计", "person-badge", "w_repair_search_repair_jieche_psn_search", alone},
    {"维修查询", "维修车牌统计", "car-front", "w_repair_search_car_chepai_add_search", alone},
    {"维修查询", "保险索赔明细表", "shield-check", "w_repair_car_baoxian_mingxi", alone},
    {"维修查询", "二次打单报表查询", "printer", "w_repair_search_weixiu_fb_search", alone},
    {"维修查询", "维护月报表", "calendar3", "w_repair_search_repair_mouth_report", alone},
    {"维修查询", "维修领料帐", "box-arrow-right", "w_repair_search_repair_lingliao_search", alone},
    {"维修查询", "工人工资报表", "people", "w_repair_car_gongzi_report", alone},
    {"维修查询", "工人工资明细表", "person-lines-fill", "w_repair_psn_gongzi_mingxi_report", alone},
    {"维修查询", "工资列表", "table", "w_repair_search_car_repair_gongzi_search", alone},
    {"维修查询", "预约提醒", "alarm", "w_repair_car_yuyue", alone},

    {"客户查询", "新增客户统计", "person-plus", "w_repair_search_clieck_add_search", alone},
    {"客户查询", "年审车查询", "calendar-check", "w_repair_search_car_nianshen_search", alone},
    {"客户查询", "客户流失统计", "person-dash", "w_repair_client_lost_serach_report", alone},
    {"客户查询", "客户流失统计表", "person-x", "w_r_khlstj", alone},
    {"进货管理", "配件进货单", "box-seam", "w_yw_pjjh", alone},
    {"进货管理", "进货订单", "truck", "w_jh_order", alone},
    {"进货管理", "进货订单（新）", "cart-plus", "w_jh_order2", alone},
    {"进货管理", "订单状态监控", "clipboard-data", "w_repair_search_repair_cgdd_search", alone},
    {"进货管理", "销售订单状态监控", "clipboard-check", "w_repair_search_repair_xxdd_search", alone},
    {"进货管理", "采购订单报表", "bag", "w_car_part_sanjian_caigou_order_report", alone},
    {"进货管理", "库存损益报表", "boxes", "w_repair_car_kucun_sunyi", alone},

    {"基础资料", "卡类型设置", "tags", "w_basic_car_hy_hyfl_list_wh", alone},
    {"基础资料", "会员卡服务项目", "wrench", "w_basic_car_hy_fwxm_list_wh", alone},
    {"基础资料", "卡类型对应项目", "diagram-3", "w_basic_car_hy_xmdy_list_wh", alone},
    {"基础资料", "会员积分项目", "star", "w_basic_car_hy_jfxm_list_wh", alone},
    {"基础资料", "会员卡奖品项目", "gift", "w_basic_car_hy_jpxm_list_wh", alone},
    {"基础资料", "系统提醒设置", "alarm", "w_b_hyk_tx_setup", alone},

    // A sample table for trying the chart window; kept off the start page.
    {"工具", "图表测试", "", "w_test", alone},
};
// clang-format on

}  // namespace

std::vector<Menu> main_menus() {
    std::vector<Menu> menus;
    for (const Entry& entry : entries) {
        // Skipped before the title is looked at, so a menu is added only together with its first
        // item. If w_test is not registered, for example, 工具 does not appear at all.
        if (!registry().has_class(entry.window)) continue;
        if (menus.empty() || menus.back().title != entry.menu) menus.push_back({entry.menu});
        // The item keeps a reference to its row after this function has returned. That holds
        // because the table has static storage; rows built locally here would leave it dangling.
        menus.back().items.push_back({entry.caption, [&entry] { entry.open(entry.window); }, entry.picture});
    }
    return menus;
}

void open_as_from_menu(std::string_view class_name) {
    // The first row with this class name decides: w_hygl_cz asks for a card first, while
    // w_hygl_find stands in no row and goes through alone.
    const auto* entry =
        std::ranges::find_if(entries, [&](const Entry& each) { return same_name(each.window, class_name); });
    (entry == std::end(entries) ? alone : entry->open)(class_name);
}

}  // namespace host
