#include <vector>

#include "bench/support/measure.h"
#include "host/shop.h"
#include "host_interface/grid/grid.h"
#include "platform/files/temporary_folder.h"

using namespace rt;

namespace {

constexpr int orders = 100'000;

/// A year of orders, one every five minutes, over a thousand plates, with every column of the archive filled.
void fill_year() {
    UnitOfWork work{sqlca()};
    work.execute(
        "insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cz, cx, jcr, xllb, djzt, jsfs, xszt, "
        "zje, "
        "ysje, sh, pgzt, llzt, jsd_id, lxr, lxdh, khdz, jclc) "
        "values ('WX100000000000', '2023-01-01 08:00', '京A00000', '车主0', '帕萨特', '王芳', '小修', "
        "'完工已结算', '挂账', 1, 368.50, 368.50, 1, 1, '已领料', 'JS100000000000', '张伟', '13800000000', "
        "'朝阳区望京西路18号', '56000')");
    for (int have = 1; have < orders; have *= 2) {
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
            have, orders);
    }
    bench::require(work.commit(), "filling the year: " + work.error_text().str());
}

/// Touches every value of every row, as a program that only reads would.
class CountingSink : public RowSink {
public:
    void columns(std::span<const std::string>) override {}
    void row(std::span<Value> values) override {
        ++rows;
        for (const Value& value : values) touched += !value.is_null();
    }

    int rows = 0;
    long touched = 0;
};

}  // namespace

int main() {
    host::load_application();
    const TemporaryFolder folder;
    host::open_shop(folder / "shop.db", host::NewShop::empty);
    fill_year();

    DataStore archive{"dw_repair_search_dangan_list"};
    archive.set_trans_object(sqlca());
    const Date start{2023, 1, 1};
    const Date end{2024, 1, 1};
    const auto query = [&] {
        bench::require(archive.retrieve(start, end, "%%", "%%") == orders, "the archive's query");
    };

    const std::string select = archive.describe("DataWindow.Table.Select").str();
    const std::vector<SqlArgument> arguments{
        {"dates", start}, {"datee", end}, {"as_ywcode", "%%"}, {"as_cp", "%%"}};
    const auto raw = [&] {
        CountingSink sink;
        sqlca().run(select, arguments, &sink);
        bench::require(sink.rows == orders, "the raw read");
    };

    const double raw_seconds = bench::cpu_seconds("raw read of the archive's select", raw);
    const double query_seconds = bench::cpu_seconds("archive query", query, [&] { archive.reset(); });
    bench::report("query_vs_raw", query_seconds / raw_seconds);
    sqlca().connect(nullptr);
}
