#include "host/gallery/samples.h"

#include <algorithm>

#include "host_interface/host/report_filter.h"
#include "host_interface/host/structures.h"
#include "host_interface/objects/registry.h"
#include "platform/widgets/application.h"

namespace host {
namespace {

using namespace rt;

/// How a window is shown at work. One that is not listed is opened with nothing.
struct Sample {
    std::string_view window;
    Any parameter;
    /// For a window that opens empty: an event that loads it, and the answer of the dialog that this opens.
    std::string_view event;
    Any dialog_answer;
    /// What the parameter refers to without holding it.
    Any referred;
};

/// The demo shop's repair customers, for the dialogs that work on any grid.
Any customer_grid() {
    const auto grid = std::make_shared<DataStore>("d_repair_customer_list");
    grid->set_trans_object(sqlca());
    grid->retrieve("%");
    return std::shared_ptr<Object>{grid};
}

std::vector<Sample> samples() {
    const Any customers = customer_grid();
    const rpt_s_column report_columns{{"cz", "mc"},
                                      {"车主", "车牌"},
                                      {"", "select mc, cz from BA_qxqp_repair_repaircustomer_info&mc"},
                                      {"N", "Y"},
                                      *customers.get_if<Grid>()};
    const st_fk unpaid_order{"张伟", "WX0000102", 1280, "京A12345", "jsd", "KH0001"};
    return {
        {"w_hygl_kk", {}, "ue_find", "8001"},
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
        {"w_dw_filter", customers},
        {"w_set_dwfilter", customers},
        {"w_value_filter", customers},
        {"w_filter", report_columns, {}, {}, customers},
        {"w_report_code_select", "select mc, cz from BA_qxqp_repair_repaircustomer_info&mc"},
    };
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
    window.trigger(sample.event);
}

}  // namespace

std::vector<std::string> sample_windows() {
    return registry().class_names<Window>();
}

bool show_sample(std::string_view class_name, const std::function<void(Window&)>& look) {
    const Sample sample = sample_of(class_name);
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
    open_window(class_name, sample.parameter);
    settle();
    return seen;
}

}  // namespace host
