#include <gmock/gmock.h>

#include "platform/database/server_database.h"
#include "tests/support/shop_test.h"
#include "tests/support/test_server.h"

namespace shop {
namespace {

using namespace rt;
using testing::HasSubstr;

/// What a backup must bring back whole: each table with a digest of its rows, each index as the server
/// defines it, and each function with its body.
constexpr const char* shop_as_it_stands =
    "select c.relname || ' ' || (xpath('/row/d/text()', query_to_xml(format("
    "'select md5(coalesce(string_agg(t::text, %L order by t::text), %L)) as d from %I.%I t', "
    "E'\\n', '', n.nspname, c.relname), false, true, '')))[1]::text "
    "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
    "where n.nspname = 'public' and c.relkind = 'r' "
    "union all select indexdef from pg_indexes where schemaname = 'public' "
    "union all select p.oid::regprocedure::text || md5(p.prosrc) from pg_proc p "
    "where p.pronamespace = 'public'::regnamespace "
    "order by 1";

class ServerBackup : public support::DemoShopTest {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    }
};

// Texts that GBK has but that the quick path of the key leaves to the function that reads them one by one.
TEST_F(ServerBackup, RestoresEveryTableRowAndIndexOfAShopWhoseKeysNeedEveryFunction) {
    given(
        "update hykb set hykb_kh = '80·05' where hykb_kh = '8005'; "
        "insert into BA_qxqp_repair_gonghuoshang_info (gys_code, gys_name) values ('G04', '博世·中国')");
    const std::string before = support::on_test_server_answer(file("shop.db"), shop_as_it_stands);
    EXPECT_THAT(before, HasSubstr("\"hykb.hykb_kh\""));
    EXPECT_THAT(before, HasSubstr("suppliers_by_name"));

    ASSERT_NO_THROW(support::restore_test_server_backup(file("shop.db"), file("restored.db")));
    EXPECT_EQ(support::on_test_server_answer(file("restored.db"), shop_as_it_stands), before);

    Transaction desk;
    desk.connect(open_server_database(support::test_server_database(file("restored.db"))));
    EXPECT_EQ(desk.select("select hykb_kh from hykb where hykb_kh = '80·05 '").value().text(), "80·05");
    EXPECT_EQ(
        desk.select("select gys_code from BA_qxqp_repair_gonghuoshang_info where gys_name = '博世·中国'")
            .value()
            .text(),
        "G04");
    UnitOfWork twice{desk};
    twice.execute("insert into hykb (hykb_kh, cz) values ('80·05', '孙立军')");
    EXPECT_FALSE(twice.commit()) << "the restored unique key refuses a second card of the code";
}

// The server's own analysis of a table runs its index's functions in a session of an empty search_path, as a
// restore does.
TEST_F(ServerBackup, TheServersAnalysisOfTheShopWorksInASessionOfNoSearchPath) {
    given("update hykb set hykb_kh = '80·05' where hykb_kh = '8005'");
    EXPECT_NO_THROW(support::on_test_server_run(
        file("shop.db"), "set search_path = ''; analyze public.hykb; reset search_path"));
    EXPECT_EQ(support::on_test_server_answer(
                  file("shop.db"),
                  "select count(*) from pg_stats where tablename = 'hykb' and attname = 'hykb_kh'"),
              "1");
}

}  // namespace
}  // namespace shop
