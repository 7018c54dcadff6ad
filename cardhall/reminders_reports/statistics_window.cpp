#include "cardhall/reminders_reports/statistics_window.h"

#include <algorithm>

#include "common/search_pattern.h"

namespace cardhall {
namespace {

using namespace rt;

/// One report of the drop-down, which is matched by its text.
struct CardReport {
    const char* item;
    std::string_view definition;
    /// The caption of `st_3`; null leaves it as it is.
    const char* first_caption;
    /// Without the plate's pattern, only the card's.
    bool card_pattern_only = false;
};

// clang-format off
constexpr CardReport card_reports[] = {
    {"会员卡消费项目统计报表",         "d_hy_hykckxf_total",  "车牌"},
    {"会员卡消费金额统计",             "d_hy_hykxfjlb_total", "车牌"},
    {"会员卡销售(业务员)提成统计报表", "d_hy_hykxscz_total",  "车牌"},
    {"会员换卡记录表",                 "d_hy_hkjlb_total",    "车牌"},
    {"会员积分报表",                   "d_hy_hykjf_total",    nullptr, true},
    {"会员卡充值金额统计报表",         "d_hy_hykczjlb_total", "业务员"},
};
// clang-format on

bool takes_card_pattern_only(std::string_view definition) {
    const auto* report = std::ranges::find(card_reports, definition, &CardReport::definition);
    return report != std::end(card_reports) && report->card_pattern_only;
}

}  // namespace

w_hygl_report::w_hygl_report() : w_report_class({.title = "会员卡统计报表"}, "d_hy_hykckxf_total") {
    cb_1.clicked.extend([this] { query(); });
    ddlb_1.selectionchanged.extend([this](int) { choose_report(); });
}

void w_hygl_report::query() {
    const auto [start, day_after_end] =
        common::whole_days(to_date(host::gf_getdate(uo_1)), to_date(host::gf_getdate(uo_2)));
    const Text card = common::containing(sle_2.text());
    // A failed read shows the database's words.
    if (takes_card_pattern_only(dw_report.data_object())) {
        (void)dw_report.retrieve(start, day_after_end, card);
    } else {
        (void)dw_report.retrieve(start, day_after_end, common::containing(sle_1.text()), card);
    }
}

void w_hygl_report::choose_report() {
    const Text chosen = ddlb_1.text();
    const auto* report =
        std::ranges::find_if(card_reports, [&](const CardReport& r) { return chosen == r.item; });
    if (report == std::end(card_reports)) return;

    if (report->first_caption) st_3.set_text(report->first_caption);
    dw_report.set_data_object(report->definition);
    dw_report.set_trans_object(sqlca());
    const auto [start, day_after_end] =
        common::whole_days(to_date(host::gf_getdate(uo_1)), to_date(host::gf_getdate(uo_2)));
    // The typed texts wait for the query button.
    if (report->card_pattern_only) {
        (void)dw_report.retrieve(start, day_after_end, "%");
    } else {
        (void)dw_report.retrieve(start, day_after_end, "%", "%");
    }
}

}  // namespace cardhall
