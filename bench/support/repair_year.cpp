/*
 * Fills the order table by doubling: one complete row is inserted, then each statement copies the
 * rows so far under shifted numbers until `repair_orders` exist. The table must hold no other
 * orders, as the copying select reads those too.
 */
#include "bench/support/repair_year.h"

#include "bench/support/measure.h"
#include "host_interface/database/transaction.h"

namespace bench {

using namespace rt;

void fill_repair_year() {
    UnitOfWork work{sqlca()};
    work.execute(
        "insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cz, cx, jcr, xllb, djzt, jsfs, xszt, "
        "zje, "
        "ysje, sh, pgzt, llzt, jsd_id, lxr, lxdh, khdz, jclc) "
        "values ('WX100000000000', '2023-01-01 08:00', '京A00000', '车主0', '帕萨特', '王芳', '小修', "
        "'完工已结算', '挂账', 1, 368.50, 368.50, 1, 1, '已领料', 'JS100000000000', '张伟', '13800000000', "
        "'朝阳区望京西路18号', '56000')");
    // `have` is both the row count and the shift. It runs from 1 to 65536 in 17 passes, the last
    // of which copies only 34464 rows, as the where clause stops at 100000. Order 5 is copied from
    // 1, and 1 from 0, so its amount is 368.50 + 2 = 370.50.
    for (int have = 1; have < repair_orders; have *= 2) {
        work.execute(
            "insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cz, cx, jcr, xllb, djzt, jsfs, "
            "xszt, zje, "
            "ysje, sh, pgzt, llzt, jsd_id, lxr, lxdh, khdz, jclc) "
            "select 'WX' + cast(cast(right(yw_code, 12) as bigint) + :have as varchar(20)), "
            "dateadd(minute, 5 * :have, yw_date), "
            "'京A' + right(cast(cast(right(yw_code, 12) as bigint) + :have as varchar(20)), 3), "
            "cz, cx, jcr, xllb, djzt, jsfs, xszt, zje + 1, ysje + 1, sh, pgzt, llzt, jsd_id, lxr, lxdh, "
            "khdz, jclc "
            "from KWT_qxqp_wtd_repair_main where cast(right(yw_code, 12) as bigint) - 100000000000 + :have < "
            ":orders",
            have, repair_orders);
    }
    require(work.commit(), "filling the year: " + work.error_text().str());
}

}  // namespace bench
