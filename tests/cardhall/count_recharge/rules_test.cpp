/*
 * Calls the numbering, posting and card checks directly, without opening a window. The numbering
 * tests also look at the statements they caused, so that a serial is not found by reading a whole
 * table. The desk's clock and the server's are set apart where a rule must follow the server's
 * day.
 */
#include "cardhall/count_recharge/card_use.h"
#include "cardhall/count_recharge/documents.h"
#include "cardhall/count_recharge/posting.h"
#include "tests/cardhall/count_recharge/count_desk.h"

namespace cardhall {
namespace {

using CountRules = CountDesk;

TEST_F(CountRules, TheSerialCountsOneOperatorsNumbersOfOneDay) {
    // The serial looks at both tables: operator 08 has 0040 among the documents and 0041 among the
    // receivables, so 0042 is next. The longer number counts for operator 070, not for 07, and one
    // that ends in a letter is passed over.
    given(R"(insert into kwt_mrqp_hykcz_main (yw_code)
             values ('CZ240305070012'), ('CZ2403050700099'), ('CZ24030507099X'), ('CZ240305080040'), ('CZ240304079999');
             insert into KWT_qxqp_repair_jiesuan_main (yw_code) values ('CZ240305070003'), ('CZ240305080041'))");
    // A null day falls back on the current one. The underscore in an operator code has to be taken
    // literally, not as a wildcard, or it would pick up the numbers of 07. After 9999 there is no
    // next number and the answer is null.
    const struct {
        Date day;
        const char* operator_code;
        const char* next;
    } cases[] = {{{2024, 3, 5}, "07", "CZ240305070013"},
                 {null, "07", "CZ240305070013"},
                 {{2024, 3, 5}, "070", "CZ2403050700100"},
                 {{2024, 3, 5}, "08", "CZ240305080042"},
                 {{2024, 3, 5}, "0_", "CZ2403050_0001"},
                 {{2024, 3, 6}, "07", "CZ240306070001"},
                 {{2024, 3, 4}, "07", "NULL"}};
    const std::size_t earlier = statements().size();
    for (const auto& [day, operator_code, next] : cases) {
        EXPECT_EQ(cell_text(next_recharge_number(sqlca(), day, operator_code)), next);
    }
    EXPECT_THAT(unindexed_reads(earlier), testing::IsEmpty());
}

TEST_F(CountRules, TheUseSerialRunsOnFromTheGreatestOfTheServersDayOverEveryCard) {
    // A longer number that begins alike, the stem alone and other days' numbers do not count; one in small
    // letters does.
    given(R"(insert into hykxfmx (hykb_kh, cz_id)
             values ('8001', 'XF2403050003'), ('8002', 'XF2403050007'), ('8001', 'XF24030500099'),
                    ('8003', 'XF2403040099'), ('8003', 'XF2403060001'), ('8002', 'XF2403090041'),
                    ('8001', 'xf2403090042'), ('8003', 'XF240309'))");
    const std::pair<Date, const char*> cases[] = {{{2024, 3, 5}, "XF2403050008"},
                                                  {{2024, 3, 4}, "XF2403040100"},
                                                  {{2024, 3, 6}, "XF2403060002"},
                                                  {{2024, 3, 9}, "XF2403090043"},
                                                  {{2024, 3, 10}, "XF2403100001"}};
    const std::size_t earlier = statements().size();
    for (const auto& [day, next] : cases) {
        // The desk's clock stays on 1 January in each case, so a number built from it would be
        // wrong every time.
        set_clocks(Date{2024, 1, 1}, DateTime{day, {23, 59}});
        UnitOfWork work{sqlca()};
        EXPECT_EQ(cell_text(next_use_number(work)), next) << day.str();
    }
    EXPECT_THAT(unindexed_reads(earlier), testing::IsEmpty());
}

TEST_F(CountRules, EachLineGoesOnceToOneBalance) {
    // The seeds cover a service with two balance rows, a null balance, a balance of another card,
    // lines with null counts, and lines with an empty or null service number.
    given(R"(
        insert into hykxmhz (hykb_kh, xmbh, xmmc, kycs, yycs, sycs)
        values ('8001', 'X01', '旧名', 10, 3, 7), ('8001', 'X01', '旧名', 1, 0, 1), ('8001', 'X02', '打蜡', null, 0, null),
               ('8002', 'X03', '吸尘', 1, 0, 1);
        insert into kwt_mrqp_hykcz_main (yw_code, hykb_kh) values ('CZ1', '8001');
        insert into kwt_mrqp_hykcz_detail (xmbh, xmmc, kycs)
        values ('X01', '洗车', 5), ('X01', '洗车', null), ('X02', '打蜡', 2), ('X03', '吸尘', null),
               ('', '抛光', 1), ('', '镀膜', 2), ('', '抛光', 3), (null, '无号', 9);
        update kwt_mrqp_hykcz_detail set yw_code = 'CZ1', hykb_kh = '8001', yycs = null)");
    UnitOfWork work{sqlca()};
    post_recharge(work, "8001", "CZ1");
    ASSERT_TRUE(work.commit());
    // For X01 the first row takes the 5 and the second is left alone. The other card's X03 stays,
    // and card 8001 gets its own row of 0. Lines with an empty number are matched by name, giving
    // 1 + 3 = 4 and 2. The line with a null number reaches no balance.
    EXPECT_EQ(balances(),
              (Rows{"X01|15|3|12", "X01|1|0|1", "X02|2|0|2", "X03|1|0|1", "X03|0|0|0", "|4|0|4", "|2|0|2"}));
    // All eight lines are still recorded for the card, null counts as 0: 5 + 0 + 2 + 0 + 1 + 2 + 3
    // + 9 = 22.
    EXPECT_EQ(row("select count(*), count(kycs + yycs + sycs), sum(sycs) from hykxmmx"), "8|8|22");
}

TEST_F(CountRules, ACardIsUsedWithItsPasswordThroughItsLastDayAtTheServer) {
    // The desk's clock is years past the card's end, but the server is in the last minute of its
    // last day, so 8001 is still allowed.
    set_clocks(Date{2030, 1, 1}, {{2024, 3, 5}, {23, 59}});
    given(R"(insert into hykb (hykb_kh, hykb_mm, hykb_jsrq, hykb_zt)
             values ('ended', '1', '2024-03-04 23:59:00', 1), ('void', '1', null, 0), ('open', null, null, 1))");
    // Several cases break two rules to fix which is reported: a blank password comes before
    // expiry, and expiry before a wrong password. An unknown card counts as expired, a card
    // without an end date does not, and a card with no stored password refuses what is typed.
    const struct {
        const char* card;
        const char* password;
        CardUse verdict;
    } cases[] = {{"8001", "123456", CardUse::allowed}, {"void", "1", CardUse::void_card},
                 {"ended", " ", CardUse::no_password}, {"ended", "2", CardUse::expired},
                 {"none", "1", CardUse::expired},      {"open", "1", CardUse::wrong_password}};
    for (const auto& [card, password, verdict] : cases) {
        EXPECT_EQ(check_card_use(sqlca(), card, password), verdict) << card;
    }
    fail_statement(1);
    EXPECT_THROW(check_card_use(sqlca(), "ended", "1"), DatabaseError)
        << "a card that cannot be read is not judged";
}

}  // namespace
}  // namespace cardhall
