#include "host/gallery/samples.h"

#include <algorithm>

#include "host_interface/host/globals.h"
#include "host_interface/host/report_filter.h"
#include "host_interface/host/structures.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "platform/widgets/application.h"

namespace host {
namespace {

using namespace rt;

/// How a window is shown at work. One that is not listed is opened with nothing.
struct Sample {
    std::string_view window;
    Any parameter;
    /// For a window that opens empty: an event that loads it, and the answer of the dialog that this opens.
    /// "control.event" raises the event of a control, as a button's "cb_1.clicked".
    std::string_view event;
    Any dialog_answer;
    /// Sets what the window reads besides its parameter.
    void (*prepare)() = nullptr;
    /// For a window that is opened with something that has to be made first, such as another window's grid.
    std::function<Any()> make_parameter;
    /// What the operator does then, after the event.
    void (*then)(Window&) = nullptr;
};

/// The list of card types, opened on its sheet, for the dialogs that work on a grid control.
Any card_type_list() {
    open_window("w_basic_car_hy_hyfl_list_wh");
    Control* grid = open_windows().back()->find_control("dw_main");
    return grid ? Any{*grid} : Any{};
}

/// The card types again, as a report hands them to its filter.
Any card_type_columns() {
    Grid* grid = card_type_list().get_if<Grid>();
    if (!grid) return {};
    return rpt_s_column{{"hykflb_mc", "hykflb_bm"},
                        {"卡类型名称", "卡类型(编码)"},
                        {"", "select hykflb_bm, hykflb_mc from hykflb&hykflb_bm"},
                        {"N", "Y"},
                        *grid};
}

/// A grid of the demo shop's unpaid documents, for the windows that are handed a grid.
Ref<Grid> unpaid_documents() {
    static const std::shared_ptr<DataStore> documents = [] {
        auto store = std::make_shared<DataStore>("d_unpaid_document_list");
        store->set_trans_object(sqlca());
        if (store->retrieve("%") < 0) throw Fault("the demo shop's unpaid documents cannot be read");
        return store;
    }();
    return *documents;
}

void hand_over_phone_numbers() {
    is_电话号码 = "13800000105;13800000102;13800000101;";
    is_shoujicount = 4;
}

std::vector<Sample> samples() {
    const st_fk unpaid_order{"张伟", "WX0000102", 1280, "京A12345", "jsd", "KH0001"};
    std::vector<Sample> all{
        {"w_hygl_kk", {}, "ue_find", "8001"},
        {"w_hygl_report", {}, "cb_1.clicked"},
        {"w_hykh_find", {}, "cb_1.clicked"},
        {"w_hygl_hkh", "8001"},
        {"w_hygl_jf", "8001"},
        {"w_hygl_jp", "8001"},
        {"w_hygl_fk", "8002"},
        {"w_hygl_cz", "8002"},
        {"w_hygl_cz_new", {}, "ue_find", "CZ200101010004"},
        {"w_hygl_hyxx", "8002"},
        {"win_report_choose_ckdj", str_print{.dw_object = "dw_car_repair_cw_ysjsd_customer_print",
                                             .name = "客户结算单",
                                             .retrieve1 = "A200101020002"}},
        {"w_repair_check_jsd_fukuan_hycz", st_fk{"张伟", "8001", 500, "京A12345", "", "KH0001"}},
        {"w_repair_check_fukuan_hycz", st_fk{"张伟", "GM0000031", 300.40_dec, "京A12345", "", "KH0001"}},
        {"w_car_cw_ysjsd_customer_vip_public", unpaid_order},
        {"w_car_cw_ysjsd_customer_vip_shoukuan", unpaid_order},
        {"w_car_cw_ysjsd_customer_vip_fk", unpaid_order},
        {"win_report_bz", str_print{.name = "未付清的单据", .dw = unpaid_documents()}},
        {"win_report_retrieve",
         str_print{.dw_object = "d_jh_order_print", .name = "进货订单（新）", .retrieve1 = "20240312141002"}},
        {"w_printtool", str_printtool{.str_dw = unpaid_documents(),
                                      .str_title_1 = is_报表标题,
                                      .str_title_2 = "未付清的单据",
                                      .str_title_3 = "todaypage",
                                      .str_align_3 = 3}},
        {"w_report_graph", unpaid_documents()},
        {"w_sms_main_new", {}, {}, {}, hand_over_phone_numbers},
        {"w_query", str_query{.dw_object = "d_repair_customer_list"}},
        {"w_help_kucun", str_kccx{.gys_code = "G01", .ck_code = "总库", .sp_code = "A001"}},
        {"w_help_history", str_kccx{.gys_code = "G01", .ck_code = "总库", .sp_code = "A001", .history = 1}},
        {"w_basic_gongyingshang_info_list_add", "上海汽配批发"},
        {"w_repair_search_repai_xiangmu_list", {}, "cb_1.clicked"},
        {"w_repair_search_repair_gongyi_search", {}, "cb_1.clicked"},
        {"w_repair_search_repair_jieche_psn_search", {}, "cb_1.clicked"},
        {"w_repair_search_car_chepai_add_search", {}, "cb_2.clicked"},
        {"w_repair_car_baoxian_mingxi", {}, "cb_1.clicked"},
        {"w_repair_search_repair_mouth_report", {}, "cb_1.clicked"},
        {"w_repair_search_clieck_add_search", {}, "cb_1.clicked"},
        {"w_repair_search_car_nianshen_search", {}, "cb_1.clicked"},
        {"w_repair_client_lost_serach_report", {}, "cb_1.clicked"},
        {"w_r_khlstj", {}, "cb_1.clicked"},
        {"w_repair_search_repair_shouruliru_search", {}, "cb_1.clicked"},
        {"w_repair_search_repair_xxdd_search", {}, "cb_1.clicked"},
        {"w_repair_search_repair_cgdd_search", {}, "cb_1.clicked"},
        {"w_repair_search_repair_lingliao_search", {}, "cb_1.clicked"},
        {"w_repair_car_login_fukuan_report", {}, "cb_1.clicked"},
        {"w_repair_car_login_shoukuan_report", {}, "cb_1.clicked"},
        {"w_repair_car_kucun_sunyi", {}, "rb_1.clicked"},
        {"w_car_part_sanjian_caigou_order_report", {}, "rb_1.clicked"},
        {"w_repair_car_gongzi_report", {}, "cb_1.clicked"},
        {"w_repair_psn_gongzi_mingxi_report", {}, "cb_1.clicked"},
        {"w_repair_search_car_repair_gongzi_search", {}, "cb_1.clicked"},
        {"w_repair_car_yuyue", {}, "cb_1.clicked"},
        {"w_jh_order", "20240301093015"},
        {"w_jh_order2", "20240312141002"},
        {"w_choosedate", "2024-03-05"},
        {"w_filter", {}, "cb_3.clicked", {}, nullptr, card_type_columns},
        {"w_set_dwfilter", {}, "uo_add.clicked", {}, nullptr, card_type_list},
        {"w_report_code_select", "select hykflb_bm, hykflb_mc from hykflb&hykflb_bm"},
    };
    // The layout's columns, one of them chosen to be moved and another the current row.
    all.push_back({"w_dw_set", {}, "cb_1.clicked", {}, nullptr, card_type_list, [](Window& window) {
                       if (auto* list = dynamic_cast<GridControl*>(window.find_control("dw_1"))) {
                           list->select_row(2, true);
                           list->set_row(4);
                       }
                   }});
    for (const char* grid_dialog : {"w_set_dwcolumn", "w_set_dwsort", "w_dw_find", "w_dw_replace",
                                    "w_dw_statistic", "w_dw_filter", "w_value_filter", "w_dw_export"}) {
        all.push_back({grid_dialog, {}, {}, {}, nullptr, card_type_list});
    }
    return all;
}

Sample sample_of(std::string_view class_name) {
    const std::vector<Sample> all = samples();
    const auto found = std::ranges::find(all, class_name, &Sample::window);
    return found == all.end() ? Sample{class_name} : *found;
}

void fill(Window& window, const Sample& sample) {
    if (sample.event.empty()) return;
    const auto answering = observe_windows(
        [&](Window& dialog) { dialog.post([&] { dialog.close_with_return(sample.dialog_answer); }); });
    const std::size_t dot = sample.event.find('.');
    Object* target = &window;
    if (dot != std::string_view::npos) target = window.find_control(sample.event.substr(0, dot));
    if (target) target->trigger(sample.event.substr(dot == std::string_view::npos ? 0 : dot + 1));
    if (sample.then) sample.then(window);
}

}  // namespace

std::vector<std::string> sample_windows() {
    // Ancestors that only their descendants open.
    constexpr std::string_view ancestors[] = {"w_yw_class", "w_jh_class", "w_jh_class2"};
    std::vector<std::string> windows = registry().class_names<Window>();
    std::erase_if(windows, [&](const std::string& name) { return std::ranges::count(ancestors, name) > 0; });
    return windows;
}

bool show_sample(std::string_view class_name, const std::function<void(Window&)>& look) {
    const Sample sample = sample_of(class_name);
    if (sample.prepare) sample.prepare();
    bool seen = false;
    const auto observer = observe_windows([&](Window& window) {
        if (!same_name(window.class_name(), class_name)) return;
        window.post([&] {
            // Also after a fault: a response window would wait for ever.
            const std::shared_ptr<void> closer{nullptr, [](void*) { close_all_windows(); }};
            fill(window, sample);
            settle();
            look(window);
            seen = true;
        });
    });
    open_window(class_name, sample.make_parameter ? sample.make_parameter() : sample.parameter);
    settle();
    return seen;
}

}  // namespace host
