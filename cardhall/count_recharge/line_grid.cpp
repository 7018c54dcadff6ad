/*
 * Keeps a line's amount in step while its count or price is typed or its service chosen, and
 * copies the lines' total to the head on request.
 */
#include "cardhall/count_recharge/line_grid.h"

#include "cardhall/count_recharge/drafting.h"

namespace cardhall {

using namespace rt;

RechargeLineGrid::RechargeLineGrid(Container& parent, std::string_view name, const Options& options,
                                   Grid& head)
    : u_dw(parent, name, options), head_(head) {
    editchanged.extend([this](int, const Text& column, const Text& data) { follow_factor(column, data); });
    itemchanged.extend([this](int, const Text& column, const Text& data) {
        if (column == "xmmc") choose_service(sqlca(), current(), data);
        if (column == "dj") follow_factor(column, data);
    });
}

// The edited factor comes from `typed`, as the row may still hold its old value; the other comes
// from the row.
void RechargeLineGrid::follow_factor(const Text& column, const Text& typed) {
    const GridRow line = current();
    if (column == "kycs") line.set("ssje", line_amount(to_decimal(typed), line["dj"].decimal()));
    if (column == "dj") line.set("ssje", line_amount(line["kycs"].decimal(), to_decimal(typed)));
}

void RechargeLineGrid::total_into_head() {
    // Without lines there is no row to read `sum` from, so the total is 0.
    head_.current().set("zje", current() ? current()["sum"].decimal() : 0);
}

}  // namespace cardhall
