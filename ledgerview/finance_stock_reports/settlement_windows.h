#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// What tells the settlement receipts ledger from its detail list.
struct SettlementListDesign {
    rt::Text title;
    std::string_view definition;
    /// The detail list sorts, finds and filters on its grid, and shows every row again after each query.
    bool detailed = false;
    /// Where the days and the query button stand.
    DateRow dates;
    rt::Rect query_button;
};

/// The settled orders of a range of order days, from the last week at open. A double click hands the row's
/// settlement to the main window.
class SettlementListWindow : public ReportWindow {
public:
    explicit SettlementListWindow(const SettlementListDesign& design);

private:
    void first_week();
    void read_again();
    void hand_over_settlement(int row);

    // clang-format off
    host::u_dw dw_1{*this, "dw_1", {.data_object = "dw_repair_search_dangan_list_print", .at = {1870, 108, 494, 360},
                                    .tab_order = 30, .visible = false}};
    // clang-format on
};

}  // namespace ledgerview
