/*
 * Types numbers into the cells of the shop's windows, confirms, and compares the rows that the
 * database then holds. The first test covers texts that a cell takes or refuses; after a refusal
 * it presses Escape, so that the save goes on with the earlier value. The second covers amounts
 * that a line works out from a count and a price, and follows them into the totals. Each case
 * starts from fresh data.
 */
#include <gmock/gmock.h>

#include "tests/shop/operations.h"

namespace shop {
namespace {

using namespace rt;
using namespace support;

/// What the operator types into a cell is what the database holds afterwards, or the cell says why it cannot
/// take it and the earlier value is saved.
class TypedNumbers : public BusyShop {};

// For example, 0.001 has three places where dj takes two: the refusal is shown and the row stays
// 2|NULL. 12,345,678,901.25 is taken, and stored without its commas.
TEST_F(TypedNumbers, AreStoredAsTypedOrRefusedInTheCellsWords) {
    const char* part_line = "select sl, dj from KWT_qxqp_qipei_PX_detail where sp_code = 'A001'";
    const char* new_card = "select byzq, xfje from hykb where hykb_kh = '8002'";
    // je follows from sl and is read with it: 3 makes 6, and 1,000.50 makes 2001. After a refused
    // text je has to be 6 again, although the digits typed before the refusal had already changed
    // it.
    const char* order_line = "select hl, sl, je from KWT_qxqp_qipei_JH_Stock_detail where pjbm = 'A003'";
    const char* receipt = "select ysje, by_3 from KWT_qxqp_repair_jiesuan_main where yw_code = '8001'";
    // An empty refusal means that the cell takes the text. stored holds the columns of query in
    // their order, parted by '|', so the typed cell's neighbours are checked too.
    const struct {
        const char* operation;
        const char* grid;
        const char* cell;
        const char* typed;
        const char* refusal;
        const char* query;
        const char* stored;
    } cases[] = {
        {"save_business_document", "dw_2", "dj", "12,345,678,901.25", "", part_line, "2|12345678901.25"},
        {"save_business_document", "dw_2", "sl", "123456789012345678", "", part_line,
         "123456789012345678|NULL"},
        {"save_business_document", "dw_2", "sl", "99999999999999999999", "输入的数字位数太多！", part_line,
         "2|NULL"},
        {"save_business_document", "dw_2", "dj", "0.001", "最多只能输入2位小数！", part_line, "2|NULL"},
        {"save_business_document", "dw_2", "dj", "9e35", "请输入有效的数字！", part_line, "2|NULL"},
        {"open_card", "dw_1", "byzq", "99999999999999999999", "输入的数字位数太多！", new_card, "NULL|0"},
        {"open_card", "dw_1", "byzq", "5000", "", new_card, "5000|0"},
        {"open_card", "dw_1", "xfje", ".000000000000001", "最多只能输入2位小数！", new_card, "NULL|0"},
        {"open_card", "dw_1", "xfje", "1,234.5", "", new_card, "NULL|1234.5"},
        {"recharge_money", "dw_1", "ysje", "123456789012345678", "", receipt, "123456789012345678|0"},
        {"recharge_money", "dw_1", "by_3", "99999999999999999999", "输入的数字位数太多！", receipt, "100|0"},
        {"count_receipt", "dw_1", "ysje", "12,345,678,901,234.5", "", receipt, "12345678901234.5|0"},
        // The order works the amount out at each key, over what the cell takes of the text so far.
        {"start_purchase", "dw_2", "sl", "99999999999999999999", "输入的数字位数太多！", order_line, "1|3|6"},
        {"start_purchase", "dw_2", "sl", "0.125", "最多只能输入2位小数！", order_line, "1|3|6"},
        {"start_purchase", "dw_2", "hl", "0.123456789", "最多只能输入4位小数！", order_line, "1|3|6"},
        {"start_purchase", "dw_2", "sl", "1,000.50", "", order_line, "1|1000.5|2001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.cell} + " = " + c.typed);
        start_afresh();
        const Operation& operation = operation_named(c.operation);
        std::string refusal;
        work_on(operation, [&] {
            grid(c.grid).fill(1, c.cell, c.typed);
            refusal = grid(c.grid).refusal();
            // Escape gives up the refused text, so that confirm meets the earlier value.
            if (!refusal.empty()) press(Key::escape);
            operation.confirm(*this);
        });
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(row(c.query), c.stored);
    }
}

// A count and a price of two places each make an amount of four, which the line shows in two.
TEST_F(TypedNumbers, AnAmountWorkedOutIsStoredAsTheLineShowsIt) {
    // The queries join the line with its document's total, and for sell_counts with the receipt as
    // well, so the same rounded amount must stand in each.
    const struct {
        const char* operation;
        const char* count;
        const char* amount;
        const char* query;
        const char* stored;
    } cases[] = {
        {"sell_counts", "kycs", "ssje",
         "select d.ssje, m.zje, j.ysje from kwt_mrqp_hykcz_detail d join kwt_mrqp_hykcz_main m on m.yw_code "
         "= d.yw_code "
         "join KWT_qxqp_repair_jiesuan_main j on j.yw_code = m.yw_code",
         "0.44|0.44|0.44"},
        {"start_purchase", "sl", "je",
         "select d.je, m.zje from KWT_qxqp_qipei_JH_Stock_detail d join KWT_qxqp_qipei_JH_Stock_main m "
         "on m.yw_code = d.yw_code where d.pjbm = 'A003'",
         "0.44|0.44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        start_afresh();
        std::string shown;
        work_on(operation_named(c.operation), [&] {
            // 1.33 times 0.33 is 0.4389, shown as 0.44. A total added up from the unrounded
            // product would differ from the line.
            grid("dw_2").fill(1, c.count, "1.33");
            grid("dw_2").fill(1, "dj", "0.33");
            // Read before confirm, so this is the amount that the operator sees when saving.
            shown = grid("dw_2").shown(1, c.amount);
            operation_named(c.operation).confirm(*this);
        });
        EXPECT_EQ(shown, "0.44");
        EXPECT_EQ(row(c.query), c.stored);
    }
}

}  // namespace
}  // namespace shop
