/*
 * Keeps a card's totals in hykjfb in step with the records that move them. The two constants hold
 * the column names and SQL in which credits and redemptions differ, so the functions run the same
 * steps for both. Values are bound in the order in which the parameter names first appear, so
 * move_totals must name :points before :card.
 */
#include "cardhall/card_register/points.h"

#include "cardhall/shared/card_number.h"

namespace cardhall {

using namespace rt;

// A credit of 30 raises hykjfb_zjf, hykjfb_kyjf and hykjfb_syjf by 30 each; a null total counts as
// 0.
const PointsRecords points_credits{
    .definition = "d_hy_hykjfxfjlb",
    .date_column = "hykxfjfjlb_date",
    .item_column = "hykxfjfjlb_jfxm",
    .points_column = "hykxfjfjlb_jf",
    .code_column = "hykxfjfjlb_bm",
    .item_by_name = "select HYKJFXMB_BM, HYKJFXMB_JF from HYKJFXMB where HYKJFXMB_JFXM = :name",
    .move_totals =
        "update hykjfb set hykjfb_zjf = isnull(hykjfb_zjf, 0) + :points, "
        "hykjfb_kyjf = isnull(hykjfb_kyjf, 0) + :points, hykjfb_syjf = isnull(hykjfb_syjf, 0) + :points "
        "where hykb_kh = :card",
};

// Redeeming 30 from 100 available raises hykjfb_yyjf by 30 and leaves 70 in hykjfb_kyjf.
// hykjfb_zjf is not touched.
const PointsRecords gift_redemptions{
    .definition = "d_hy_hykjpdhjlb",
    .date_column = "hykjpdhjlb_rq",
    .item_column = "hykjpdhjlb_jpxm",
    .points_column = "hykjpdhjlb_dhjf",
    .code_column = nullptr,
    .item_by_name = "select HYKJPXMB_BM, HYKJPXMB_DHJF from HYKJPXMB where HYKJPXMB_JFXM = :name",
    .move_totals =
        "update hykjfb set hykjfb_yyjf = isnull(hykjfb_yyjf, 0) + :points, "
        "hykjfb_kyjf = isnull(hykjfb_kyjf, 0) - :points, hykjfb_syjf = isnull(hykjfb_syjf, 0) - :points "
        "where hykb_kh = :card",
};

void ensure_points_row(UnitOfWork& work, const Text& card) {
    if (work.select("select hykb_kh from hykjfb where hykb_kh = :card", card).found()) return;
    work.execute(
        "insert into hykjfb (hykb_kh, hykjfb_bm, hykjfb_zjf, hykjfb_yyjf, hykjfb_kyjf, hykjfb_syjf) "
        "values (:card, '00001', 0.00, 0.00, 0.00, 0.00)",
        card);
}

void fill_from_item(Transaction& database, const PointsRecords& kind, const Text& item,
                    const GridRow& record) {
    Text code;
    Decimal points;
    database.select(kind.item_by_name, item).into(code, points);
    // Written even when no item was found, so the code of an item chosen earlier does not linger.
    if (kind.code_column) record.set(kind.code_column, code);
    record.set(kind.points_column, points);
}

bool save_points(Transaction& database, const PointsRecords& kind, const Text& card, Grid& records) {
    // Summed before the update, while row states still tell new records from stored ones. New
    // records of 20 and 15 beside a stored one corrected from 10 to 50 give 35; empty points count
    // as 0.
    Decimal added;
    for (const GridRow& record : records.rows()) {
        if (records.row_status(record.number()) != RowStatus::added_modified) continue;
        added += record[kind.points_column].decimal().or_zero();
    }

    UnitOfWork work{database};
    require_current_number(work, card);
    (void)records.update(work);  // a refusal fails the work, which the commit reports
    // Without this row the update of the totals would match nothing and the points would be lost.
    ensure_points_row(work, card);
    work.execute(kind.move_totals, added, card);
    return work.commit();
}

}  // namespace cardhall
