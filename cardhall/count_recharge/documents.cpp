/*
 * Numbers, saves and deletes recharge documents. A save runs in one unit of work: it refuses a
 * document that is already posted, draws a fresh number, writes that into head and lines, stores
 * both grids and posts from the stored rows. Any failure along the way surfaces at the commit, so
 * grids, balances and receivable are stored together or not at all.
 */
#include "cardhall/count_recharge/documents.h"

#include <algorithm>

#include "cardhall/count_recharge/posting.h"
#include "cardhall/shared/card_number.h"
#include "host_interface/values/display_format.h"

namespace cardhall {

using namespace rt;

Text next_recharge_number(Transaction& database, Date day, const Text& operator_code) {
    constexpr std::int64_t last_serial = 9999;
    const Text prefix = "CZ" + format(day.is_null() ? today() : day, "yymmdd") + operator_code;

    // Stays 0 while neither table has a matching number, which makes the first serial 0001.
    std::int64_t highest = 0;
    for (const std::string table : {"kwt_mrqp_hykcz_main", "KWT_qxqp_repair_jiesuan_main"}) {
        // The length keeps out operator 070 when the operator is 07. What is left shares the prefix, so the
        // greatest number has the highest serial, and the index by number gives it from its end without
        // reading the others.
        const Result greatest = database.select("select top 1 yw_code from " + table +
                                                    " where yw_code between :first and :last"
                                                    " and len(yw_code) = len(:first)"
                                                    " and right(yw_code, 4) like '[0-9][0-9][0-9][0-9]'"
                                                    " order by yw_code desc",
                                                prefix + "0000", prefix + "9999");
        if (!greatest.ok()) return null;
        highest = std::max(highest, to_long(right(greatest.value().text(), 4)).or_zero());
    }
    // With 0041 the highest in one table and 0043 in the other, the new number ends in 0044. After
    // 9999 the answer is null, since a fifth digit would break the fixed length that the query
    // relies on.
    return highest < last_serial ? prefix + format(highest + 1, "0000") : null;
}

// Reads the original value, not the current one: if a failed save changed a stored number from
// 0003 to 0004 in the grid, this still gives 0003. Rows with an added status are not in the table
// yet and give null, as does a row out of range.
Text stored_recharge_number(const Grid& head, int row) {
    if (row < 1 || row > head.row_count()) return null;
    const RowStatus status = head.row_status(row);
    if (status == RowStatus::added || status == RowStatus::added_modified) return null;
    return head.original_item(row, "yw_code").text();
}

bool is_posted(Transaction& database, const Text& number) {
    return database
        .select("select top 1 xh from KWT_qxqp_repair_jiesuan_main where yw_code = :number", number)
        .found();
}

bool holds_posted_recharge(Transaction& database, const Grid& head) {
    for (int row = 1; row <= head.row_count(); ++row) {
        const Text number = stored_recharge_number(head, row);
        if (!number.is_null() && is_posted(database, number)) return true;
    }
    return false;
}

RechargeOutcome save_recharge(Transaction& database, Grid& head, Grid& lines, const Text& operator_code) {
    const GridRow document = head.current();
    const Text card = document["hykb_kh"].text();

    UnitOfWork work{database};
    // A failed read gives false here but has also failed `work`, so the save cannot end as posted.
    if (holds_posted_recharge(database, head)) return RechargeOutcome::posted_before;
    require_current_number(work, card);
    const Text number = next_recharge_number(database, document["cz_date"].date(), operator_code);
    if (number.is_null()) return RechargeOutcome::failed;

    // Posting looks up head and lines by card and number together, so both must be set on the rows
    // before the updates.
    document.set("yw_code", number);
    for (const GridRow& line : lines.rows()) {
        line.set("yw_code", number);
        line.set("hykb_kh", card);
    }
    // A refusal fails the work, which the commit reports.
    (void)head.update(work);
    (void)lines.update(work);
    // Has to follow both updates, because it reads the document back from the tables and not from
    // the grids.
    post_recharge(work, card, number);
    return work.commit() ? RechargeOutcome::posted : RechargeOutcome::failed;
}

// One unit of work keeps a head from being removed without its lines. The statements are not
// checked singly; a refusal shows at the commit, and its words are read afterwards.
std::optional<Text> delete_recharge(Transaction& database, const Text& number) {
    UnitOfWork work{database};
    work.execute("delete from kwt_mrqp_hykcz_main where yw_code = :number", number);
    work.execute("delete from kwt_mrqp_hykcz_detail where yw_code = :number", number);
    if (work.commit()) return std::nullopt;
    return work.error_text();
}

}  // namespace cardhall
