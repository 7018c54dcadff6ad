/*
 * Runs a stored procedure and a view of the shop database and compares what they return with
 * literal results. The procedure gets its part names first inside the SQL text, then as a bound
 * parameter. The view is read after one order with three items has been inserted, so its expected
 * rows follow from that insert alone.
 */
#include <gtest/gtest.h>

#include "host_interface/database/transaction.h"
#include "tests/support/shop_test.h"

namespace host {
namespace {

using namespace rt;
using ShopDatabase = support::ShopTest;

TEST_F(ShopDatabase, GivesThePinyinInitialsOfAPartName) {
    EXPECT_EQ(sqlca().select("exec GetPYCode @ChineseString = '机油滤清器', @py_type = 'pj'").value().text(),
              "JYLQQ");
    const std::pair<const char*, const char*> cases[] = {
        {"空气滤芯 K-100", "KQLX K-100"},
        {"", ""},
        {"'s", "'S"},
    };
    // The name is bound as :name, so the quote in 's needs no doubling and comes back in 'S.
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(
            sqlca().select("exec GetPYCode @ChineseString = :name, @py_type = 'pj'", name).value().text(),
            code)
            << name;
    }
    EXPECT_FALSE(sqlca().is_open());
}

TEST_F(ShopDatabase, TheWageViewListsEachDispatchedItemOfItsOrder) {
    given(R"(insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cz, djzt, gjwg_date)
             values ('T-W1', '2024-03-01', '京T0001', '测试', '完工已结算', '2024-03-02 16:00');
             insert into KWT_qxqp_wtd_repair_xiangmu (yw_code, xlxm, xlz, xlg, xlf, ssje, wg_date)
             values ('T-W1', '换机油', '一班', '张三', 80, 72.5, '2024-03-02'),
                    ('T-W1', '洗车', '一班', '李四', 30, null, '2024-03-02'),
                    ('T-W1', '检查', '一班', '', 10, 10, '2024-03-02'))");
    // The item with an empty xlg does not come back, and a null ssje gives a pgje of 0, hence 72.5
    // + 0 + 0.005 = 72.505 below.
    const std::string query =
        "select xlg, xlxm, xlf, ssje, pgbl, pgje, djzt, cp, gjwg_date from view_qx_xlxm "
        "where yw_code = 'T-W1' order by xlg";
    EXPECT_EQ(rows(query),
              (support::Rows{"李四|洗车|30|NULL|1|0|完工已结算|京T0001|2024-03-02 16:00:00",
                             "张三|换机油|80|72.5|1|72.5|完工已结算|京T0001|2024-03-02 16:00:00"}));
    // The wage reports add the amounts up exactly.
    EXPECT_EQ(row("select sum(pgje) + 0.005 from view_qx_xlxm where yw_code = 'T-W1' and djzt like '完工%'"),
              "72.505");
}

}  // namespace
}  // namespace host
