/*
 * Calls the rules for renumbering, deleting, saving and crediting a card, and for the text on its
 * face, directly on the database connection. Every test starts from the used card 8001. Rules that
 * write go through fail_everywhere_then_run, which repeats the rule with a later write failing
 * each time until it gets through, comparing snapshots in between. The checks after that call
 * therefore look at the one run that succeeded.
 */
#include "cardhall/card_register/card_face.h"
#include "cardhall/card_register/cards.h"
#include "cardhall/card_register/points.h"
#include "tests/cardhall/card_register/card_desk.h"

namespace cardhall {
namespace {

/// The rules without their windows.
class CardRules : public CardDesk {
protected:
    CardRules() { given_a_used_card(); }

    /// Fails each statement of the rule in turn, and then its commit, which must change nothing; then lets it
    /// through.
    void fail_everywhere_then_run(const std::function<bool()>& rule) {
        const Snapshot before = snapshot();
        // Has no upper limit: it ends at the first number beyond the rule's last write. A rule
        // with three statements and a commit fails four times and succeeds at write 5.
        for (int write = 1;; ++write) {
            fail_write(write);
            const bool succeeded = rule();
            // The staged failure was not reached, so this run did all its work and must report
            // success.
            if (!failure_happened()) {
                EXPECT_TRUE(succeeded);
                // At least two writes must have failed before, or the rule was hardly put to the
                // test.
                EXPECT_GT(write, 2);
                return;
            }
            ASSERT_FALSE(succeeded) << "write " << write;
            // ASSERT leaves the helper, which also keeps a rule that does not undo its work from
            // looping on.
            ASSERT_EQ(snapshot(), before) << "write " << write;
        }
    }

    static void read(Grid& grid) {
        grid.set_trans_object(sqlca());
        EXPECT_GE(grid.retrieve("8001"), 0);
    }
};

TEST_F(CardRules, ANewNumberTakesEverythingAlongOrNothing) {
    // Taken before the change, because afterwards these tables should name 9001 instead.
    Rows tables = tables_naming("8001");
    fail_everywhere_then_run(
        [] { return change_card_number(sqlca(), "8001", "9001", "王") == Outcome::done; });

    // The record of the change names both numbers, so it joins the new number's tables and is the
    // sole one left with the old.
    tables.push_back("hykhkjl");
    EXPECT_THAT(tables_naming("9001"), testing::UnorderedElementsAreArray(tables));
    EXPECT_EQ(tables_naming("8001"), Rows{"hykhkjl"});
    EXPECT_EQ(rows("select yw_code from KWT_qxqp_repair_jiesuan_main order by xh"), (Rows{"9001", "CZ1"}));
    // 8001 is gone by now, so a second change from it fails.
    EXPECT_EQ(change_card_number(sqlca(), "8001", "9002", "王"), Outcome::failed);
}

TEST_F(CardRules, ADeletionIsWholeAndSparesOtherCards) {
    given("insert into hykb (hykb_kh) values ('8002'); insert into hykxmhz (hykb_kh) values ('8002')");
    // delete_card returns something that tests false on success, hence the negation.
    fail_everywhere_then_run([] { return !delete_card(sqlca(), "8001"); });
    // These three keep their records of the deleted card; the other tables no longer name it.
    EXPECT_EQ(tables_naming("8001"), (Rows{"hykjpdhjlb", "hykxfjfjlb", "kwt_qxqp_repair_jiesuan_main"}));
    EXPECT_EQ(tables_naming("8002"), (Rows{"hykb", "hykxmhz"}));
}

TEST_F(CardRules, ACardIsSavedWithItsHistoriesAndItsPointsRow) {
    // Without its points row the card must get a new one on saving, with a total of 0.
    given("delete from hykjfb");
    DataStore card{"d_hy_hykk"};
    DataStore payments{"d_hy_hykxfjlb2"};
    read(card);
    read(payments);
    card.set_item(1, "bz", "备注");
    payments.set_item(1, "czr", "李四");

    // The same stores are used for each attempt, so a failed save has to leave their changes
    // pending for the next one.
    Grid* const histories[] = {&payments};
    fail_everywhere_then_run(
        [&] { return save_card(sqlca(), card, histories, NumberCheck::none) == Outcome::done; });
    EXPECT_EQ(row("select c.bz, p.czr, t.hykjfb_zjf from hykb c, hykxfjlb p, hykjfb t"), "备注|李四|0");
}

TEST_F(CardRules, OnlyAddedRecordsMoveThePoints) {
    given(R"(delete from hykjfb;
             insert into HYKXFJFJLB (HYKB_KH, HYKXFJFJLB_JF) values ('8001', 130), ('8001', 130))");
    DataStore credits{points_credits.definition};
    read(credits);
    // Removing one record of 130 and lowering another to 1 must not touch the total. The added
    // ones give 20 + 2.5 = 22.5, and the null counts as nothing there while it is stored as null.
    credits.delete_row(1);
    credits.set_item(1, "hykxfjfjlb_jf", 1);
    for (const Decimal points : {Decimal{20}, 2.5_dec, Decimal{null}}) {
        const GridRow record = credits.insert_row();
        record.set("hykb_kh", "8001");
        record.set("hykxfjfjlb_jf", points);
    }
    fail_everywhere_then_run([&] { return save_points(sqlca(), points_credits, "8001", credits); });
    EXPECT_EQ(rows("select HYKXFJFJLB_JF from HYKXFJFJLB order by id"),
              (Rows{"1", "130", "20", "2.5", "NULL"}));
    EXPECT_EQ(row("select * from hykjfb"), "8001|00001|22.5|0|22.5|22.5");
}

TEST_F(CardRules, TheFacePrintsGapsAsEmptyOrZeroAndTheNewestServicesFirst) {
    // 吸尘 is added last and comes first on the face. The null name prints as blanks, the null count
    // as 0, and the line of card 8002 stays out.
    given(R"(delete from hykjfb; update hykb set cp = null, kyye = null;
             insert into hykxmhz (hykb_kh, xmmc, sycs)
             values ('8001', '打蜡', 2), ('8001', null, 3), ('8001', '吸尘', null), ('8002', '别人的', 9))");
    EXPECT_EQ(card_face_text(sqlca(), "8001"),
              "卡号：8001      车牌：\r\n"
              "姓名：张三      卡类别：金卡\r\n"
              "开卡日期：\r\n"
              "卡有效期：\r\n"
              "消费消费：99.50       卡内余额：0\r\n"
              "已用积分：0       剩余积分：0\r\n"
              "-----------------------------------------\r\n"
              "2024年可享受服务：\r\n"
              "吸尘          0次\r\n"
              "          3次\r\n"
              "打蜡          2次");
}

}  // namespace
}  // namespace cardhall
