#include "ledgerview/repair_queries/plate_statistics_window.h"

#include "host_interface/host/globals.h"
#include "ledgerview/repair_queries/plate_orders.h"

namespace ledgerview {
namespace {

using namespace rt;

const Restriction orders_in_view{settled_orders_if_marked, JoinAt::before_grouping};

}  // namespace

w_repair_search_car_chepai_add_search::w_repair_search_car_chepai_add_search()
    : ReportWindow({.title = "维修车牌统计",
                    .grid_top = 450,
                    .definition = "dw_repair_search_car_chepai_search",
                    .start_caption = "开单日期从:",
                    .restriction = orders_in_view}) {
    cb_1.set_visible(false);
    open.extend([this] {
        restrict_current_select();
        post("ue_open");
        dw_report.share_data(dw_1);
    });
    ue_vtq.extend([this] { wf_dataobject(); });
    dw_report.constructor.extend([this] { set_up_grid_services(false); });
    cb_1.clicked.replace([this] { filter_plates(); });
    cb_2.clicked.extend([this] { count_plates(); });
}

void w_repair_search_car_chepai_add_search::count_plates() {
    query_range();
}

void w_repair_search_car_chepai_add_search::wf_dataobject() {
    const bool restricted = is_restricted(host::g_ry_code);
    DataStore plates{"r_wxda_baojing"};
    plates.set_trans_object(sqlca());
    if (restricted) {
        const Text select = plates.describe("DataWindow.Table.Select");
        plates.set_property("DataWindow", "Table.Select",
                            with_condition(select, orders_in_view.condition, orders_in_view.at));
    }
    Text failure;
    plates.dberror.extend([&](const Text& error) { failure = error; });
    if (plates.retrieve() < 0) return dw_report.dberror(failure);

    dw_report.reset();
    for (GridRow source : plates.rows()) {
        std::optional<PlateOrder> order;
        try {
            order = latest_order_of(sqlca(), trim(source["cp"].text()), restricted);
        } catch (const DatabaseError& error) {
            return dw_report.dberror(error.what());
        }
        if (!order) continue;
        const GridRow row = dw_report.insert_row();
        row.set("cp", order->cp);
        row.set("cz", order->cz);
        row.set("compute_0003", order->cx);
        row.set("compute_0004", order->fdjhm);
        row.set("compute_0005", order->cjhm);
        row.set("compute_0006", order->yl);
        row.set("compute_0007", order->jclc);
        row.set("compute_0008", order->khdz);
        row.set("compute_0009", order->lxr);
        row.set("compute_0010", order->lxdh);
        row.set("compute_0011", order->yw_code);
    }
    set_toolbar(1, false);
    post("ue_open");
    dw_report.share_data(dw_1);
}

void w_repair_search_car_chepai_add_search::filter_plates() {
    // The retrieval has already applied the dates.
    refilter(plate_filter(sle_cp.text(), sle_cz.text(), sle_cx.text()));
}

}  // namespace ledgerview
