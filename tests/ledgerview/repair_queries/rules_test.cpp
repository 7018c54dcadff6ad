/*
 * Checks the small rules behind the report windows without opening one: who gets the restricted
 * view, how conditions join a statement, and how typed text becomes a pattern or a filter. The
 * last test alone uses the database, to find the latest order of a plate.
 */
#include "ledgerview/repair_queries/plate_orders.h"
#include "ledgerview/shared/report_window.h"
#include "ledgerview/shared/restricted_view.h"
#include "ledgerview/shared/state_filters.h"
#include "tests/ledgerview/repair_queries/repair_desk.h"

namespace ledgerview {
namespace {

TEST(RestrictedView, BelongsToCodesThatBeginWithAnA) {
    for (const Text& code : {Text{"A1"}, Text{"a01"}, Text{"A"}}) EXPECT_TRUE(is_restricted(code)) << code;
    // The first character decides, in either case, and the code is not trimmed: a blank in front
    // is enough to lose the match. Null and empty codes are not restricted.
    for (const Text& code : {Text{"B01"}, Text{""}, Text{null}, Text{" A1"}, Text{"甲A"}}) {
        EXPECT_FALSE(is_restricted(code)) << code;
    }
}

TEST(RestrictedView, IsJoinedAtTheEndOrInFrontOfTheGrouping) {
    EXPECT_EQ(with_condition("select a from t where b = 1", " c = 2", JoinAt::end),
              "select a from t where b = 1 and  c = 2 and (1 = 1) ");
    // The place is the outer GROUP BY, whatever its case. The words inside the quoted text and the
    // order by inside the parentheses must be passed over, or the condition would split a literal
    // or land in the subquery.
    EXPECT_EQ(
        with_condition("select a from t where b = 'group by' and c in (select d from u order by d) "
                       "GROUP BY a ORDER BY a",
                       " c = 2", JoinAt::before_grouping),
        "select a from t where b = 'group by' and c in (select d from u order by d)  and  c = 2 and (1 = 1) "
        "GROUP BY a ORDER BY a");
    // A column name that merely begins with "group" is no grouping, so the condition goes to the
    // end.
    EXPECT_EQ(with_condition("select a from t where grouped = 1", " c = 2", JoinAt::before_grouping),
              "select a from t where grouped = 1 and  c = 2 and (1 = 1) ");
}

TEST(Patterns, WrapTheTextOrStandForAnyValue) {
    EXPECT_EQ(like_pattern("  A1 "), "%A1%");
    EXPECT_EQ(like_pattern(""), "%%");
    EXPECT_EQ(like_pattern(Text{null}, {.empty = "%"}), "%");
    // Untrimmed, a single blank is a text of its own, so the replacement for empty text does not
    // apply.
    EXPECT_EQ(like_pattern(" ", {.trim = false, .empty = "%"}), "% %");
    EXPECT_EQ(like_pattern("全部"), "%全部%");
    EXPECT_EQ(like_pattern("全部", {.all_is_empty = true}), "%%");
    // Wildcards in the text are not escaped; they keep their meaning in the pattern.
    EXPECT_EQ(like_pattern("a_%"), "%a_%%");
}

TEST(StateFilters, KeepTheirTextsWithTheBlankBeforeTheQuote) {
    const StateFilter audit{
        .list = "l", .column = "sh", .kind = StateFilter::Kind::flag, .words = {"已审核", "未审核"}};
    const StateFilter parts{
        .list = "l", .column = "llzt", .kind = StateFilter::Kind::word, .words = {"已领料"}, .other = "%"};
    const StateFilter state{
        .list = "l", .column = "djzt", .kind = StateFilter::Kind::word, .words = {"完工已结算"}};
    EXPECT_EQ(state_condition(audit, "已审核"), " sh = 1");
    EXPECT_EQ(state_condition(audit, "未审核"), " sh = 0");
    // A choice outside the two words of a flag gives the condition for all: the column differs
    // from 2.
    EXPECT_EQ(state_condition(audit, "全部"), " sh <> 2");
    EXPECT_EQ(state_condition(parts, "已领料"), "llzt = '已领料 '");
    EXPECT_EQ(state_condition(parts, "全部"), " llzt <>  '% '");
    // An empty choice gives a condition that holds for every row.
    EXPECT_EQ(state_condition(state, ""), "1=1");
}

TEST(PlateFilter, TakesEachTextAsAValue) {
    // A tilde goes before each quote, so the text stays inside its literal. The blank second text
    // adds no condition.
    EXPECT_EQ(plate_filter("x') or ('1'='1", " ", "新'款"),
              "(cp like '%x~') or (~'1~'=~'1%') and (compute_0003 like '%新~'款%')");
    EXPECT_EQ(plate_filter("", "", ""), "");
}

using PlateOrders = RepairDesk;

TEST_F(PlateOrders, ACodeOfThirteenCharactersIsNoOrderAndAFailedReadSaysSo) {
    given(R"(
        insert into KWT_qxqp_wtd_repair_main (yw_code, cp, js_date) values ('WX20240101001', 'E5', '2024-01-01'),
            ('WX202401010002', 'E6', '2024-01-01'))");
    EXPECT_FALSE(latest_order_of(sqlca(), "E5", false));
    EXPECT_EQ(latest_order_of(sqlca(), "E6", false)->yw_code, "WX202401010002");
    // A null plate finds no order and raises nothing, whereas a failed read throws, so that it
    // cannot pass for a plate without orders.
    EXPECT_FALSE(latest_order_of(sqlca(), Text{null}, false));
    fail_statement(1);
    EXPECT_THROW(latest_order_of(sqlca(), "E6", false), DatabaseError);
}

}  // namespace
}  // namespace ledgerview
