// Every control stands where its window's design puts it; where the desk keeps a place of its own, the table
// of exceptions says where and why.
#include <gmock/gmock.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/gallery/samples.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/user_object.h"
#include "host_interface/windows/window.h"
#include "tests/host/sample_windows.h"

namespace {

using namespace rt;

/// Left to the class or the ancestor by the design.
constexpr int _ = -1;

/// The state in which the design creates a control, where a row gives it: visible, enabled and unchecked
/// unless it says otherwise.
enum Initially : int { plain = 0, hidden = 1, greyed = 2, checked = 4 };

/// A control as its window's design gives it. The parent is a tab page's or a user object's name, "" for the
/// window itself. A caption or a state left out of a row is not compared.
struct DesignedControl {
    // Groups the rows: the tests open a window once and check all rows that carry its name. A name
    // that begins with uo_ is a user object, which the window tests pass over and a test of its
    // own opens. The view points at a literal, so it can serve as a map key for the whole run.
    std::string_view window;
    // Looked up with find_control from the window, also for a control that stands on a tab page.
    // Names such as dw_1 come back in many windows, so a row is identified by window and control
    // together. The searches by that pair take the first match, so a second row for the same pair
    // would not be reached by them.
    std::string_view control;
    // Compared on every row, for there is no value that leaves it out: "" asserts that the control
    // stands directly in the window. A row for a control on a page must name the page, as cb_2 of
    // w_hygl_cz names tabpage_1, and the page's own row names tab_1. The rows with "" also make up
    // the window's creation order.
    std::string_view parent;
    // In the toolkit's units, not in pixels; `_` leaves out one number without touching the other
    // three. For a tab page the four numbers are not compared at all. For a drop-down list the
    // height is an upper limit: ddlb_1 of w_hygl_ksxc may be lower than 408 but not higher. Where
    // that height is `_`, nothing is compared, though any real height is greater than -1.
    int x, y, width, height;
    // Here 0 is a value to be met and `_` is the one that skips the comparison. A kept place has
    // no tab order, so the desk cannot depart from a number given here. For group boxes the number
    // is not looked at: the 10 of gb_1 in w_hygl_ksxc documents the design and checks nothing.
    int tab_order;
    // A null pointer and "" mean different things. Null skips the comparison; "" asks for a
    // control that has a caption and whose caption is empty, as st_title of the progress window. A
    // row that gives a state but no caption has to write nullptr in this place, because the state
    // comes after it.
    const char* caption = nullptr;
    // A sum of the flags of Initially: hidden | greyed is 1 + 2 = 3. Leaving it out and writing
    // plain are not the same: `_` compares nothing, while plain, being 0, asks for a control that
    // is visible, enabled and, if it is a choice, unchecked.
    int initially = _;
};

// clang-format off
constexpr DesignedControl designed_controls[] = {
    // Card register window
    {"w_hygl_kk", "dw_button", "", _, _, 3995, _, _},
    {"w_hygl_kk", "dw_1", "", _, 220, 4000, 1000, 20},
    {"w_hygl_kk", "tab_1", "", _, 1428, 3991, 1364, 30},
    {"w_hygl_kk", "dw_2", "tabpage_1", _, _, 3968, 1244, 30},
    {"w_hygl_kk", "dw_3", "tabpage_2", _, 8, 3954, 1248, 30},
    {"w_hygl_kk", "dw_4", "tabpage_3", _, _, 3959, 1248, 40},
    {"w_hygl_kk", "dw_5", "tabpage_4", _, _, 3959, 1252, 40},
    {"w_hygl_kk", "dw_6", "tabpage_5", _, _, 3968, 1252, 50},
    {"w_hygl_kk", "dw_7", "tabpage_6", _, _, 3963, 1252, 40},
    {"w_hygl_kk", "dw_8", "", 9, 1216, 3986, 180, 20},
    // Repair crafts statistics: the frame's controls, then the window's own
    {"w_repair_search_repair_gongyi_search", "st_1", "", 110, 256, 315, _, _, "结算日期从:"},
    {"w_repair_search_repair_gongyi_search", "uo_1", "", 434, 244, 626, _, _},
    {"w_repair_search_repair_gongyi_search", "st_2", "", 1088, 268, _, _, _, "至:"},
    {"w_repair_search_repair_gongyi_search", "uo_2", "", 1198, 244, 626, _, _},
    {"w_repair_search_repair_gongyi_search", "cb_1", "", 4046, 256, _, _, _, "查询"},
    {"w_repair_search_repair_gongyi_search", "dw_report", "", 23, _, 4315, _, _},
    {"w_repair_search_repair_gongyi_search", "st_3", "", 1856, 268, 288, 48, _, "维修性质："},
    {"w_repair_search_repair_gongyi_search", "st_4", "", 2578, 268, 288, 48, _, "维修工种："},
    {"w_repair_search_repair_gongyi_search", "st_5", "", 3287, 268, 279, 48, _, "车牌："},
    {"w_repair_search_repair_gongyi_search", "ddlb_1", "", 2144, 256, 416, 420, 20},
    {"w_repair_search_repair_gongyi_search", "ddlb_2", "", 2871, 256, 416, 412, 20},
    {"w_repair_search_repair_gongyi_search", "sle_1", "", 3566, 244, 416, 84, 30},
    // Re-issued order reports: the frame's controls, then the window's own
    {"w_repair_search_weixiu_fb_search", "dw_button", "", _, _, 5033, _, _},
    {"w_repair_search_weixiu_fb_search", "st_1", "", 846, 276, _, _, _, "日期从:"},
    {"w_repair_search_weixiu_fb_search", "uo_1", "", 1143, _, 594, _, _},
    {"w_repair_search_weixiu_fb_search", "st_2", "", 1765, _, _, _, _, "至:"},
    {"w_repair_search_weixiu_fb_search", "uo_2", "", 1938, _, 594, _, _},
    {"w_repair_search_weixiu_fb_search", "cb_1", "", 4594, _, _, _, _, "查询"},
    {"w_repair_search_weixiu_fb_search", "dw_report", "", 23, 448, 4974, _, 20},
    {"w_repair_search_weixiu_fb_search", "ln_1", "", _, 164, _, 4, _},
    {"w_repair_search_weixiu_fb_search", "ln_2", "", 5, 160, 3611, 4, _},
    {"w_repair_search_weixiu_fb_search", "st_3", "", 910, 36, 754, 76, _, "统计       天内新增的客户!", greyed},
    {"w_repair_search_weixiu_fb_search", "ddlb_1", "", 64, 268, 727, 300, 20},
    {"w_repair_search_weixiu_fb_search", "sle_1", "", 2912, 268, 576, 84, 40},
    {"w_repair_search_weixiu_fb_search", "st_4", "", 2587, 288, 325, 48, _, "单号："},
    {"w_repair_search_weixiu_fb_search", "st_5", "", 3497, 300, 297, 48, _, "车牌："},
    {"w_repair_search_weixiu_fb_search", "sle_2", "", 3803, 272, 562, 84, 40},
    // Settlement receipts ledger and detail
    {"w_jsd_repair_shoukuan_total_list", "dw_button", "", 0, 8, 4594, _, _},
    {"w_jsd_repair_shoukuan_total_list", "st_1", "", 238, 296, 315, _, _, "开单日期从:", plain},
    {"w_jsd_repair_shoukuan_total_list", "st_2", "", 1211, _, _, _, _, "至:", plain},
    {"w_jsd_repair_shoukuan_total_list", "uo_1", "", 544, 276, 654, _, _},
    {"w_jsd_repair_shoukuan_total_list", "uo_2", "", 1317, 272, 654, _, _},
    {"w_jsd_repair_shoukuan_total_list", "cb_1", "", 1970, 268, _, _, 20, "查询", plain},
    {"w_jsd_repair_shoukuan_total_list", "dw_report", "", 0, 448, 4562, 1600, _},
    {"w_jsd_repair_shoukuan_total_list", "dw_1", "", 1870, 108, 494, 360, 30, nullptr, hidden},
    {"w_jsd_repair_shoukuan_detail_list", "dw_button", "", 0, 8, 4594, _, _},
    {"w_jsd_repair_shoukuan_detail_list", "st_1", "", 329, 296, 315, _, _, "开单日期从:", plain},
    {"w_jsd_repair_shoukuan_detail_list", "st_2", "", 1170, _, _, _, _, "至:", plain},
    {"w_jsd_repair_shoukuan_detail_list", "uo_1", "", 635, 276, _, _, _},
    {"w_jsd_repair_shoukuan_detail_list", "uo_2", "", 1239, 272, _, _, _},
    {"w_jsd_repair_shoukuan_detail_list", "cb_1", "", 1783, 268, _, _, 20, "查询", plain},
    {"w_jsd_repair_shoukuan_detail_list", "dw_report", "", 0, 448, 4562, 1600, _},
    {"w_jsd_repair_shoukuan_detail_list", "dw_1", "", 1870, 108, 494, 360, 30, nullptr, hidden},
    // Card issuing window
    {"w_hygl_fk", "st_1", "", 1280, 1100, 1371, 92, _, "设备号:", hidden},
    {"w_hygl_fk", "ddlb_1", "", 1458, 292, 352, 96, _, nullptr, plain},
    {"w_hygl_fk", "st_4", "", 1326, 640, 1403, 480, _, nullptr, plain},
    {"w_hygl_fk", "mle_1", "", 50, 580, 1189, 724, _, nullptr, plain},
    {"w_hygl_fk", "sle_10", "", 718, 292, 192, 96, _, nullptr, greyed},  // its open greys it for any operator but the one of the setting
    {"w_hygl_fk", "sle_9", "", 297, 292, 219, 96, _, nullptr, greyed},  // its open greys it for any operator but the one of the setting
    {"w_hygl_fk", "st_9", "", 965, 300, 462, 72, _, "打印方向：纵/横向", plain},
    {"w_hygl_fk", "st_8", "", 530, 304, 219, 72, _, "Y坐标", plain},
    {"w_hygl_fk", "st_7", "", 50, 308, 233, 72, _, "X坐标", plain},
    {"w_hygl_fk", "cb_16", "", 1874, 272, 311, 112, _, "确认修改", greyed},  // its open greys it for any operator but the one of the setting
    {"w_hygl_fk", "cb_13", "", 55, 36, 489, 112, _, "写卡（打印）", plain},
    {"w_hygl_fk", "cb_11", "", 1541, 32, 270, 112, _, "擦除", plain},
    {"w_hygl_fk", "cb_9", "", 1851, 32, 265, 112, _, "退出", plain},
    {"w_hygl_fk", "cb_7", "", 905, 32, 261, 112, _, "出卡", plain},
    {"w_hygl_fk", "cb_6", "", 1221, 32, 270, 112, _, "弹卡", plain},
    {"w_hygl_fk", "cb_5", "", 603, 32, 247, 112, _, "进卡", plain},
    {"w_hygl_fk", "cb_4", "", 2231, 272, 320, 112, _, "已打印次数", plain},
    {"w_hygl_fk", "gb_1", "", 32, 204, 2569, 248, _, "参数位置调整区", plain},
    {"w_hygl_fk", "gb_2", "", 32, 500, 1230, 832, _, "打印内容编辑预览区", plain},
    // Recharge window toolbar and card choice
    {"w_hygl_cz", "dw_button", "", _, _, 3712, _, _},
    {"w_hygl_cz", "dw_1", "", _, 204, 3717, 576, 20},
    {"w_hygl_cz", "tab_1", "", _, 792, 3712, 1512, 30},
    {"w_hygl_cz", "tabpage_1", "tab_1", 18, 100, 3675, 1396, _},
    {"w_hygl_cz", "cb_2", "tabpage_1", 2958, 28, _, _, 20, "删除", hidden | greyed},
    {"w_hygl_cz", "cb_1", "tabpage_1", 2528, 28, _, _, 40, "新增", hidden | greyed},
    {"w_hygl_cz", "dw_2", "tabpage_1", _, 152, 3680, 1236, 20},
    // Count-card recharge window: toolbar, tabs and line buttons
    {"w_hygl_cz_new", "dw_button", "", _, _, 3712, _, _},
    {"w_hygl_cz_new", "dw_1", "", _, 204, 3717, 576, 20},
    {"w_hygl_cz_new", "tab_1", "", _, 792, 3817, 1512, 30},
    {"w_hygl_cz_new", "tabpage_1", "tab_1", 18, 100, 3781, 1396, _},
    {"w_hygl_cz_new", "cb_2", "tabpage_1", 2958, 28, _, _, 20, "删除", _},
    {"w_hygl_cz_new", "cb_1", "tabpage_1", 2528, 28, _, _, 40, "新增", _},
    {"w_hygl_cz_new", "dw_2", "tabpage_1", _, 152, 3749, 1236, 20},
    {"w_hygl_cz_new", "tabpage_2", "tab_1", 18, 100, 3781, 1396, _},
    {"w_hygl_cz_new", "dw_3", "tabpage_2", 23, 16, 3753, 1236, 30},
    // Money-recharge receipt dialog
    {"w_repair_check_jsd_fukuan_hycz", "cb_1", "", 334, 1504, 329, 108, 20, "确定", plain},
    {"w_repair_check_jsd_fukuan_hycz", "cb_2", "", 1111, 1504, 329, 112, 40, "取消", plain},
    {"w_repair_check_jsd_fukuan_hycz", "dw_1", "", 50, 120, 1943, 1264, 30, nullptr, plain},
    {"w_repair_check_jsd_fukuan_hycz", "dw_2", "", 2327, 1096, 494, 360, 60, nullptr, hidden},
    {"w_repair_check_jsd_fukuan_hycz", "gb_1", "", 32, 48, 1998, 1420, 10, "会员充值收款", plain},
    // Count-purchase receipt window
    {"w_repair_check_fukuan_hycz", "cb_1", "", 434, 1604, 329, 108, 20, "确定", plain},
    {"w_repair_check_fukuan_hycz", "cb_2", "", 1198, 1604, 329, 112, 40, "取消", plain},
    {"w_repair_check_fukuan_hycz", "dw_2", "", 137, 1272, 494, 360, 50, nullptr, hidden},
    {"w_repair_check_fukuan_hycz", "st_1", "", 78, 200, 1303, 48, _, "零),确定后系统自动生成收款单,并纪录应收应付款。", plain},
    {"w_repair_check_fukuan_hycz", "st_2", "", 73, 120, 1696, 48, _, "       录入单据的收付款金额(如果不是即时付款,请输入付款金额为", plain},
    {"w_repair_check_fukuan_hycz", "sle_2", "", 1550, 904, 485, 84, 50, nullptr, hidden},
    {"w_repair_check_fukuan_hycz", "st_3", "", 1550, 484, 485, 84, _, nullptr, hidden},
    {"w_repair_check_fukuan_hycz", "sle_1", "", 1550, 600, 485, 84, 60, nullptr, hidden},
    {"w_repair_check_fukuan_hycz", "sle_3", "", 1550, 1040, 485, 84, 70, nullptr, hidden},
    {"w_repair_check_fukuan_hycz", "st_4", "", 1175, 484, 302, 72, _, "卡牌号", hidden},
    {"w_repair_check_fukuan_hycz", "st_5", "", 1175, 600, 302, 72, _, "卡号", hidden},
    {"w_repair_check_fukuan_hycz", "st_6", "", 1175, 748, 302, 72, _, "卡余额", hidden},
    {"w_repair_check_fukuan_hycz", "st_7", "", 1175, 904, 302, 72, _, "扣卡", hidden},
    {"w_repair_check_fukuan_hycz", "st_8", "", 1175, 1040, 302, 72, _, "密码", hidden},
    {"w_repair_check_fukuan_hycz", "st_9", "", 1550, 748, 485, 84, _, nullptr, hidden},
    {"w_repair_check_fukuan_hycz", "dw_3", "", 1193, 1096, 686, 400, 80, nullptr, hidden},
    {"w_repair_check_fukuan_hycz", "gb_1", "", 32, 48, 1783, 256, 10, "会员卡充值", plain},
    {"w_repair_check_fukuan_hycz", "dw_1", "", 41, 336, 2011, 1204, 30, nullptr, plain},
    // Customer statement window
    {"w_car_cw_ysjsd_customer_vip_public", "cb_4", "", 1010, 1692, 347, 104, 50, "打印卡", hidden},
    {"w_car_cw_ysjsd_customer_vip_public", "st_2", "", 37, 1544, 2295, 124, _, "使用提示：如要会员卡结算请选择消费卡即可，可以直接读卡也可以手动输入卡号后回车，自动读取出卡余额，进行付款", plain},
    {"w_car_cw_ysjsd_customer_vip_public", "cb_3", "", 992, 1460, 352, 104, 50, "打印单据", hidden},
    {"w_car_cw_ysjsd_customer_vip_public", "cb_2", "", 1614, 1680, 315, 112, 50, "取消", plain},
    {"w_car_cw_ysjsd_customer_vip_public", "cb_1", "", 567, 1684, 315, 112, 40, "保存", plain},
    {"w_car_cw_ysjsd_customer_vip_public", "st_1", "", 96, 104, 2226, 116, _, "温馨提示：如本次收款未收完或未收款，请在‘财务管理’模块‘客户结算’窗口中选择对应单号‘结算’即可", plain},
    {"w_car_cw_ysjsd_customer_vip_public", "dw_2", "", 105, 316, 2149, 1164, 30, nullptr, plain},
    {"w_car_cw_ysjsd_customer_vip_public", "dw_1", "", _, 1676, 3973, 636, 20, nullptr, hidden},
    {"w_car_cw_ysjsd_customer_vip_public", "st_sh", "", 3899, 316, 654, 116, _, "已    审    核", hidden},
    {"w_car_cw_ysjsd_customer_vip_public", "cb_select", "", 3163, 1616, 137, 96, 30, "...", hidden},
    {"w_car_cw_ysjsd_customer_vip_public", "gb_1", "", 64, 36, 2290, 212, 30, "结算单收款说明", plain},
    {"w_car_cw_ysjsd_customer_vip_public", "gb_2", "", 73, 264, 2254, 1260, 40, "客户付款情况", plain},
    // Receipt statement window and its opening
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "cb_3", "", 992, 1460, 352, 104, 50, "打印单据", hidden},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "cb_2", "", 1403, 1456, 315, 112, 50, "取消", plain},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "cb_1", "", 553, 1456, 315, 112, 40, "保存", plain},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "st_1", "", 101, 104, 2231, 104, _, "温馨提示：如本次收款未收完或未收款，请在‘财务管理’模块‘客户结算’窗口中选择对应单号‘结算’即可", plain},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "dw_2", "", 105, 316, 2167, 984, 30, nullptr, plain},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "dw_1", "", 0, 1676, 3973, 636, 20, nullptr, hidden},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "st_sh", "", 3899, 316, 654, 116, _, "已    审    核", hidden},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "cb_select", "", 3163, 1616, 137, 96, 30, "...", hidden},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "gb_1", "", 64, 36, 2290, 212, 30, "会员卡收款说明", plain},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "gb_2", "", 73, 264, 2272, 1076, 40, "客户付款情况", plain},
    // Count-recharge receipt window
    {"w_car_cw_ysjsd_customer_vip_fk", "cb_3", "", 992, 1460, 352, 104, 50, "打印单据", hidden},
    {"w_car_cw_ysjsd_customer_vip_fk", "cb_2", "", 1403, 1456, 315, 112, 50, "取消", plain},
    {"w_car_cw_ysjsd_customer_vip_fk", "cb_1", "", 553, 1456, 315, 112, 40, "保存", plain},
    {"w_car_cw_ysjsd_customer_vip_fk", "st_1", "", 101, 104, 2231, 104, _, "温馨提示：如本次收款未收完或未收款，请在‘财务管理’模块‘客户结算’窗口中选择对应单号‘结算’即可", plain},
    {"w_car_cw_ysjsd_customer_vip_fk", "dw_2", "", 105, 316, 2167, 984, 30, nullptr, plain},
    {"w_car_cw_ysjsd_customer_vip_fk", "dw_1", "", _, 1676, 3973, 636, 20, nullptr, hidden},
    {"w_car_cw_ysjsd_customer_vip_fk", "st_sh", "", 3899, 316, 654, 116, _, "已    审    核", hidden},
    {"w_car_cw_ysjsd_customer_vip_fk", "cb_select", "", 3163, 1616, 137, 96, 30, "...", hidden},
    {"w_car_cw_ysjsd_customer_vip_fk", "gb_1", "", 64, 36, 2290, 212, 30, "会员卡收款说明", plain},
    {"w_car_cw_ysjsd_customer_vip_fk", "gb_2", "", 73, 264, 2272, 1076, 40, "客户付款情况", plain},
    // Card look-up dialog
    {"w_hygl_find", "cb_2", "", _, _, _, _, _, "取消", plain},
    {"w_hygl_find", "dw_1", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_find", "st_2", "", _, _, _, _, _, "车牌", plain},
    {"w_hygl_find", "st_1", "", _, _, _, _, _, "卡号", plain},
    {"w_hygl_find", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_hygl_find", "sle_2", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_find", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_find", "gb_1", "", _, _, _, _, _, "查询方法：直接输入卡号或车牌点击查询即可", plain},
    // Change of card number
    {"w_hygl_hkh", "sle_2", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_hkh", "sle_1", "", _, _, _, _, _, nullptr, greyed},
    {"w_hygl_hkh", "cb_2", "", _, _, _, _, _, "确定", plain},
    {"w_hygl_hkh", "cb_1", "", _, _, _, _, _, "取消", plain},
    {"w_hygl_hkh", "st_2", "", _, _, _, _, _, "新卡号", plain},
    {"w_hygl_hkh", "st_1", "", _, _, _, _, _, "旧卡号", plain},
    {"w_hygl_hkh", "gb_1", "", _, _, _, _, _, nullptr, plain},
    // Recharge document look-up dialog
    {"w_hygl_find_cz", "cb_2", "", _, _, _, _, _, "关闭", plain},
    {"w_hygl_find_cz", "sle_2", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_find_cz", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_find_cz", "st_2", "", _, _, _, _, _, "车牌", plain},
    {"w_hygl_find_cz", "st_1", "", _, _, _, _, _, "卡号", plain},
    {"w_hygl_find_cz", "dw_1", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_find_cz", "cb_1", "", _, _, _, _, _, "检索", plain},
    {"w_hygl_find_cz", "gb_1", "", _, _, _, _, _, "查询方法：直接输入卡号或车牌点击查询即可", plain},
    // Card use at checkout
    {"w_hygl_hyxx", "st_2", "", _, _, _, _, _, "重要提示：此处点了扣减次数后将自动扣减项目的使用次数，并记录到会员卡次数消费记录表中，这里扣减后，即使消费单据没有保存，依然会扣减。", plain},
    {"w_hygl_hyxx", "cb_3", "", _, _, _, _, _, "退出", plain},
    {"w_hygl_hyxx", "cb_2", "", _, _, _, _, _, "会员打折", plain},
    {"w_hygl_hyxx", "cb_1", "", _, _, _, _, _, "扣减次数", plain},
    {"w_hygl_hyxx", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_hyxx", "st_1", "", _, _, _, _, _, "消费密码", plain},
    {"w_hygl_hyxx", "tab_1", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_hyxx", "dw_1", "tabpage_1", _, _, _, _, _, nullptr, plain},
    {"w_hygl_hyxx", "dw_2", "tabpage_2", _, _, _, _, _, nullptr, plain},
    {"w_hygl_hyxx", "dw_3", "tabpage_3", _, _, _, _, _, nullptr, plain},
    // Business document window: frame and dispatch
    {"w_yw_pjjh", "gb_1", "", 64, 20, 3493, 544, 20, ""},
    {"w_yw_pjjh", "dw_1", "", 155, 92, 3223, 452, _},
    {"w_yw_pjjh", "dw_2", "", 69, 624, 3493, 1004, 30},
    {"w_yw_pjjh", "dw_3", "", 0, 1664, 3561, 180, 40},
    // Purchase document window: structure, toolbar and frame
    {"w_jh_order", "dw_button", "", _, _, 3602, _, _},
    {"w_jh_order", "dw_2", "", 14, 728, 3557, 944, 20},
    {"w_jh_order", "dw_time", "", 5, 712, 494, 360, 30, nullptr, hidden},
    {"w_jh_order", "dw_3", "", 274, 1208, 494, 360, 40, nullptr, hidden},
    {"w_jh_order", "dw_4", "", 951, 1244, 494, 360, 50, nullptr, hidden},
    {"w_jh_order", "dw_5", "", 1550, 1248, 494, 360, 60, nullptr, hidden},
    {"w_jh_order", "st_1111", "", 14, 1828, 3625, 48, _, nullptr, hidden},
    {"w_jh_order", "dw_1", "", 46, 208, 3538, 504, 20},
    // Purchase document window, second version: the same controls
    {"w_jh_order2", "dw_button", "", _, _, 3602, _, _},
    {"w_jh_order2", "dw_2", "", 14, 728, 3557, 944, 20},
    {"w_jh_order2", "dw_time", "", 5, 712, 494, 360, 30, nullptr, hidden},
    {"w_jh_order2", "dw_3", "", 274, 1208, 494, 360, 40, nullptr, hidden},
    {"w_jh_order2", "dw_4", "", 951, 1244, 494, 360, 50, nullptr, hidden},
    {"w_jh_order2", "dw_5", "", 1550, 1248, 494, 360, 60, nullptr, hidden},
    {"w_jh_order2", "st_1111", "", 14, 1828, 3625, 48, _, nullptr, hidden},
    {"w_jh_order2", "dw_1", "", 46, 208, 3538, 504, 20},
    // Column layouts per operator
    {"w_dw_set", "dw_1", "", _, _, _, _, _},
    {"w_dw_set", "st_1", "", _, _, _, _, _, "自定义自己的列显示、显示名称和宽度方案"},
    {"w_dw_set", "cb_1", "", _, _, _, _, _, "读取"},
    {"w_dw_set", "cb_2", "", _, _, _, _, _, "保存"},
    {"w_dw_set", "cb_3", "", _, _, _, _, _, "确定"},
    {"w_dw_set", "cb_4", "", _, _, _, _, _, "取消"},
    {"w_dw_set", "cb_5", "", _, _, _, _, _, "删除"},
    {"w_dw_set", "cb_up", "", _, _, _, _, _, "↑"},
    {"w_dw_set", "cb_down", "", _, _, _, _, _, "↓"},
    // Column visibility dialog
    // ticked at open, since every listed column of the sample is shown
    {"w_set_dwcolumn", "cbx_1", "", 1097, 376, 347, 60, _, "全部显示", checked},
    {"w_set_dwcolumn", "uo_cancel", "", 1093, 172, 274, _, 40, "取消[&X]"},
    {"w_set_dwcolumn", "uo_ok", "", 1093, 52, 274, _, 30, "确定[&O]"},
    {"w_set_dwcolumn", "dw_col", "", 50, 48, 997, 1268, 10},
    {"w_set_dwcolumn", "gb_all", "", 18, _, 1056, 1348, _, "供选择字段"},
    // Sort dialog
    {"w_set_dwsort", "uob_cancel", "", 1696, 1124, 274, _, 90, "取消[&X]"},
    {"w_set_dwsort", "uob_ok", "", 1298, 1124, 274, _, 80, "确定[&O]"},
    {"w_set_dwsort", "uob_del", "", 882, 588, 352, _, 50, "<(&M)"},
    {"w_set_dwsort", "uob_add", "", 882, 340, 352, _, 40, ">(&S)"},
    {"w_set_dwsort", "gb_sel", "", 1234, 0, 1093, 1068, _, "已选排序字段"},
    {"w_set_dwsort", "gb_all", "", 23, 0, 837, 1068, _, "供选择排序字段"},
    {"w_set_dwsort", "dw_all", "", 50, 48, 786, 1000, 10},
    {"w_set_dwsort", "dw_sel", "", 1262, 48, 1042, 1000, 20},
    // Calendar dialog
    {"w_choosedate", "uob_nyear", "", 914, 32, 219, _, 50, "下一年"},
    {"w_choosedate", "uob_nmonth", "", 695, 32, 219, 96, 40, "下一月"},
    {"w_choosedate", "uob_pmonth", "", 146, 32, 146, 96, 30, "上一月"},
    {"w_choosedate", "uob_pyear", "", _, 32, 146, 96, 20, "上一年"},
    {"w_choosedate", "dw_date", "", 23, 136, 960, 588, 10},
    // the month of the sample's 2024-03-05, which the open writes over "2000 年 01月"
    {"w_choosedate", "st_title", "", 229, 40, 549, 60, _, "二零二四年 三月"},
    // Condition filter dialog
    {"w_dw_filter", "st_1", "", 539, 388, 1033, 84, _, "正在筛选数据......", hidden | greyed},
    {"w_dw_filter", "rb_refilter", "", 50, 828, 631, 76, 0, "重新过滤", checked},
    {"w_dw_filter", "rb_query_plus", "", 50, 972, 741, 76, 0, "本次过滤与上次过滤的交集", plain},
    {"w_dw_filter", "rb_query_in_filter", "", 50, 900, 631, 76, 0, "在上次过滤结果中查找", plain},
    {"w_dw_filter", "cb_3", "", 873, 884, 302, 88, 30, "&A全部"},
    {"w_dw_filter", "dw_1", "", 18, 12, 2007, 780, 10},
    {"w_dw_filter", "cb_2", "", 1591, 884, 302, 88, 40, "&C取消"},
    {"w_dw_filter", "cb_1", "", 1271, 884, 302, 88, 20, "&O确认"},
    // Custom filter dialog and saved conditions
    {"w_set_dwfilter", "uo_del", "", 942, 1092, 274, _, 80, "删除[&D]"},
    {"w_set_dwfilter", "uo_add", "", 603, 1092, 274, _, 70, "增加[&A]"},
    {"w_set_dwfilter", "cbx_save", "", 73, 1112, 411, 60, _, "保存查询条件", plain},
    {"w_set_dwfilter", "uob_add", "", 645, 1092, _, _, 10, nullptr, hidden},
    {"w_set_dwfilter", "uob_del", "", 974, 1092, _, _, 20, nullptr, hidden},
    {"w_set_dwfilter", "uob_ok", "", 1417, 1092, 274, _, 50, "确认[&O]"},
    {"w_set_dwfilter", "uob_cancel", "", 1801, 1092, 274, _, 60, "取消[&X]"},
    {"w_set_dwfilter", "dw_set", "", 27, 32, 2103, 1004, 30},
    {"w_set_dwfilter", "dw_vallist", "", 1006, 280, 782, 728, 40, nullptr, hidden},
    // Value filter dialog
    {"w_value_filter", "gb_1", "", 27, 8, 1943, 1028, 60, ""},
    {"w_value_filter", "cb_ok", "", 2016, 568, 338, 100, 40, "确定(&O)"},
    {"w_value_filter", "cb_cancel", "", 2016, 784, 338, 100, 50, "取消(&C)"},
    {"w_value_filter", "dw_filter", "", 59, 60, 1874, 956, 10},
    {"w_value_filter", "cb_add", "", 2016, 136, 338, 100, 20, "增加(&A)"},
    {"w_value_filter", "cb_del", "", 2016, 352, 338, 100, 30, "删除(&D)"},
    // Report filter dialog
    {"w_filter", "st_1", "", 50, 28, 1605, 48, _, "注：列名特殊说明为编码的，则显示为名称，实际过滤则为编码。"},
    {"w_filter", "st_2", "", 50, 104, 2098, 48, _, "例：列名为‘部门（编码）’，显示为部门名称，但过滤设置时必须为部门编码。"},
    {"w_filter", "gb_1", "", 32, 208, 823, 1312, _, "可供选择的列"},
    {"w_filter", "dw_1", "", 55, 264, 773, 1232, _},
    {"w_filter", "cb_1", "", 859, 428, 178, 84, _, ">"},
    {"w_filter", "cb_2", "", 859, 564, 178, 84, _, "<"},
    {"w_filter", "cb_3", "", 859, 876, 178, 84, _, ">>"},
    {"w_filter", "cb_4", "", 859, 1064, 178, 84, _, "<<"},
    {"w_filter", "gb_2", "", 1047, 208, 1751, 1312, _, "组合条件"},
    {"w_filter", "dw_2", "", 1070, 268, 1701, 1232, _},
    {"w_filter", "cb_app", "", 1641, 1552, 302, _, _, "应用(&A)"},
    {"w_filter", "cb_sure", "", 2007, 1552, 302, _, _, "确定(&O)"},
    {"w_filter", "cb_esc", "", 2373, 1552, 302, _, _, "取消(Esc)"},
    // Report code selector
    {"w_report_code_select", "cb_2", "", 2249, 1244, 297, 100, 30, "取消(Esc)"},
    {"w_report_code_select", "cb_1", "", 1929, 1244, 297, 100, 20, "确定(Ent)"},
    {"w_report_code_select", "dw_1", "", 32, 116, 2647, 1060, 10},
    {"w_report_code_select", "st_1", "", 64, 48, 1344, 48, _, "可以用“鼠标单击+确定”或“双击”的方法选择数据。"},
    // Replace dialog
    // the find dialog's controls, with their states, then the replacement's
    {"w_dw_replace", "cb_1", "", 1390, 332, 430, 92, 90, "查找统计(&S)", greyed},
    {"w_dw_replace", "cbx_1", "", 503, 516, 635, 76, 0, "忽略无法编辑的字段", plain},
    {"w_dw_replace", "rb_3", "", 928, 632, 411, 76, 0, "所有匹配字符", plain},
    {"w_dw_replace", "rb_2", "", 443, 632, 521, 76, 0, "最先匹配字符", checked},
    {"w_dw_replace", "rb_1", "", 78, 632, 411, 76, 0, "顶头字符", plain},
    {"w_dw_replace", "rb_all", "", 1070, 412, 274, 76, 0, "全部(&A)", checked},
    {"w_dw_replace", "ddlb_column", "", 507, 36, 832, 396, 10, nullptr, plain},
    {"w_dw_replace", "cbx_wholeword", "", 32, 456, 411, 76, 50, "全字匹配(&W)", plain},
    {"w_dw_replace", "rb_down", "", 795, 412, 274, 76, 70, "向下(&D)", plain},
    {"w_dw_replace", "rb_up", "", 521, 412, 274, 76, 60, "向上(&U)", plain},
    {"w_dw_replace", "cbx_matchcase", "", 32, 380, 466, 76, 40, "区别大小写(&C)", plain},
    {"w_dw_replace", "cb_cancel", "", 1390, 432, 434, 92, 110, "取消(&C)", plain},
    {"w_dw_replace", "cb_ok", "", 1390, 32, 434, 92, 80, "查找下一个(&F)", greyed},
    {"w_dw_replace", "sle_value", "", 507, 136, 827, 76, 20, nullptr, plain},
    {"w_dw_replace", "st_2", "", 133, 144, 370, 76, _, "查找内容(&N):", greyed},
    {"w_dw_replace", "st_1", "", 133, 48, 370, 76, _, "查找位置(&E):", greyed},
    {"w_dw_replace", "gb_2", "", 32, 576, 1339, 148, 60, "字符串高级替换", plain},
    {"w_dw_replace", "gb_1", "", 503, 360, 859, 148, 120, "方向", plain},
    {"w_dw_replace", "st_3", "", 133, 248, 370, 76, _, "替换为(&R):"},
    {"w_dw_replace", "sle_replace", "", 507, 232, 827, 80, 30},
    {"w_dw_replace", "cb_replace", "", 1390, 132, 434, 92, 90, "替换(&R)", greyed},
    {"w_dw_replace", "cb_replaceall", "", 1390, 232, 434, 92, 100, "全部替换(&A)", greyed},
    // Column statistics dialog
    {"w_dw_statistic", "st_9", "", 1509, 304, 265, 120, _, "重复记录\r\n统计一次", plain},
    {"w_dw_statistic", "cbx_1", "", 1426, 308, 82, 116, 0, nullptr, plain},
    {"w_dw_statistic", "rb_2", "", 1426, 208, 343, 80, 0, "当前页", greyed},
    {"w_dw_statistic", "rb_1", "", 1426, 124, 343, 80, 0, "所有记录", greyed | checked},
    {"w_dw_statistic", "sle_7", "", 507, 692, 827, 76, 90},
    {"w_dw_statistic", "st_8", "", 123, 704, 370, 76, _, "合计:", greyed},
    {"w_dw_statistic", "sle_6", "", 507, 600, 827, 76, 80},
    {"w_dw_statistic", "st_7", "", 123, 616, 370, 76, _, "频率最高:", greyed},
    {"w_dw_statistic", "sle_5", "", 507, 508, 827, 76, 70},
    {"w_dw_statistic", "st_6", "", 123, 528, 370, 76, _, "平均数:", greyed},
    {"w_dw_statistic", "sle_4", "", 507, 324, 827, 76, 60},
    {"w_dw_statistic", "st_5", "", 123, 336, 370, 76, _, "记录数:", greyed},
    {"w_dw_statistic", "sle_3", "", 507, 416, 827, 76, 50},
    {"w_dw_statistic", "st_4", "", 123, 432, 370, 76, _, "中间值:", greyed},
    {"w_dw_statistic", "st_3", "", 123, 240, 370, 76, _, "最大值:", greyed},
    {"w_dw_statistic", "sle_2", "", 507, 232, 827, 76, 40},
    {"w_dw_statistic", "cb_ok", "", 1385, 568, 430, 92, 30, "统计(&S)"},
    {"w_dw_statistic", "cb_cancel", "", 1385, 676, 430, 92, 100, "取消(&C)"},
    {"w_dw_statistic", "sle_1", "", 507, 140, 827, 76, 20},
    {"w_dw_statistic", "st_2", "", 123, 144, 370, 76, _, "最小值:", greyed},
    {"w_dw_statistic", "st_1", "", 123, 48, 370, 76, _, "统计字段:", greyed},
    {"w_dw_statistic", "ddlb_column", "", 507, 32, 832, 396, 10},
    {"w_dw_statistic", "gb_1", "", 1371, 28, 453, 452, 30, "范围/选项"},
    // Find dialog
    {"w_dw_find", "cb_1", "", 1385, 140, 430, 92, 90, "查找统计(&S)", greyed},
    {"w_dw_find", "cbx_1", "", 503, 428, 635, 76, 0, "忽略无法编辑的字段", plain},
    {"w_dw_find", "rb_3", "", 928, 632, 411, 76, 0, "所有匹配字符", hidden},
    {"w_dw_find", "rb_2", "", 443, 632, 521, 76, 0, "最先匹配字符", hidden | checked},
    {"w_dw_find", "rb_1", "", 78, 632, 411, 76, 0, "顶头字符", hidden},
    {"w_dw_find", "rb_all", "", 1079, 312, 274, 76, 0, "全部(&A)", checked},
    {"w_dw_find", "ddlb_column", "", 507, 32, 832, _, 10, nullptr, plain},
    {"w_dw_find", "cbx_wholeword", "", 32, 344, 411, 76, 40, "全字匹配(&W)", plain},
    {"w_dw_find", "rb_down", "", 805, 312, 274, 76, 70, "向下(&D)", plain},
    {"w_dw_find", "rb_up", "", 530, 312, 274, 76, 50, "向上(&U)", plain},
    {"w_dw_find", "cbx_matchcase", "", 32, 268, 466, 76, 30, "区别大小写(&C)", plain},
    {"w_dw_find", "cb_cancel", "", 1385, 248, 430, 92, 90, "取消(&C)", plain},
    {"w_dw_find", "cb_ok", "", 1385, 32, 430, 92, 80, "查找下一个(&F)", greyed},
    {"w_dw_find", "sle_value", "", 507, 140, 827, 76, 20, nullptr, plain},
    {"w_dw_find", "st_2", "", 123, 144, 370, 76, _, "查找内容(&N):", greyed},
    {"w_dw_find", "st_1", "", 123, 48, 370, 76, _, "查找位置(&E):", greyed},
    {"w_dw_find", "gb_2", "", 32, 576, 1339, 148, 60, "字符串高级替换", hidden},
    {"w_dw_find", "gb_1", "", 512, 260, 859, 148, 100, "方向", plain},
    // Progress window and progress bar
    // The two lines stay empty until the work writes them.
    {"w_n_dwr_service_progress", "st_title", "", 82, 4, 1701, 76, _, "", greyed},
    {"w_n_dwr_service_progress", "st_remain", "", 82, 160, 1303, 76, _, "", greyed},
    {"w_n_dwr_service_progress", "cb_cancel", "", 1399, 184, 393, 108, 20, "Cancel", plain},
    // The design hides the object that marks out the bar, and shows the bar: here they are one control.
    {"w_n_dwr_service_progress", "uo_prog", "", 82, 84, 1710, 76, 10},
    // The Word export's progress bar, a user object
    {"uo_hprogressbar", "st_position", "uo_hprogressbar", 613, 136, 178, 60, _, "0%", plain},
    {"uo_hprogressbar", "st_positionbar", "uo_hprogressbar", 23, 132, _, 68, _, "", plain},
    {"uo_hprogressbar", "st_maxbar", "uo_hprogressbar", 23, 132, 1399, 52, _, "", hidden},
    {"uo_hprogressbar", "st_info", "uo_hprogressbar", 165, 16, 1088, 76, _, "正在创建WORD文档....", plain},
    {"uo_hprogressbar", "st_1", "uo_hprogressbar", 0, 0, 1449, 112, _, "", plain},
    {"uo_hprogressbar", "st_2", "uo_hprogressbar", 14, 124, 1417, 84, _, "", plain},
    {"uo_hprogressbar", "st_3", "uo_hprogressbar", 0, 112, 1449, 112, _, "", plain},
    // Export dialog
    {"w_dw_export", "rb_11", "", 128, 384, 713, 60, 0, "WKS(Lotus 1-2-3 format)", plain},
    {"w_dw_export", "rb_10", "", 987, 256, 603, 60, 0, "SQL(Syntax )", hidden},
    {"w_dw_export", "rb_7", "", 987, 180, 603, 60, 0, "XML文档", hidden},
    {"w_dw_export", "rb_6", "", 987, 96, 603, 60, 0, "HTM文档", plain},
    {"w_dw_export", "rb_5", "", 128, 288, 603, 60, 0, "PSR报表", plain},
    {"w_dw_export", "rb_4", "", 128, 192, 603, 60, 0, "文本文档", plain},
    {"w_dw_export", "rb_1", "", 128, 96, 402, 60, 0, "EXCEL文档", plain},
    {"w_dw_export", "cb_2", "", 1586, 644, 302, 88, 30, "&X退出", plain},
    {"w_dw_export", "cb_1", "", 1243, 644, 302, 88, 20, "&E导出", plain},
    {"w_dw_export", "gb_1", "", 32, 28, 1861, 588, 10, "导出类型选择", plain},
    // Reminder settings dialog layout
    {"w_b_hyk_tx_setup", "tab_1", "", _, _, _, _, 0, nullptr, hidden},
    {"w_b_hyk_tx_setup", "tabpage_1", "tab_1", _, _, _, _, _},
    {"w_b_hyk_tx_setup", "cb_2", "", 1614, 1444, 274, 100, 50, "取消(Esc)", plain},
    {"w_b_hyk_tx_setup", "cb_1", "", 1248, 1444, 274, 100, 40, "确定(&O)", plain},
    {"w_b_hyk_tx_setup", "p_1", "", 0, 0, 695, 1492, 0, nullptr, plain},
    {"w_b_hyk_tx_setup", "st_5", "", 951, 0, 837, 96, _, "系统提醒设置", plain},
    {"w_b_hyk_tx_setup", "cbx_1", "", 768, 164, 731, 96, 10, "是否启用保险续保提醒", plain},
    {"w_b_hyk_tx_setup", "st_4", "", 1486, 172, 690, 80, _, "提前                     天提醒", plain},
    {"w_b_hyk_tx_setup", "st_1", "", 1499, 316, 690, 80, _, "提前                     天提醒", plain},
    {"w_b_hyk_tx_setup", "st_2", "", 1499, 444, 690, 76, _, "提前                     天提醒", plain},
    {"w_b_hyk_tx_setup", "st_3", "", 1499, 572, 690, 76, _, "提前                     天提醒", plain},
    {"w_b_hyk_tx_setup", "em_3", "", 1641, 444, 206, 76, 70, nullptr, plain},
    {"w_b_hyk_tx_setup", "em_4", "", 1641, 576, 206, 76, 130, nullptr, plain},
    {"w_b_hyk_tx_setup", "cbx_4", "", 768, 548, 695, 96, 50, "是否启用行驶证到期提醒", plain},
    {"w_b_hyk_tx_setup", "cbx_3", "", 768, 416, 695, 96, 30, "是否启用驾照到期提醒", plain},
    {"w_b_hyk_tx_setup", "cbx_2", "", 768, 316, 695, 64, 10, "是否启用客户生日提醒", plain},
    {"w_b_hyk_tx_setup", "em_1", "", 1641, 164, 206, 76, 30, nullptr, plain},
    {"w_b_hyk_tx_setup", "em_2", "", 1641, 312, 206, 76, 30, nullptr, plain},
    {"w_b_hyk_tx_setup", "cbx_5", "", 768, 680, 695, 96, 0, "客户保养时间提醒", plain},
    {"w_b_hyk_tx_setup", "em_5", "", 1641, 692, 206, 76, 60, nullptr, plain},
    {"w_b_hyk_tx_setup", "cbx_6", "", 768, 792, 695, 96, 0, "客户维修追踪提醒", plain},
    {"w_b_hyk_tx_setup", "em_6", "", 1641, 788, 206, 76, 70, nullptr, plain},
    {"w_b_hyk_tx_setup", "st_7", "", 1499, 800, 690, 76, _, "提前                     天提醒", plain},
    {"w_b_hyk_tx_setup", "st_6", "", 1499, 696, 690, 76, _, "提前                     天提醒", plain},
    {"w_b_hyk_tx_setup", "cbx_7", "", 768, 892, 695, 96, 0, "是否启用微信预约提醒", plain},
    {"w_b_hyk_tx_setup", "st_8", "", 1499, 904, 690, 84, _, "每隔                    秒提醒一次", plain},
    {"w_b_hyk_tx_setup", "em_7", "", 1641, 900, 206, 76, 80, nullptr, plain},
    // The demo shop switches on the reminders of rows 112, 108, 109 and 111, which the opening reads into
    // boxes 8 to 11.
    {"w_b_hyk_tx_setup", "cbx_8", "", 768, 1004, 695, 96, 0, "是否启用会员卡到期提醒", checked},
    {"w_b_hyk_tx_setup", "st_9", "", 1499, 1016, 690, 76, _, "提前                     天提醒", plain},
    {"w_b_hyk_tx_setup", "em_8", "", 1641, 1004, 206, 76, 80, nullptr, plain},
    {"w_b_hyk_tx_setup", "cbx_9", "", 768, 1100, 695, 96, 0, "是否启用会员卡余额提醒", checked},
    {"w_b_hyk_tx_setup", "st_10", "", 1499, 1112, 690, 76, _, "提前                     天提醒", plain},
    {"w_b_hyk_tx_setup", "em_9", "", 1641, 1100, 206, 76, 90, nullptr, plain},
    {"w_b_hyk_tx_setup", "cbx_10", "", 768, 1208, 782, 96, 0, "是否启用会员卡次数提醒", checked},
    {"w_b_hyk_tx_setup", "st_11", "", 1499, 1220, 690, 76, _, "不足                     次提醒", plain},
    {"w_b_hyk_tx_setup", "em_10", "", 1641, 1208, 206, 76, 100, nullptr, plain},
    {"w_b_hyk_tx_setup", "gb_1", "", 709, 84, 1536, 1332, 10, "", plain},
    {"w_b_hyk_tx_setup", "cbx_11", "", 763, 1312, 782, 96, 0, "是否启用会员卡积分提醒", checked},
    {"w_b_hyk_tx_setup", "st_12", "", 1495, 1324, 690, 76, _, "不足                     分提醒", plain},
    {"w_b_hyk_tx_setup", "em_11", "", 1641, 1312, 206, 76, 110, nullptr, plain},
    // Member reminder window: pages
    {"w_hyxxtx", "tab_1", "", 0, 0, 4832, 1816, 10, nullptr, plain},
    {"w_hyxxtx", "tabpage_1", "tab_1", 18, 100, 4795, 1700, _, "卡到期提醒", plain},
    {"w_hyxxtx", "tabpage_2", "tab_1", 18, 100, 4795, 1700, _, "卡余额提醒", plain},
    {"w_hyxxtx", "tabpage_3", "tab_1", 18, 100, 4795, 1700, _, "卡剩余次数提醒", plain},
    {"w_hyxxtx", "tabpage_5", "tab_1", 18, 100, 4795, 1700, _, "会员积分提醒", plain},
    {"w_hyxxtx", "dw_1", "tabpage_1", 0, 0, 4805, 1700, 20},
    {"w_hyxxtx", "dw_2", "tabpage_2", 0, 0, 4805, 1696, 30},
    {"w_hyxxtx", "dw_3", "tabpage_3", 0, 0, 4800, 1700, 20},
    {"w_hyxxtx", "dw_5", "tabpage_5", 0, 0, 4805, 1700, 30},
    {"w_hyxxtx", "cb_5", "", 4411, 1884, 288, 116, 40, "关闭", plain},
    // Member reminder window: actions and text-message hand-off
    {"w_hyxxtx", "cb_4", "", 4064, 1884, 288, 116, 50, "导出excel", plain},
    {"w_hyxxtx", "cb_3", "", 3717, 1884, 288, 116, 70, "短信发送", plain},
    {"w_hyxxtx", "cb_2", "", 3369, 1884, 288, 116, 60, "数据打印", plain},
    {"w_hyxxtx", "cb_1", "", 3022, 1884, 288, 116, 50, "万能查询", plain},
    // Card picker
    {"w_hykh_find", "cb_2", "", 859, 152, 297, 108, 40, "确定", plain},
    {"w_hykh_find", "cb_1", "", 859, 28, 297, 108, 20, "查询", plain},
    {"w_hykh_find", "sle_2", "", 320, 152, 503, 92, 20, nullptr, plain},
    {"w_hykh_find", "sle_1", "", 320, 44, 503, 92, 10, nullptr, plain},
    {"w_hykh_find", "st_2", "", 37, 168, 197, 52, _, "车主", plain},
    {"w_hykh_find", "st_1", "", 37, 60, 197, 52, _, "卡号", plain},
    {"w_hykh_find", "dw_1", "", 0, 268, 1179, 1128, 10, nullptr, plain},
    // Quick car-wash window
    {"w_hygl_ksxc", "gb_1", "", 14, 24, 4169, 244, 10, "", plain},
    {"w_hygl_ksxc", "st_1", "", 160, 88, 320, 52, _, "会员卡号：", plain},
    {"w_hygl_ksxc", "ddlb_1", "", 485, 80, 731, 408, 10, nullptr, plain},
    {"w_hygl_ksxc", "cb_8", "", 1289, 92, 133, 92, 20, "", plain},
    {"w_hygl_ksxc", "cbx_1", "", 1637, 116, 869, 64, _, "刷卡后自动生成一笔洗车记录", plain},
    {"w_hygl_ksxc", "cb_1", "", 3241, 104, _, _, 20, "打印", plain},
    {"w_hygl_ksxc", "cb_2", "", 3653, 104, 274, _, 30, "取消退出", plain},
    {"w_hygl_ksxc", "tabpage_1", "tab_1", 18, 100, 4119, 1620, _, "快速洗车", plain},
    {"w_hygl_ksxc", "tabpage_2", "tab_1", 18, 100, 4119, 1620, _, "会员消费项目", plain},
    {"w_hygl_ksxc", "tabpage_3", "tab_1", 18, 100, 4119, 1620, _, "会员卡基础信息", plain},
    {"w_hygl_ksxc", "tabpage_4", "tab_1", 18, 100, 4119, 1620, _, "会员卡使用情况", plain},
    {"w_hygl_ksxc", "cb_3", "tabpage_1", 3547, 788, 274, _, 40, "设置", plain},
    {"w_hygl_ksxc", "cb_4", "tabpage_1", 3547, 932, 274, _, 20, "无卡洗车", plain},
    {"w_hygl_ksxc", "cb_5", "tabpage_1", 3547, 1072, 274, _, 30, "确认消费", plain},
    {"w_hygl_ksxc", "cb_6", "tabpage_1", 3547, 1260, 274, _, 30, "删除消费", plain},
    {"w_hygl_ksxc", "st_2", "tabpage_2", 1554, 52, 293, 48, _, "消费车牌", plain},
    {"w_hygl_ksxc", "sle_1", "tabpage_2", 1851, 36, 402, 84, 50, nullptr, plain},
    {"w_hygl_ksxc", "st_3", "tabpage_2", 2235, 56, 293, 48, _, "消费密码", plain},
    {"w_hygl_ksxc", "sle_2", "tabpage_2", 2505, 36, 402, 84, 50, nullptr, plain},
    {"w_hygl_ksxc", "cb_7", "tabpage_2", 2939, 24, 274, _, 40, "确认消费", plain},
    {"w_hygl_ksxc", "dw_1", "tabpage_2", _, 200, 4078, 1384, 20},
    {"w_hygl_ksxc", "dw_2", "tabpage_3", 69, 52, 3982, 1512, 20},
    {"w_hygl_ksxc", "dw_3", "tabpage_4", 41, 100, 4005, 1476, 20},
    {"w_hygl_ksxc", "tab_1", "", 5, 320, 4155, 1736, 10, nullptr, plain},
    // Card statistics report window: the frame's controls that it names, then its own, which its design does
    // not place
    {"w_hygl_report", "st_1", "", _, _, _, _, _, "日期从:", plain},
    {"w_hygl_report", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_hygl_report", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_hygl_report", "st_3", "", _, _, _, _, _, "车牌", plain},
    {"w_hygl_report", "st_4", "", _, _, _, _, _, "卡号", plain},
    {"w_hygl_report", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_report", "sle_2", "", _, _, _, _, _, nullptr, plain},
    {"w_hygl_report", "ddlb_1", "", _, _, _, _, _, nullptr, plain},
    // Repair income and profit ledger
    {"w_repair_search_repair_shouruliru_search", "st_1", "", 690, _, 315, _, _, "完工日期从:", plain},
    {"w_repair_search_repair_shouruliru_search", "uo_1", "", 1006, _, 603, _, _},
    {"w_repair_search_repair_shouruliru_search", "st_2", "", 1650, _, _, _, _, "至:", plain},
    {"w_repair_search_repair_shouruliru_search", "uo_2", "", 1765, _, 603, _, _},
    {"w_repair_search_repair_shouruliru_search", "st_3", "", 2391, 280, 201, 48, _, "单号", plain},
    {"w_repair_search_repair_shouruliru_search", "sle_1", "", 2642, 272, 549, 84, 20, nullptr, plain},
    {"w_repair_search_repair_shouruliru_search", "st_4", "", 3246, 280, 201, 48, _, "车牌", plain},
    {"w_repair_search_repair_shouruliru_search", "sle_2", "", 3511, 272, 549, 84, 30, nullptr, plain},
    {"w_repair_search_repair_shouruliru_search", "cb_1", "", 4174, _, _, _, _, "查询", plain},
    {"w_repair_search_repair_shouruliru_search", "ddlb_1", "", 119, 268, 480, 300, 20, nullptr, hidden},
    {"w_repair_search_repair_shouruliru_search", "st_5", "", 215, 404, 4069, 72, _,
     "使用说明：此处查询的记录是接车时修理类别不为空和报价的，并且完工审核了的单据，此处的预结算时间是接车时候预估的结算时间，真正的结算时间以财务收款为准",
     plain},
    {"w_repair_search_repair_shouruliru_search", "gb_1", "", 50, 208, 4448, 184, _, "", plain},
    {"w_repair_search_repair_shouruliru_search", "ln_1", "", _, 156, _, _, _},
    {"w_repair_search_repair_shouruliru_search", "ln_2", "", _, 152, _, _, _},
    {"w_repair_search_repair_shouruliru_search", "dw_report", "", _, 492, 4466, 1536, _},
    // Order status monitors
    {"w_repair_search_repair_cgdd_search", "ddlb_1", "", 137, 284, 480, 300, 20, nullptr, plain},
    {"w_repair_search_repair_cgdd_search", "st_1", "", 654, 292, _, _, _, "日期从:", plain},
    {"w_repair_search_repair_cgdd_search", "uo_1", "", 923, 276, 585, _, _},
    {"w_repair_search_repair_cgdd_search", "st_2", "", 1522, 300, _, _, _, "至:", plain},
    {"w_repair_search_repair_cgdd_search", "uo_2", "", 1627, 276, 576, _, _},
    {"w_repair_search_repair_cgdd_search", "st_3", "", 2231, 296, 251, 48, _, "订单号：", plain},
    {"w_repair_search_repair_cgdd_search", "sle_1", "", 2487, 280, 402, 84, 20, nullptr, plain},
    {"w_repair_search_repair_cgdd_search", "st_4", "", 2944, 296, 251, 48, _, "供应商：", plain},
    {"w_repair_search_repair_cgdd_search", "sle_2", "", 3168, 280, 402, 84, 20, nullptr, plain},
    {"w_repair_search_repair_cgdd_search", "cb_1", "", 3735, 276, _, _, _, "查询", plain},
    {"w_repair_search_repair_cgdd_search", "gb_1", "", 27, 216, 4073, 204, _, "", plain},
    {"w_repair_search_repair_cgdd_search", "dw_report", "", _, _, 4069, 2048, _},
    // Order status monitors
    {"w_repair_search_repair_xxdd_search", "st_1", "", 55, 288, _, _, _, "日期从:", plain},
    {"w_repair_search_repair_xxdd_search", "uo_1", "", 325, 272, 590, _, _},
    {"w_repair_search_repair_xxdd_search", "st_2", "", 960, 296, _, _, _, "至:", plain},
    {"w_repair_search_repair_xxdd_search", "uo_2", "", 1074, 272, 590, _, _},
    {"w_repair_search_repair_xxdd_search", "st_3", "", 1682, 288, 347, 68, _, "订单编号：", plain},
    {"w_repair_search_repair_xxdd_search", "sle_1", "", 2053, 272, 489, 84, 20, nullptr, plain},
    {"w_repair_search_repair_xxdd_search", "st_4", "", 2629, 288, 347, 68, _, "客户名称：", plain},
    {"w_repair_search_repair_xxdd_search", "sle_2", "", 2999, 272, 489, 84, 30, nullptr, plain},
    {"w_repair_search_repair_xxdd_search", "cb_1", "", 3611, 272, _, _, _, "查询", plain},
    {"w_repair_search_repair_xxdd_search", "gb_1", "", 5, 212, 4014, 204, _, "功能查询区", plain},
    // Parts issue ledger
    {"w_repair_search_repair_lingliao_search", "dw_button", "", _, _, 5083, _, _},
    {"w_repair_search_repair_lingliao_search", "st_1", "", 827, 284, 315, _, _, "领料日期从:", plain},
    {"w_repair_search_repair_lingliao_search", "uo_1", "", _, _, 617, _, _},
    {"w_repair_search_repair_lingliao_search", "st_2", "", 1755, 280, _, _, _, "至:", plain},
    {"w_repair_search_repair_lingliao_search", "uo_2", "", 1888, _, 617, _, _},
    {"w_repair_search_repair_lingliao_search", "cb_1", "", 4773, 252, _, _, _, "查询", plain},
    {"w_repair_search_repair_lingliao_search", "dw_report", "", _, _, 5097, _, _},
    {"w_repair_search_repair_lingliao_search", "ln_1", "", 0, 164, 3611, _, _},
    {"w_repair_search_repair_lingliao_search", "ln_2", "", 0, 160, 3611, _, _},
    {"w_repair_search_repair_lingliao_search", "st_3", "", 2606, 248, 311, 48, _, "车   牌", plain},
    {"w_repair_search_repair_lingliao_search", "st_4", "", 3602, 232, 311, 48, _, "车    主", plain},
    {"w_repair_search_repair_lingliao_search", "st_5", "", 3602, 356, 311, 48, _, "配件名称", plain},
    {"w_repair_search_repair_lingliao_search", "st_6", "", 2606, 348, 311, 48, _, "配件编码", plain},
    {"w_repair_search_repair_lingliao_search", "sle_1", "", 2953, 232, 530, 84, 20, nullptr, plain},
    {"w_repair_search_repair_lingliao_search", "sle_2", "", 3954, 232, 530, 84, 20, nullptr, plain},
    {"w_repair_search_repair_lingliao_search", "sle_3", "", 2953, 340, 530, 84, 30, nullptr, plain},
    {"w_repair_search_repair_lingliao_search", "sle_4", "", 3954, 340, 530, 84, 40, nullptr, plain},
    {"w_repair_search_repair_lingliao_search", "ddlb_1", "", 55, 280, 745, 300, 20, nullptr, plain},
    // Purchase payments and repair receipts lists
    {"w_repair_car_login_fukuan_report", "cb_1", "", 2427, 252, _, _, _, "查询", plain},
    {"w_repair_car_login_shoukuan_report", "st_1", "", 750, _, _, _, _, "日期从:", plain},
    {"w_repair_car_login_shoukuan_report", "uo_1", "", 1019, _, 626, _, _},
    {"w_repair_car_login_shoukuan_report", "uo_2", "", _, _, 626, _, _},
    {"w_repair_car_login_shoukuan_report", "cb_1", "", 2427, 252, _, _, _, "查询", plain},
    // Stock gain/loss and purchase order reports
    {"w_repair_car_kucun_sunyi", "rb_1", "", 206, 240, 466, 60, _, "库存损益汇总表", checked},
    {"w_repair_car_kucun_sunyi", "rb_2", "", 206, 332, 466, 60, _, "库存损益明细表", plain},
    {"w_car_part_sanjian_caigou_order_report", "rb_1", "", 142, 248, 411, 60, _, "采购汇总报表", checked},
    {"w_car_part_sanjian_caigou_order_report", "rb_2", "", 142, 348, 411, 60, _, "采购明细报表", plain},
    // Wage reports
    {"w_repair_car_gongzi_report", "ddlb_1", "", 704, 252, 480, 300, 20, nullptr, plain},
    {"w_repair_car_gongzi_report", "st_3", "", 46, 348, 4453, 84, _,
     "温馨提示：此处的工资计算是以结算单为准的，未结算的单据是不计算工人工资的！时间查询是根据完工确认里面的完工时间来进行查询的，如果未点完工确认，此处是没有工资记录的",
     plain},
    {"w_repair_search_car_repair_gongzi_search", "dw_report", "", 55, 420, 3931, _, _},
    // Appointment reminders window
    {"w_repair_car_yuyue", "dw_1", "", 9, 436, 4585, 1512, _, nullptr, plain},
    {"w_repair_car_yuyue", "st_1", "", 78, 276, 347, 72, _, "预约日期", plain},
    {"w_repair_car_yuyue", "st_2", "", 1966, 276, 347, 72, _, "单号", plain},
    {"w_repair_car_yuyue", "st_3", "", 2944, 276, 347, 72, _, "车牌", plain},
    {"w_repair_car_yuyue", "sle_1", "", 2313, 248, 635, 120, _, nullptr, plain},
    {"w_repair_car_yuyue", "sle_2", "", 3333, 248, 581, 128, _, nullptr, plain},
    {"w_repair_car_yuyue", "uo_1", "", 462, 260, 626, _, _},
    {"w_repair_car_yuyue", "uo_2", "", 1312, 260, 626, _, _},
    {"w_repair_car_yuyue", "st_4", "", 1115, 276, 165, 48, _, "到", plain},
    {"w_repair_car_yuyue", "cb_1", "", 4073, 268, 411, 112, _, "检索", plain},
    {"w_repair_car_yuyue", "gb_1", "", 27, 192, 4562, 220, _, "", plain},
    // Repair item statistics
    {"w_repair_search_repai_xiangmu_list", "st_1", "", _, _, _, _, _, "开单日期从:", plain},
    {"w_repair_search_repai_xiangmu_list", "uo_1", "", _, _, 608, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_repair_search_repai_xiangmu_list", "uo_2", "", _, _, 608, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_repair_search_repai_xiangmu_list", "dw_report", "", _, 636, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "st_3", "", _, _, _, _, _, "类别", plain},
    {"w_repair_search_repai_xiangmu_list", "st_4", "", _, _, _, _, _, "工艺", plain},
    {"w_repair_search_repai_xiangmu_list", "st_5", "", _, _, _, _, _, "性质", plain},
    {"w_repair_search_repai_xiangmu_list", "st_6", "", _, _, _, _, _, "车牌", plain},
    {"w_repair_search_repai_xiangmu_list", "st_7", "", _, _, _, _, _, "结算单审核", plain},
    {"w_repair_search_repai_xiangmu_list", "st_8", "", _, _, _, _, _, "单据状态", plain},
    {"w_repair_search_repai_xiangmu_list", "st_9", "", _, _, _, _, _, "派工", plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_1", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_2", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_3", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_4", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_5", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_6", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_7", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "st_10", "", _, _, _, _, _, "领料", plain},
    {"w_repair_search_repai_xiangmu_list", "st_11", "", _, _, _, _, _, "结算方式", plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_8", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "ddlb_9", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_xiangmu_list", "st_12", "", _, _, _, _, _, "使用说明： 第二行的选择条件为第一行根据日期，单号，车牌号查询结果中的再次过滤", plain},
    {"w_repair_search_repai_xiangmu_list", "gb_1", "", _, _, _, _, _, "查询功能区", plain},
    // New plate statistics
    {"w_repair_search_car_chepai_add_search", "st_1", "", _, _, _, _, _, "开单日期从:", plain},
    {"w_repair_search_car_chepai_add_search", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_repair_search_car_chepai_add_search", "cb_1", "", _, _, _, _, _, "查询", hidden},
    {"w_repair_search_car_chepai_add_search", "dw_1", "", _, _, _, _, _, nullptr, hidden},
    {"w_repair_search_car_chepai_add_search", "st_3", "", _, _, _, _, _, "车牌：", hidden},
    {"w_repair_search_car_chepai_add_search", "sle_cp", "", _, _, _, _, _, nullptr, hidden},
    {"w_repair_search_car_chepai_add_search", "st_4", "", _, _, _, _, _, "车型：", hidden},
    {"w_repair_search_car_chepai_add_search", "sle_cx", "", _, _, _, _, _, nullptr, hidden},
    {"w_repair_search_car_chepai_add_search", "st_5", "", _, _, _, _, _, "车主：", hidden},
    {"w_repair_search_car_chepai_add_search", "sle_cz", "", _, _, _, _, _, nullptr, hidden},
    {"w_repair_search_car_chepai_add_search", "cb_2", "", _, _, _, _, _, "统计车牌个数", plain},
    {"w_repair_search_car_chepai_add_search", "st_6", "", _, _, _, _, _, "说明：此处新增车牌统计为在所选择时间范围内，新增加的产生维修业务的车辆车牌统计。", plain},
    // Lost customer statistics
    {"w_repair_client_lost_serach_report", "st_1", "", _, _, _, _, _, nullptr, hidden},
    {"w_repair_client_lost_serach_report", "st_2", "", _, _, _, _, _, nullptr, hidden},
    {"w_repair_client_lost_serach_report", "uo_1", "", _, _, _, _, _, nullptr, hidden},
    {"w_repair_client_lost_serach_report", "uo_2", "", _, _, _, _, _, nullptr, hidden},
    {"w_repair_client_lost_serach_report", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_repair_client_lost_serach_report", "st_3", "", _, _, _, _, _, "以前来过        次，并且       天没来的客户!", greyed},
    {"w_repair_client_lost_serach_report", "em_1", "", _, _, _, _, 10, nullptr, plain},
    {"w_repair_client_lost_serach_report", "em_2", "", _, _, _, _, 20, nullptr, plain},
    // Lost customer statistics
    {"w_r_khlstj", "st_1", "", _, _, _, _, _, nullptr, hidden},
    {"w_r_khlstj", "st_2", "", _, _, _, _, _, nullptr, hidden},
    {"w_r_khlstj", "uo_1", "", _, _, _, _, _, nullptr, hidden},
    {"w_r_khlstj", "uo_2", "", _, _, _, _, _, nullptr, hidden},
    {"w_r_khlstj", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_r_khlstj", "st_3", "", _, _, _, _, _, "以前来过        次，并且       天未来的客户!", greyed},
    {"w_r_khlstj", "em_1", "", _, _, _, _, 10, nullptr, plain},
    {"w_r_khlstj", "em_2", "", _, _, _, _, 20, nullptr, plain},
    // Repair archive
    {"w_repair_search_repai_dangan_list", "st_1", "", _, _, _, _, _, "开单日期从：", plain},
    {"w_repair_search_repai_dangan_list", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_repair_search_repai_dangan_list", "st_3", "", _, _, _, _, _, "单号：", plain},
    {"w_repair_search_repai_dangan_list", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_dangan_list", "st_4", "", _, _, _, _, _, "车牌：", plain},
    {"w_repair_search_repai_dangan_list", "sle_2", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_dangan_list", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_repair_search_repai_dangan_list", "gb_1", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repai_dangan_list", "st_5", "", _, _, _, _, _, "结算单审核", plain},
    {"w_repair_search_repai_dangan_list", "st_6", "", _, _, _, _, _, "派工", plain},
    {"w_repair_search_repai_dangan_list", "st_7", "", _, _, _, _, _, "领料", plain},
    {"w_repair_search_repai_dangan_list", "st_8", "", _, _, _, _, _, "结算状态", plain},
    {"w_repair_search_repai_dangan_list", "st_9", "", _, _, _, _, _, "使用说明： 左边的选择条件为上面根据日期，单号，车牌号查询结果中的再次过滤", plain},
    {"w_repair_search_repai_dangan_list", "dw_1", "", _, _, _, _, _, nullptr, hidden},
    // Annual inspection query
    {"w_repair_search_car_nianshen_search", "st_3", "", _, _, _, _, _, "车牌包含:          并且最后一位数:", greyed},
    {"w_repair_search_car_nianshen_search", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_car_nianshen_search", "st_1", "", _, _, _, _, _, "行驶证到期日期从:", plain},
    {"w_repair_search_car_nianshen_search", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_repair_search_car_nianshen_search", "st_4", "", _, _, _, _, _, "车牌查询：", plain},
    {"w_repair_search_car_nianshen_search", "sle_2", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_car_nianshen_search", "cb_1", "", _, _, _, _, _, "查询", plain},
    // Insurance and warranty claim statistics
    {"w_repair_car_baoxian_mingxi", "st_1", "", _, _, _, _, _, "日期从:", plain},
    {"w_repair_car_baoxian_mingxi", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_repair_car_baoxian_mingxi", "st_3", "", _, _, _, _, _, "车牌", plain},
    {"w_repair_car_baoxian_mingxi", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_car_baoxian_mingxi", "st_4", "", _, _, _, _, _, "车主", plain},
    {"w_repair_car_baoxian_mingxi", "sle_2", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_car_baoxian_mingxi", "cb_1", "", _, _, _, _, _, "查询", plain},
    // New customer statistics
    {"w_repair_search_clieck_add_search", "st_1", "", _, _, _, _, _, "日期从:", plain},
    {"w_repair_search_clieck_add_search", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_repair_search_clieck_add_search", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_repair_search_clieck_add_search", "st_3", "", _, _, _, _, _, "统计       天内新增的客户!", greyed},
    {"w_repair_search_clieck_add_search", "st_4", "", _, _, _, _, _, "说明：新增客户统计按照时间查询是指在查询的时间范围内间新增客户了多少客户。", plain},
    // Maintenance monthly report
    {"w_repair_search_repair_mouth_report", "st_1", "", _, _, _, _, _, "开单日期从:", plain},
    {"w_repair_search_repair_mouth_report", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_repair_search_repair_mouth_report", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_repair_search_repair_mouth_report", "st_3", "", _, _, _, _, _, "说明：此处是按照跟踪日期统计查询的", plain},
    // Receptionist statistics
    {"w_repair_search_repair_jieche_psn_search", "st_3", "", _, _, _, _, _, "接车人:", plain},
    {"w_repair_search_repair_jieche_psn_search", "sle_1", "", _, _, _, _, _, nullptr, plain},
    {"w_repair_search_repair_jieche_psn_search", "st_1", "", _, _, _, _, _, "开单日期从:", plain},
    {"w_repair_search_repair_jieche_psn_search", "st_2", "", _, _, _, _, _, "至:", plain},
    {"w_repair_search_repair_jieche_psn_search", "cb_1", "", _, _, _, _, _, "查询", plain},
    {"w_repair_search_repair_jieche_psn_search", "st_4", "", _, _, _, _, _, "使用说明：此处的合计金额包含了保险和三包索赔金额。", plain},
    // Chart test window
    {"w_test", "dw_1", "", 32, 28, 1710, 880, 10, nullptr, plain},
    {"w_test", "cb_2", "", 1029, 1100, 297, 100, 20, "分析", plain},
    {"w_test", "cb_1", "", 1399, 1100, 297, 100, 10, "exit", plain},

};
// clang-format on

/// Where the desk keeps a control elsewhere than its design, and why; the place is the desk's, with `_` where
/// it follows the design. A control "*" stands for each control of a window that the desk lays out anew.
struct KeptPlace {
    // Together with the control this is the key by which kept_place finds the row. The first match
    // wins, so in a window that has a "*" row, a later row for a single control would not be
    // reached.
    std::string_view window;
    // Has to be the name used in the window's designed row, or
    // EachKeptPlaceDiffersFromTheDesignAndSaysWhy fails. With "*" the four numbers are not read at
    // all: position and size of the window's controls go uncompared, while tab order, parent,
    // caption and state are still held to the design.
    std::string_view control;
    // Each number replaces the design's number for the comparison, it is not an offset to it. At
    // least one has to be given and has to differ from the design, unless the control is "*".
    // Example: rb_1 of w_dw_find has only a width, 360, so x 78, y 632 and height 76 still come
    // from the design.
    int x, y, width, height;
    // Read by the tests only to see that it is not empty; it is written for the person who wonders
    // about the number.
    std::string_view reason;
};

// Two ways of making room are used with this reason. In the column and sort dialogs the grid
// starts 12 lower and is 12 shorter, so its lower edge stays: 48 + 1268 and 60 + 1256 are both
// 1316. In the three statement windows dw_2 moves down by 30 at full height, and its new lower
// edge, such as 346 + 1164 = 1510, is still above the frame's, 264 + 1260 = 1524.
constexpr std::string_view below_caption = "the grid would cover the lower part of its group box's caption";
// The height has little room to grow. In w_car_cw_ysjsd_customer_vip_public st_2 now ends at 1544
// + 136 = 1680, which is exactly where cb_2 begins; one pixel more and the two would count as
// lying over one another. st_1 ends at 104 + 140 = 244, inside its frame, which ends at 36 + 212 =
// 248.
constexpr std::string_view two_lines = "two lines of the desk's face are taller than the design's box";
// In the design rb_1 ends at 78 + 411 = 489 and rb_2 at 443 + 521 = 964, past the starts of their
// neighbours at 443 and 928. The kept widths of 360 and 470 end them at 438 and 913. Both the find
// and the replace dialog have these numbers, so a change to one concerns the other.
constexpr std::string_view over_next = "its design's box reaches over the next button's";
// The 3 px are the clearance of the ChoiceCaptions test. The shifts are small and follow on one
// another: in w_dw_find rb_up ends at 530 + 274 = 804 and rb_down moves from 805 to 807, so it
// ends at 1081 and rb_all moves from 1079 to 1085. In w_dw_replace the same two buttons move from
// 795 to 798 and from 1070 to 1075.
constexpr std::string_view clear_of_previous =
    "the design's buttons touch, so that the caption before it would end 2 px short of it, within the 3 px "
    "that "
    "a caption keeps clear";
// All four controls of w_yw_pjjh move by the same 190: 20 becomes 210, 92 becomes 282, 624 becomes
// 814 and 1664 becomes 1854. Their distances from one another therefore stay those of the design,
// and a new row for this window would need the same shift.
constexpr std::string_view below_toolbar =
    "the ancestor's toolbar stands above them in the workspace, 190 high";

// clang-format off
constexpr KeptPlace kept_places[] = {
    {"w_hygl_kk", "*", _, _, _, _, "the card form is laid out wider: in the desk's faces its fourth column reaches 1038 pixels, past the design's 4000 units (880 pixels)"},
    {"w_repair_check_jsd_fukuan_hycz", "*", _, _, _, _, "the receipt form is laid out wider for the desk's faces; at the design's width its grid would cut 车牌 and 业务日期"},
    {"w_repair_check_fukuan_hycz", "*", _, _, _, _, "the same receipt form, laid out wider for the desk's faces; in the design's box of 2011 x 1204 its 车牌 is cut and 业务单号 and 业务日期 fall below the box"},
    {"w_choosedate", "*", _, _, _, _, "buttons 146 wide cut 上一年 and 上一月 in the desk's face, so the calendar is laid out anew"},
    {"w_hygl_cz", "dw_button", _, _, 3726, _, "the ancestor's toolbar spans its window"},
    {"w_hygl_cz_new", "dw_button", _, _, 3849, _, "the ancestor's toolbar spans its window"},
    {"w_repair_car_yuyue", "dw_1", _, _, 4997, 1860, "the window's resize stretches the list over the sheet"},
    {"w_car_cw_ysjsd_customer_vip_public", "st_1", _, _, _, 140, two_lines},
    {"w_car_cw_ysjsd_customer_vip_public", "st_2", _, _, _, 136, two_lines},
    {"w_car_cw_ysjsd_customer_vip_public", "dw_2", _, 346, _, _, below_caption},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "st_1", _, _, _, 140, two_lines},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "dw_2", _, 346, _, _, below_caption},
    {"w_car_cw_ysjsd_customer_vip_fk", "st_1", _, _, _, 140, two_lines},
    {"w_car_cw_ysjsd_customer_vip_fk", "dw_2", _, 346, _, _, below_caption},
    {"w_set_dwcolumn", "dw_col", _, 60, _, 1256, below_caption},
    {"w_set_dwsort", "dw_all", _, 60, _, 988, below_caption},
    {"w_set_dwsort", "dw_sel", _, 60, _, 988, below_caption},
    {"w_dw_export", "rb_11", _, _, 900, _, "its caption is wider than the design's box in the desk's face"},
    {"w_dw_find", "rb_down", 807, _, _, _, clear_of_previous},
    {"w_dw_find", "rb_all", 1085, _, _, _, clear_of_previous},
    {"w_dw_find", "rb_1", _, _, 360, _, over_next},
    {"w_dw_find", "rb_2", _, _, 470, _, over_next},
    {"w_dw_replace", "rb_down", 798, _, _, _, clear_of_previous},
    {"w_dw_replace", "rb_all", 1075, _, _, _, clear_of_previous},
    {"w_dw_replace", "rb_1", _, _, 360, _, over_next},
    {"w_dw_replace", "rb_2", _, _, 470, _, over_next},
    {"w_jsd_repair_shoukuan_total_list", "dw_button", _, 0, 4640, _, "the frame's toolbar spans its window from the top"},
    {"w_jsd_repair_shoukuan_total_list", "st_1", _, _, 296, _, "its caption would reach under the start picker"},
    {"w_jsd_repair_shoukuan_total_list", "cb_1", 1981, _, _, _, "the end picker would reach under the button"},
    {"w_jsd_repair_shoukuan_detail_list", "st_1", _, _, 296, _, "its caption would reach under the start picker"},
    {"w_jsd_repair_shoukuan_detail_list", "st_2", 1160, _, _, _, "至: would reach under the end picker"},
    {"w_dw_filter", "rb_refilter", _, _, _, 72, "the three choices would overlap"},
    {"w_dw_filter", "rb_query_in_filter", _, _, _, 72, "the three choices would overlap"},
    {"w_hygl_fk", "st_8", _, _, 188, _, "its box would reach under the Y field"},
    {"w_repair_car_yuyue", "st_3", 2952, _, 339, _, "its box would reach over the number field"},
    {"w_repair_search_repair_cgdd_search", "st_4", _, _, 224, _, "its box would reach under the supplier field"},
    {"w_repair_search_repair_lingliao_search", "dw_button", _, _, 5216, _, "the frame's toolbar spans its window"},
    {"w_repair_search_repair_lingliao_search", "st_2", 1779, _, _, _, "at its design's place it would lie over the end of the start picker"},
    {"w_hygl_ksxc", "st_3", 2258, _, 243, _, "its box would reach over both fields beside it"},
    {"w_jsd_repair_shoukuan_detail_list", "dw_button", _, 0, 4640, _, "the frame's toolbar spans its window from the top"},
    {"w_repair_search_weixiu_fb_search", "dw_button", _, _, 5111, _, "the frame's toolbar spans its window"},
    {"w_repair_search_weixiu_fb_search", "st_3", _, 372, _, _, "at its design's place it would lie over the toolbar, which stands in the workspace, 190 high; it stands between the date row and the grid"},
    {"w_repair_search_weixiu_fb_search", "ln_1", _, 212, _, _, "at its design's place it would be drawn across the toolbar, which stands in the workspace, 190 high"},
    {"w_repair_search_weixiu_fb_search", "ln_2", _, 208, _, _, "at its design's place it would be drawn across the toolbar, which stands in the workspace, 190 high"},
    {"w_yw_pjjh", "gb_1", _, 210, _, _, below_toolbar},
    {"w_yw_pjjh", "dw_1", _, 282, _, _, below_toolbar},
    {"w_yw_pjjh", "dw_2", _, 814, _, _, below_toolbar},
    {"w_yw_pjjh", "dw_3", _, 1854, _, _, below_toolbar},
};
// clang-format on

/// Where the desk makes a control in another state than its design, and why; the state is the desk's.
struct KeptState {
    // Compared with the window of the designed row, not with the window that is open, so a row
    // here applies wherever differences is called with that designed row.
    std::string_view window;
    // An exact name: "*" has no special meaning for states, unlike for places.
    std::string_view control;
    // Takes the place of the design's state as a whole and is not added to it. A flag that the
    // design sets and the desk keeps must be repeated, which is why st_3 is given as hidden |
    // greyed and not as hidden alone. With `_` the state would no longer be compared.
    int initially;
    // Must not be empty, which EachKeptStateDiffersFromTheDesignAndSaysWhy checks.
    std::string_view reason;
};

// The label with the whole sentence is still made and is merely hidden, so its row in the table
// goes on comparing its caption, blanks included. Both windows share the reason although their
// sentences differ in one character.
constexpr std::string_view sentence_in_parts =
    "its sentence is drawn as three labels with the boxes between them: in the desk's face the eight blanks "
    "after 以前来过 are 22 pixels wide and the seven after 并且 19, and the boxes 44 and 40";

// Both rows turn the design's greyed, 2, into hidden | greyed, 3. Only the state is exempted by a
// row here; if the control also stood elsewhere than its design, it would need a row among the
// kept places as well.
constexpr KeptState kept_states[] = {
    {"w_repair_client_lost_serach_report", "st_3", hidden | greyed, sentence_in_parts},
    {"w_r_khlstj", "st_3", hidden | greyed, sentence_in_parts},
};

/// The order in which a container holds these of its controls, where the design gives it; "" is the window.
struct DesignedOrder {
    // One window may have several rows, one for each container, as w_hygl_ksxc has for itself, its
    // tab control and two of its pages. Rows are looked up while the windows of the designed
    // controls are open, so a window without a designed row would never have its order checked.
    std::string_view window;
    // Any other name is looked up from the window and must belong to a control that can hold
    // others. A name that is not found, or that belongs to a plain control, gives an empty list in
    // held_in_order and so fails against the names expected.
    std::string_view container;
    // Need not be all the controls of the container: those it holds beyond these are passed over,
    // wherever they stand between them. Those named here must all be there. The vector is the
    // reason why the table of these rows is const and not constexpr like the others.
    std::vector<std::string_view> controls;
};

// Some of these windows list their designed rows in an order that is easier to read, such as
// w_hyxxtx, which begins with tab_1 there and ends with it here. The lists also name a few
// controls that have no designed row, such as ln_1 and ln_2 of w_r_khlstj; for those, this is the
// place where their presence is checked.
const std::vector<DesignedOrder> designed_orders{
    {"w_hygl_cz_new", "tab_1", {"tabpage_1", "tabpage_2"}},
    {"w_hygl_cz_new", "tabpage_1", {"cb_2", "cb_1", "dw_2"}},
    {"w_hygl_cz_new", "tabpage_2", {"dw_3"}},
    {"w_hygl_cz", "tabpage_1", {"cb_2", "cb_1", "dw_2"}},
    {"w_hygl_kk", "tab_1", {"tabpage_1", "tabpage_2", "tabpage_3", "tabpage_4", "tabpage_5", "tabpage_6"}},
    {"w_hyxxtx", "", {"cb_4", "cb_3", "cb_2", "cb_1", "cb_5", "tab_1"}},
    {"w_hyxxtx", "tab_1", {"tabpage_1", "tabpage_2", "tabpage_3", "tabpage_5"}},
    {"w_hygl_ksxc", "", {"cb_8", "cb_2", "cb_1", "cbx_1", "ddlb_1", "st_1", "tab_1", "gb_1"}},
    {"w_hygl_ksxc", "tab_1", {"tabpage_1", "tabpage_2", "tabpage_3", "tabpage_4"}},
    {"w_repair_search_repai_xiangmu_list", "", {"st_3",   "st_4",   "st_5",   "st_6",   "st_7",   "st_8",
                                                "st_9",   "ddlb_1", "ddlb_2", "ddlb_3", "ddlb_4", "ddlb_5",
                                                "ddlb_6", "ddlb_7", "sle_1",  "st_10",  "st_11",  "ddlb_8",
                                                "ddlb_9", "st_12",  "gb_1"}},
    {"w_repair_search_car_chepai_add_search",
     "",
     {"dw_1", "st_3", "sle_cp", "st_4", "sle_cx", "st_5", "sle_cz", "cb_2", "st_6"}},
    {"w_repair_client_lost_serach_report", "", {"st_3", "em_1", "em_2", "ln_1", "ln_2"}},
    {"w_r_khlstj", "", {"st_3", "em_1", "em_2", "ln_1", "ln_2"}},
    {"w_repair_search_clieck_add_search", "", {"ln_1", "ln_2", "st_3", "ddlb_1", "st_4"}},
    {"w_repair_search_repair_mouth_report", "", {"st_3", "ln_1", "ln_2"}},
    {"w_repair_search_repair_jieche_psn_search", "", {"st_3", "sle_1", "st_4", "ln_1", "ln_2"}},
    {"w_hygl_hyxx", "tab_1", {"tabpage_1", "tabpage_2", "tabpage_3"}},
    {"w_hygl_ksxc", "tabpage_1", {"cb_6", "cb_5", "cb_4", "cb_3"}},
    {"w_hygl_ksxc", "tabpage_2", {"dw_1", "sle_2", "sle_1", "st_3", "st_2", "cb_7"}},
    {"w_hygl_report", "", {"st_3", "st_4", "sle_1", "sle_2", "ddlb_1"}},
    {"w_repair_search_repair_xxdd_search", "", {"st_3", "st_4", "sle_1", "sle_2", "gb_1"}},
    {"w_repair_search_repair_cgdd_search", "", {"st_3", "st_4", "sle_1", "sle_2", "gb_1", "ddlb_1"}},
    {"w_repair_search_repair_lingliao_search",
     "",
     {"ln_1", "ln_2", "st_3", "st_4", "st_5", "st_6", "sle_1", "sle_2", "sle_3", "sle_4", "ddlb_1"}},
    {"w_repair_car_gongzi_report", "", {"ddlb_1", "st_3"}},
};

/// Windows whose table above lists their own controls in the order of their creation, and why the desk makes
/// them in another order where it does.
struct CreationOrder {
    // The order itself is not repeated here: order_of_rows derives it from the designed rows. In a
    // window named here, a new row therefore has to be put where the control is created, not
    // simply at the end of its block.
    std::string_view window;
    // Works in both directions. When empty, the desk's order must equal the order of the rows;
    // when it holds a reason, the order must differ. So a reason that has outlived the difference
    // makes the test fail and has to be removed.
    std::string_view kept_because;
};

// Every reason is empty at present, so in all these windows the order of the rows is binding.
// Moving a row within its block, even for neatness, breaks the test, as does a row whose control
// is made at another point. To exempt a window, give it a reason or take it off this list.
constexpr CreationOrder listed_in_creation_order[] = {
    {"w_hygl_kk", ""},
    {"w_hygl_fk", ""},
    {"w_repair_check_jsd_fukuan_hycz", ""},
    {"w_repair_check_fukuan_hycz", ""},
    {"w_car_cw_ysjsd_customer_vip_public", ""},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", ""},
    {"w_car_cw_ysjsd_customer_vip_fk", ""},
    {"w_jh_order", ""},
    {"w_jh_order2", ""},
    {"w_set_dwcolumn", ""},
    {"w_set_dwsort", ""},
    {"w_choosedate", ""},
    {"w_dw_export", ""},
    {"w_b_hyk_tx_setup", ""},
    {"w_repair_car_yuyue", ""},
    {"w_hygl_find", ""},
    {"w_hygl_hkh", ""},
    {"w_hygl_find_cz", ""},
    {"w_hygl_hyxx", ""},
    {"w_repair_search_repair_gongyi_search", ""},
    {"w_repair_search_weixiu_fb_search", ""},
    {"w_dw_filter", ""},
    {"w_set_dwfilter", ""},
    {"w_value_filter", ""},
    {"w_report_code_select", ""},
    {"w_dw_find", ""},
    {"w_dw_replace", ""},
    {"w_dw_statistic", ""},
    {"w_n_dwr_service_progress", ""},
    {"w_hykh_find", ""},
    {"w_test", ""},
};

/// The order that the table's rows give to the window's own controls.
DesignedOrder order_of_rows(std::string_view window) {
    // The empty container makes held_in_order look at the window itself, so the result can be used
    // like a row of designed_orders.
    DesignedOrder order{window, "", {}};
    // Goes through the whole table, so the rows of a window need not stand in one block; their
    // relative order is what counts.
    for (const DesignedControl& designed : designed_controls) {
        // Rows with a parent are left out, because they belong to the order of another container.
        // For w_hygl_hyxx the result is st_2, cb_3, cb_2, cb_1, sle_1, st_1, tab_1; the rows of
        // dw_1 to dw_3, which stand on pages, add nothing.
        if (designed.window == window && designed.parent.empty()) order.controls.push_back(designed.control);
    }
    // Empty if no row names the window. Such an order would equal the empty list that
    // held_in_order finds for it, so a misspelt window has to be noticed elsewhere.
    return order;
}

/// Those of the container's controls that the order names, in the container's order.
std::vector<std::string_view> held_in_order(const Window& window, const DesignedOrder& order) {
    // The cast gives null both when find_control finds nothing and when the control it finds is
    // not a container, so the two cases need no separate treatment.
    const Container* container = order.container.empty()
                                     ? &window
                                     : dynamic_cast<const Container*>(window.find_control(order.container));
    // The result holds views of the controls' names, not copies. It is meant to be used while the
    // window is open, which is why the callers compare it inside the callback.
    std::vector<std::string_view> names;
    // An absent container is answered with an empty list instead of a failure of its own. The
    // caller expects a list with names in it, so the comparison reports it together with the
    // window and the container.
    if (!container) return names;
    // Walks the container and not the wanted list: the result must show the order that the
    // container really has. The other way round, the names would come out in the expected order
    // whatever the window did.
    for (const Control* control : container->controls()) {
        // Filters by name only. With the order cb_2, cb_1, dw_2, a container holding cb_2, st_9,
        // cb_1, dw_2 yields just the three, while one without cb_1 yields cb_2, dw_2 and fails by
        // its length. A name held twice appears twice and fails too.
        if (std::ranges::count(order.controls, control->name()) > 0) names.push_back(control->name());
    }
    // May be shorter than the wanted list, and the caller has to compare lengths as well as
    // elements; ElementsAreArray and the comparison of vectors both do.
    return names;
}

/// The caption of a control that shows one; null for the others.
std::optional<std::string> caption_of(const Control& control) {
    // Starts as null, and stays null for a control of none of the classes asked below. That is how
    // a grid or an entry field comes to have no caption.
    Text text = null;
    // Each class is asked separately, since text() is called on the concrete class and not on
    // Control. A new kind of control with a caption needs a line here; until then a row that gives
    // its caption fails with "no caption".
    if (const auto* label = dynamic_cast<const Label*>(&control)) text = label->text();
    // The tests are not exclusive: if a class were both of two of these kinds, the later line
    // would win.
    if (const auto* button = dynamic_cast<const Button*>(&control)) text = button->text();
    if (const auto* choice = dynamic_cast<const Choice*>(&control)) text = choice->text();
    if (const auto* group = dynamic_cast<const GroupBox*>(&control)) text = group->text();
    if (const auto* page = dynamic_cast<const TabPage*>(&control)) text = page->text();
    // Null and empty are kept apart. A null text becomes nullopt, which differences reports as "no
    // caption", while an empty text is returned as "" and matches a row whose caption is "".
    if (text.is_null()) return std::nullopt;
    return text.str();
}

// Names the direct parent only. For a grid on a page this is the page, for the page its tab
// control, and for a control of a user object the user object, which is the name that the rows of
// uo_hprogressbar give.
std::string parent_name(const Control& control) {
    // The cast is made on the address of the parent, so that a parent which is not a control gives
    // null; a cast to a reference would throw instead.
    if (const auto* inner = dynamic_cast<const Control*>(&control.parent())) return inner->name();
    // Reached when the parent is no control, as the window is none; this must stay the same ""
    // that the rows use for the window.
    return "";
}

/// What differs from the design, or from the place that the desk keeps.
std::string differences(const Control& control, const DesignedControl& designed, const KeptPlace* kept) {
    // Every difference is added here and nothing returns early, so one run shows all that is wrong
    // with a control. Each entry ends in "; ", and the text stays empty when control and row
    // agree, which is what the tests compare it with.
    std::string found;
    // The place as the control has it in the open window, after the window's opening has run. That
    // is why a stretched list such as dw_1 of w_repair_car_yuyue needs a kept place.
    const Rect at = control.bounds();
    // Takes the actual number first, then the design's, then the desk's. Tab order passes `_` as
    // the desk's number, since it has no exceptions.
    const auto compare = [&](const char* what, int actual, int design, int desk) {
        // The desk's number goes first where there is one. For rb_down of w_dw_find the design
        // says x 805 and the desk 807, so 807 is expected, and a button left at 805 is reported as
        // "x 805 instead of 807; ".
        const int expected = desk != _ ? desk : design;
        // If neither the desk nor the design gives a number, expected is still `_` and nothing is
        // compared. It follows that -1 cannot be used as a real coordinate in the tables.
        if (expected != _ && actual != expected)
            found += std::string{what} + " " + std::to_string(actual) + " instead of " +
                     std::to_string(expected) + "; ";
    };
    // Spares only the place and the size of a window laid out anew. The checks after that block
    // still run, so a control of w_choosedate must keep its design's tab order, parent, caption
    // and state. The pointer is tested first because most controls have no kept place.
    const bool anew = kept && kept->control == "*";
    // The toolkit's tab control places its pages.
    if (!anew && !dynamic_cast<const TabPage*>(&control)) {
        // Without a kept place the desk's number is passed as `_`, which lets the design's number
        // decide. The same happens for a number that the kept row leaves open.
        compare("x", at.x, designed.x, kept ? kept->x : _);
        // A kept y of 0 counts as a number, unlike `_`: dw_button of
        // w_jsd_repair_shoukuan_total_list is designed at 8 and expected at 0.
        compare("y", at.y, designed.y, kept ? kept->y : _);
        // Width is compared exactly for every class that gets here, drop-down lists included; only
        // their height is treated differently.
        compare("width", at.width, designed.width, kept ? kept->width : _);
        // A drop-down list's design counts its open list in; the closed box is as high as a line.
        if (!dynamic_cast<const DropDownList*>(&control) || at.height > designed.height)
            compare("height", at.height, designed.height, kept ? kept->height : _);
    }
    // A group box takes no focus, whatever its design's tab order.
    if (!dynamic_cast<const GroupBox*>(&control))
        compare("tab order", control.tab_order(), designed.tab_order, _);
    // Not covered by any exception: a control that the desk moved into another container fails
    // even in a window laid out anew. In the message an empty name on either side stands for the
    // window.
    if (designed.parent != parent_name(control))
        found += "in " + parent_name(control) + " instead of " + std::string{designed.parent} + "; ";
    // Tests the pointer, not the text, so that "" goes on to the comparison and demands an empty
    // caption.
    if (designed.caption) {
        // Compared as it stands, with its &, its blanks and its line breaks. "确定(&O)" and "确定[&O]"
        // are different captions here, and st_9 of w_dw_statistic has to contain the same \r\n.
        const std::optional<std::string> caption = caption_of(control);
        if (!caption) {
            // Covers a class that caption_of does not know as well as a caption that is null, so
            // either may be behind this message.
            found += "no caption; ";
        } else if (*caption != designed.caption) {
            // The quotes make leading, trailing and repeated blanks visible, by which some of
            // these captions differ.
            found += "caption \"" + *caption + "\" instead of \"" + designed.caption + "\"; ";
        }
    }
    // Inside this lambda kept is the row of kept_states and hides the function's parameter of the
    // same name, which is a kept place. States have their own table, so a control may depart from
    // its design in place, in state or in both.
    const auto kept_state = std::ranges::find_if(kept_states, [&](const KeptState& kept) {
        return kept.window == designed.window && kept.control == designed.control;
    });
    // The desk's state is used instead of the design's, never mixed with it. st_3 of w_r_khlstj is
    // designed greyed, 2, but 3 is expected, so it must be both invisible and disabled.
    const int initially = kept_state != std::end(kept_states) ? kept_state->initially : designed.initially;
    // Has to come before the flags are looked at. In -1 every bit is set, so without this test a
    // row that gives no state would be read as hidden, greyed and checked at once.
    if (initially != _) {
        // Speaks of true and false rather than of the flags, because two of the flags say the
        // opposite of the property: hidden stands for visible false, greyed for enabled false.
        const auto state = [&](const char* what, bool actual, bool design) {
            if (actual != design)
                found += std::string{what} + " " + (actual ? "true" : "false") + " instead of " +
                         (design ? "true" : "false") + "; ";
        };
        // A clear bit is a demand too. With plain, which is 0, the control must be visible; with
        // hidden | greyed, 3 & 1 is not 0, so it must be invisible.
        state("visible", control.is_visible(), (initially & hidden) == 0);
        // Checked independently of visibility, so a control that is hidden but not greyed must
        // still be enabled.
        state("enabled", control.is_enabled(), (initially & greyed) == 0);
        // The class is asked first because Choice is what has is_checked. On a control of another
        // class the checked flag has no effect. For a choice without the flag the box must be
        // unchecked: rb_2 of w_dw_find, hidden | checked, must be ticked although it is invisible,
        // and rb_1, hidden, must not be.
        if (const auto* choice = dynamic_cast<const Choice*>(&control))
            state("checked", choice->is_checked(), (initially & checked) != 0);
    }
    // Does not name the control; the caller adds window and control to its message.
    return found;
}

// Finds the exception for one control. The pointer leads into a table that lasts for the whole
// run, so it can be passed on without thought for its lifetime.
const KeptPlace* kept_place(std::string_view window, std::string_view control) {
    for (const KeptPlace& kept : kept_places) {
        // The window has to match in both cases, so a "*" reaches no further than its own window.
        // Rows are tried from the top; in w_choosedate, for instance, uob_pyear and st_title both
        // get the same "*" row, which then switches off their place and size.
        if (kept.window == window && (kept.control == control || kept.control == "*")) return &kept;
    }
    // Null is the usual answer and means that the design's numbers hold.
    return nullptr;
}

// Opens each designed window once and makes three kinds of check while it is open: each row
// against its control, the orders given for single containers, and the creation order taken from
// the rows. They belong in the callback because they read the live controls of the window.
TEST(DesignedControls, EveryControlStandsWhereItsWindowsDesignPutsIt) {
    const support::SampleWindows samples{support::SampleWindows::Messages::answer_ok};
    // Grouping the rows first saves opening a window again for every row. The map visits the
    // windows by name, but the rows of one window keep the order they have in the table. It stores
    // pointers to rows, which stay valid because the table is static.
    std::map<std::string_view, std::vector<const DesignedControl*>> by_window;
    for (const DesignedControl& designed : designed_controls) {
        // The rows of uo_hprogressbar describe a user object, which has to be made inside a
        // window; AUserObjectsControlsStandWhereItsDesignPutsThem does that.
        if (!designed.window.starts_with("uo_")) by_window[designed.window].push_back(&designed);
    }

    // The lambda below captures name and controls, which are structured bindings; C++20 allows
    // that, and earlier standards do not.
    for (const auto& [name, controls] : by_window) {
        // The result is kept and checked after the callback. Were it ignored, a window that could
        // not be shown would make no comparison and the test would pass without having looked at
        // it.
        const bool shown = samples.show(name, [&](Window& window) {
            for (const DesignedControl* designed : controls) {
                // Asked of the window for every row, whatever its parent. Whether the control
                // found stands in the right container is judged afterwards, by differences.
                const Control* control = window.find_control(designed->control);
                // A missing control must be dealt with here, since differences takes a reference
                // and cannot be given null.
                if (!control) {
                    // Does not end the callback, as an ASSERT would. The remaining rows of the
                    // window and its orders are still checked, so one run lists everything that is
                    // missing.
                    ADD_FAILURE() << name << " has no " << designed->control;
                    continue;
                }
                // Compared with "" rather than tested for emptiness, so that a failure prints the
                // differences themselves.
                EXPECT_EQ(differences(*control, *designed, kept_place(name, designed->control)), "")
                    << name << "." << designed->control;
            }
            // Searched for every window anew; the table is small, and a window may have none, one
            // or several rows in it.
            for (const DesignedOrder& order : designed_orders) {
                if (order.window != name) continue;
                // Asks for the same names in the same order and the same number. Two pages swapped
                // in tab_1 of w_hygl_kk would fail, and so would a page that is missing, because
                // held_in_order then returns five names instead of six.
                EXPECT_THAT(held_in_order(window, order), testing::ElementsAreArray(order.controls))
                    << name << "." << order.container;
            }
            // Comes in addition to the orders above, and a window may be in both tables: w_hygl_kk
            // has its pages checked there and its own controls here.
            for (const CreationOrder& listed : listed_in_creation_order) {
                if (listed.window != name) continue;
                // Built from the rows with an empty parent, so the controls on tab pages are not
                // part of this comparison.
                const DesignedOrder order = order_of_rows(name);
                // Compares two truths: whether the orders agree and whether no reason is given.
                // Agreement without a reason passes, and so does a difference with one. A
                // difference without a reason fails, and so does agreement with one. On failure
                // the message therefore shows only true and false with the window's name, not the
                // two lists.
                EXPECT_EQ(held_in_order(window, order) == order.controls, listed.kept_because.empty())
                    << name;
            }
        });
        // Outside the callback, so that it is evaluated even if the callback was not run.
        EXPECT_TRUE(shown) << name;
    }
}

/// The pairs of a container's visible controls that lie over one another. A group box frames them.
std::string overlaps(const Container& container) {
    // Gathers the pairs as text, like differences, so that the caller can compare with "" and a
    // failure names each pair.
    std::string found;
    // Holds the controls that take part in the comparison. It is filled completely first, because
    // each control has to be compared with those that come after it.
    std::vector<const Control*> shown;
    // Takes all controls the container holds, whether they have a row in the tables or not. So a
    // control that was added to a window without a row can still make this check fail.
    for (const Control* control : container.controls()) {
        // Pages lie on one another, and a line is drawn across what it divides.
        if (control->is_visible() && !dynamic_cast<const GroupBox*>(control) &&
            !dynamic_cast<const TabPage*>(control) && !dynamic_cast<const Line*>(control))
            shown.push_back(control);
    }
    // Gives the edges in the order left, top, right, bottom, which the comparison below uses as
    // indices 0 to 3. Pixels are used because they are what is seen: 4000 units across are 880
    // pixels, so one unit is about a fifth of a pixel, and boxes that overlap by so little can end
    // on the same pixel.
    const auto on_screen = [](const Control& control) {
        const Rect at = control.bounds();
        // The far edges are converted as x + width and y + height, not by converting the size and
        // adding it. In this way two boxes that share an edge in units, one ending where the other
        // begins, get the same pixel for it and do not seem to overlap through rounding.
        return std::array{units_to_pixels(at.x, Axis::x), units_to_pixels(at.y, Axis::y),
                          units_to_pixels(at.x + at.width, Axis::x),
                          units_to_pixels(at.y + at.height, Axis::y)};
    };
    // With an empty or a single-element list no pair is formed. The bound is size() and not size()
    // - 1, which would wrap round to a huge number for an empty list.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Starting after i visits each pair once and never compares a control with itself, which
        // would always count as an overlap.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const auto a = on_screen(*shown[i]);
            const auto b = on_screen(*shown[j]);
            // Both axes must overlap, and the comparisons are strict, so touching is allowed.
            // Boxes from 0 to 10 and from 10 to 20 pass, because 10 < 10 is false; from 0 to 11
            // and from 10 to 20 they are reported if their heights meet as well. Boxes side by
            // side at the same height pass by the first two tests alone.
            if (a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])
                found += shown[i]->name() + " and " + shown[j]->name() + "; ";
        }
    }
    // A hidden container is not entered, because only visible controls got into the list. What an
    // inner container holds is compared among itself and not with the controls outside it.
    for (const Control* control : shown) {
        if (const auto* inner = dynamic_cast<const Container*>(control)) found += overlaps(*inner);
    }
    // The inner containers' pairs are appended after those of this container, without saying where
    // they were found; the names of the controls have to suffice for that.
    return found;
}

// Works on the real places of the controls and not on the tables' numbers. It therefore also
// covers windows whose rows leave every number open, such as w_hygl_find, and it shows when a kept
// place that makes room for one control pushes it over another.
TEST(DesignedControls, NoControlOfADesignedWindowLiesOverAnother) {
    const support::SampleWindows samples{support::SampleWindows::Messages::answer_ok};
    // A set, because a window has many rows and needs opening only once here. The rows serve just
    // as a list of window names in this test.
    std::set<std::string_view> windows;
    for (const DesignedControl& designed : designed_controls) {
        if (!designed.window.starts_with("uo_")) windows.insert(designed.window);
    }
    // Each number field stands in the blank that its caption "提前  天提醒" leaves for it.
    windows.erase("w_b_hyk_tx_setup");
    // The card use's password and its three buttons stand in the tab control's strip, beside the page tabs.
    windows.erase("w_hygl_hyxx");
    // Each window is opened anew, and an overlap in one does not keep the others from being
    // checked.
    for (const std::string_view name : windows) {
        // The outer check is for the window having been shown, the inner one for its overlaps.
        // Without the outer one, a window that was not shown would count as having none.
        EXPECT_TRUE(samples.show(name, [&](Window& window) { EXPECT_EQ(overlaps(window), "") << name; }))
            << name;
    }
}

// Holds the rows of uo_hprogressbar to the same comparison as those of the windows. It also asks
// for more than the window test does: the rows must be complete, since the object may hold no
// control that is not listed.
TEST(DesignedControls, AUserObjectsControlsStandWhereItsDesignPutsThem) {
    const support::SampleWindows samples{support::SampleWindows::Messages::answer_ok};
    // w_test only provides an open window to make the object in; none of its own controls are
    // looked at.
    EXPECT_TRUE(samples.show("w_test", [&](Window& window) {
        // The reference is held until the end of the callback, since all that follows reads the
        // object through it.
        const Ref<UserObject> bar = window.open_user_object("uo_hprogressbar", {}, 0, 0);
        // Must stop the callback on failure, because the object is dereferenced from here on.
        ASSERT_TRUE(bar);
        for (const DesignedControl& designed : designed_controls) {
            if (designed.window != "uo_hprogressbar") continue;
            // Asked of the object and not of w_test, so that the names are looked for among the
            // object's own controls.
            const Control* control = bar->find_control(designed.control);
            // An ASSERT leaves the callback at the first missing control, and the check of the
            // order below is then not reached. The window test goes on in this case instead.
            ASSERT_NE(control, nullptr) << designed.control;
            // No kept place is passed, so places and sizes must be exactly those of the design
            // where it gives them. The width of st_positionbar is given as `_` and is not
            // compared. Every row's parent is the object's own name, which parent_name returns for
            // its direct controls.
            EXPECT_EQ(differences(*control, designed, nullptr), "") << designed.control;
        }
        // Its texts are listed in the order in which it makes them.
        std::vector<std::string_view> rows;
        // Collects the names without regard to their parent, unlike order_of_rows, which takes
        // only rows with an empty one and would find nothing here.
        for (const DesignedControl& designed : designed_controls) {
            if (designed.window == "uo_hprogressbar") rows.push_back(designed.control);
        }
        std::vector<std::string_view> made;
        // Takes every control the object holds, without the filter of held_in_order. An extra
        // control therefore fails the comparison by its mere presence, where in a window it would
        // be passed over.
        for (const Control* control : bar->controls()) made.push_back(control->name());
        // The seven names have to come in the order of the rows: st_position, st_positionbar,
        // st_maxbar, st_info, then st_1 to st_3. A row moved within that block breaks this check
        // even if all its numbers are right.
        EXPECT_THAT(made, testing::ElementsAreArray(rows));
    }));
}

// Covers what the tables say only in part: w_b_hyk_tx_setup has rows for tab_1 and its page, but
// no row can state that there is just one page, and w_hykh_find has no row for a tab control at
// all.
TEST(DesignedControls, TheResponseAncestorBringsAHiddenTabControlOfOnePage) {
    const support::SampleWindows samples{support::SampleWindows::Messages::answer_ok};
    // Both are windows that the other tests open as well; another window with the same ancestor
    // can be added to this list.
    for (const char* name : {"w_b_hyk_tx_setup", "w_hykh_find"}) {
        EXPECT_TRUE(samples.show(name, [&](Window& window) {
            // The cast gives null when there is no tab_1 and also when a control of that name is
            // not a Tab, so the next check covers both.
            const auto* tab = dynamic_cast<const Tab*>(window.find_control("tab_1"));
            // Ends the callback for this window if it fails, before the pointer is used; the loop
            // then goes on with the next window.
            ASSERT_NE(tab, nullptr) << name;
            // Not fatal, so that the number of pages is still checked when the control turns out
            // to be visible.
            EXPECT_FALSE(tab->is_visible()) << name;
            // Has to be an ASSERT: front() of an empty list is undefined, so the name may be asked
            // only after the size is known to be 1. The U keeps the comparison between unsigned
            // numbers.
            ASSERT_EQ(tab->controls().size(), 1U) << name;
            EXPECT_EQ(tab->controls().front()->name(), "tabpage_1") << name;
        })) << name;
    }
}

// Guards the table of exceptions against ageing. An exception that now equals the design, names a
// control that has no row, or gives no reason fails here. It works on the tables alone and opens
// no window.
TEST(DesignedControls, EachKeptPlaceDiffersFromTheDesignAndSaysWhy) {
    for (const KeptPlace& kept : kept_places) {
        // Also applies to the "*" rows, so it has to stand before they are passed over.
        EXPECT_FALSE(kept.reason.empty()) << kept.window << "." << kept.control;
        // A "*" row gives no numbers and matches no control's name, so the search below would find
        // nothing and end the test.
        if (kept.control == "*") continue;
        // Uses window and control together, as the comparison with the windows does. A kept row
        // that matches nothing here would have no effect there either, because kept_place is only
        // asked for names from the designed rows.
        const auto designed = std::ranges::find_if(designed_controls, [&](const DesignedControl& control) {
            return control.window == kept.window && control.control == kept.control;
        });
        // Fatal, because the iterator is dereferenced below. In the body of the test itself it
        // ends the whole loop, so rows after a misspelt one are not checked until that one is put
        // right.
        ASSERT_NE(designed, std::end(designed_controls)) << kept.window << "." << kept.control;
        // One differing number is enough, and numbers left open with `_` are no difference. dw_col
        // of w_set_dwcolumn passes by its y, 60 against 48, and by its height. A row that repeats
        // one number of the design passes as long as another differs.
        const bool differs = (kept.x != _ && kept.x != designed->x) ||
                             (kept.y != _ && kept.y != designed->y) ||
                             (kept.width != _ && kept.width != designed->width) ||
                             (kept.height != _ && kept.height != designed->height);
        // Fails for a row that would change nothing, for instance after the design's numbers in
        // the table were brought to the desk's; such a row can be deleted.
        EXPECT_TRUE(differs) << kept.window << "." << kept.control;
    }
}

// Does for the kept states what the test before it does for the kept places. There is no "*" to
// pass over here, so every row must have its designed row.
TEST(DesignedControls, EachKeptStateDiffersFromTheDesignAndSaysWhy) {
    for (const KeptState& kept : kept_states) {
        EXPECT_FALSE(kept.reason.empty()) << kept.window << "." << kept.control;
        // Looks for the designed row from which the state departs; the window test goes the other
        // way, from the designed row to the kept state.
        const auto designed = std::ranges::find_if(designed_controls, [&](const DesignedControl& control) {
            return control.window == kept.window && control.control == kept.control;
        });
        // Stops the test before the end iterator could be dereferenced, when no designed row has
        // this window and control.
        ASSERT_NE(designed, std::end(designed_controls)) << kept.window << "." << kept.control;
        // Compares the whole state and not single flags: 3 against 2 differs, though both contain
        // greyed. A designed row that leaves its state open holds `_`, which differs from any real
        // state, so such a pair passes too.
        EXPECT_NE(designed->initially, kept.initially) << kept.window << "." << kept.control;
    }
}

}  // namespace
