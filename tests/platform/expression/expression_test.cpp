/*
 * Compiles expression texts against the rows of SampleRows and checks the values, selected rows,
 * sort orders and refusals that come out. The fixture's data serves as the scope in which names
 * are found while compiling and as the context from which cells are read while evaluating. Its
 * helpers turn tables of cases into checks, and a refusal has to come from compiling alone, before
 * a row is read. Expected values rest on the four sample rows, so a change there has to be carried
 * over here.
 */
#include "platform/expression/expression.h"

#include <gmock/gmock.h>

#include "host_interface/grid/grid.h"
#include "host_interface/objects/registry.h"
#include "platform/expression/sort_order.h"
#include "tests/platform/expression/sample_rows.h"

namespace rt::expression {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Case {
    std::string text;
    Value result;
    int row = 1;
};

std::string repeated(const std::string& text, int count) {
    std::string all;
    while (count-- > 0) all += text;
    return all;
}

class ExpressionTest : public testing::Test {
protected:
    /// The static type, the result's type and the result's text must all be the expected value's.
    void expect_results(const std::vector<Case>& cases) {
        for (const auto& [text, expected, row] : cases) {
            SCOPED_TRACE(text);
            const auto expression = Expression::compile(text, data);
            const Value result = expression.evaluate(data, row);
            // The type is fixed by compiling, so a null has to carry it too: price / 0 must be a
            // null decimal, not just null.
            EXPECT_EQ(type_name(expression.type()), type_name(expected.type()));
            EXPECT_EQ(type_name(result.type()), type_name(expected.type()));
            EXPECT_EQ(testing::PrintToString(result), testing::PrintToString(expected));
        }
    }

    /// The numbers of the rows for which the condition holds, as "124".
    std::string matching(const std::string& text) {
        const auto condition = Expression::compile_condition(text, data);
        std::string rows;
        for (int row = 1; row <= data.row_count(); ++row) {
            // A condition that comes out null does not hold, so its row is left out. The digits
            // run together, which stays readable while there are fewer than ten rows.
            if (condition.holds(data, row)) rows += std::to_string(row);
        }
        return rows;
    }

    void expect_refusal(const std::string& text, const std::string& reason) {
        EXPECT_THAT([&] { Expression::compile_condition(text, data); },
                    ThrowsMessage<Error>(HasSubstr(reason)))
            << text.substr(0, 60);
    }

    SampleRows data;
};

TEST_F(ExpressionTest, CalculatesExactlyAndSpreadsNull) {
    // Names are found in either case, and ^ binds tighter than a leading minus. An offset in
    // brackets counts from the evaluated row: in row 2, twice[-1] + price[2] takes 0.10 * 2 from
    // row 1 and 76.5 from row 4, giving 76.70. A row outside the data, such as 0 or 5, reads as
    // null.
    expect_results({
        {"1 + 2 * 3 - -4 - 1", 10},
        {"0.30 - 0.10 - 0.20", 0.00_dec},
        {"PRICE * D", 0.20_dec},
        {"7 / 2", 3.5_dec},
        {"round((1/3) * (2/7) * (1/3), 6)", 0.031746_dec},
        // A product that needs more places than a number keeps is rounded to the places it keeps.
        {"10.00001 * 1.00000000000001", 10.00001000000010_dec},
        {"0.5 * 0.000000000000000001", 0.000000000000000001_dec},
        {"-2 ^ 2", -4.0},
        {"price / 0", Decimal{null}},
        {"1e0 / 0", Double{null}},
        {"price + 1", Decimal{null}, 3},
        {"'共'+count( 业务员 ) + '条数据'", "共3条数据"},
        {"rowcount()+\"辆\"", "4辆"},
        {"业务员 + '!'", Text{null}, 3},
        {R"('~'~"~~~t' + "'")", "'\"~\t'"},
        {"as_card + :AS_CARD + #1", "80018001张三"},
        {"twice[-1] + price[1]", Decimal{null}, 2},
        {"twice[-1] + price[2]", 76.70_dec, 2},
        {"price", Decimal{null}, 0},
        {"price", Decimal{null}, 5},
    });
    // One past the largest 64-bit number must be reported and must not wrap round to a negative
    // one.
    EXPECT_THROW(data.evaluate("9223372036854775807 + 1"), Fault);
}

TEST_F(ExpressionTest, Functions) {
    // A Chinese character counts as two in len, pos and mid: 4 for 张三 plus position 5 for 轮 gives
    // 9. int rounds down, so row 4 adds -13 + 1 + 7 - 1 = -6. mod keeps the sign of the dividend,
    // text that is no number converts to 0, and a null condition takes the else branch. The colour
    // is 102 + 147 * 256 + 251 * 65536.
    expect_results({
        {"if(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))", 16487270, 2},
        {"if(price > 1, price, 0)", Decimal{0}, 3},
        {"if(isnull(price), null, 'x')", Text{null}, 3},
        {"case(d when 1, 2 then 'few' when 3 to 10 then 'some' else 'odd')", "some", 2},
        {"case(d when is > 0 then 1)", Long{null}, 4},
        {"mod(d, 2)", -1, 4},
        {"mod(price, 2)", 0.5_dec, 4},
        {"mod(d, 0)", Long{null}},
        {"int(-12.30) + ceiling(0.1) + abs(d) + sign(d)", -6, 4},
        {"round(2.345, 2) + truncate(0.019, 2)", 2.36_dec},
        {"len(业务员) + pos('陈周轮', '轮')", 9},
        {"len(业务员)", Long{null}, 3},
        {"upper(left('abc', 1)) + mid('a陈周', 2, 2) + right(trim(' xy '), 1)", "A陈y"},
        {"replace('abcd', 2, 2, '-')", "a-d"},
        {"long(type) + Integer('x')", 10, 4},
        {"String(day,'YYYY-MM-DD') + string(d, '000')", "2024-03-05002"},
        {"day(day) + daysafter(2024-02-28, day)", 11},
        {"relativedate(date(day), -5)", Date{2024, 2, 29}},
        {"datetime(date(2024, 1, 2), time('8:30'))", DateTime{{2024, 1, 2}, {8, 30}}},
        {"LookUpDisplay(type) + lookupdisplay(twice)", "<挂账>0.40", 2},
        {"'第 ' + page() + ' 页,共 ' + pageCount() + '页' + rowheight()", "第 1 页,共 2页81"},
    });
}

TEST_F(ExpressionTest, CallsGlobalFunctionsWithTheirOwnResultType) {
    registry().add_function("f_words", [](Decimal amount) { return "金额" + Text{amount.str()}; });
    registry().add_function("f_rate", [] { return 0.8_dec; });
    // Nothing declares the result types to the expression; they have to follow from the registered
    // functions, text for one and decimal for the other.
    expect_results({{"F_Words(twice)", "金额0.20"}, {"f_rate() * 10", 8.0_dec}});
}

TEST_F(ExpressionTest, Conditions) {
    // Row 3, whose price is null and whose d is 2, shows the three-valued logic. "price > 1 and d
    // = 10" is false there, so its negation holds; with d = 2 it is null, and so is the negation,
    // which drops the row. Trailing spaces do not count in comparisons. A date compared with a
    // date and time means midnight, so row 2 at 14:00 is not <= 2024-3-5. 阿 and 李 sort before 张,
    // which fits pinyin and not code point order.
    const std::pair<std::string, std::string> cases[] = {
        {"1=1", "1234"},
        {"type = '挂账'", "12"},
        {"type <> '挂账  '", "34"},
        {"业务员 <> '张三'", "24"},
        {"not 业务员 = '张三'", "24"},
        {"业务员 < '张'", "24"},
        {"业务员 = null", ""},
        {"(d=2)and(price<1)OR(d<0)", "14"},
        {"d = 10 or d = 2 and price > 1", "2"},
        {"price > 1 or d = 2", "134"},
        {"not (price > 1 and d = 10)", "1234"},
        {"not (price > 1 and d = 2)", "124"},
        {"price is null", "3"},
        {"price IS NOT NULL", "124"},
        {"d in (10, -7)", "24"},
        {"price not in (0.1, 0.2)", "4"},
        {"d between 2 and 9 and price > 0", "1"},
        {"业务员 like '%%'", "124"},
        {"业务员 like '_三'", "1"},
        {"业务员 not like '%四%'", "14"},
        {"'aab' like '%ab' and 'ab' not like 'a' and 'a' not like 'a_' and d = 10", "2"},
        {"'5%' like '5!%' escape '!' and '55' not like '5!%' escape '!' and d = 10", "2"},
        {"day >= 2024-03-05", "12"},
        {"day <= 2024-3-5", "14"},
        {"day = 2024-03-05 14:00:00", "2"},
        {"day < '2024/1/1'", "4"},
        {"at > '8:30' and at < 22:00", "2"},
        {"price = '76.50'", "4"},
        {"type = type[-1]", "2"},
        {"price = max(price for all)", "4"},
    };
    for (const auto& [text, rows] : cases) EXPECT_EQ(matching(text), rows) << text;
}

TEST_F(ExpressionTest, AggregatesSkipNulls) {
    // "sum" without brackets is the computed column, 0.20 + 2.00 - 535.50, with row 3 skipped.
    // Groups and pages are those of the evaluated row: for row 3, first looks at rows 3-4 and
    // passes over the null to 阿五, while last looks at rows 1-3 and ends at 李四. Distinct leaves 2 +
    // 10 - 7 = 5.
    expect_results({
        {"sum(price for all)", 76.80_dec},
        {"sum", -533.30_dec},
        {"sum(d for group 1)", 12, 2},
        {"sum(d for group 1)", -5, 3},
        {"sum(d for page)", 14, 3},
        {"count(price)", 3, 0},
        {"count(type for all distinct)", 3},
        {"sum(d for all distinct)", 5},
        {"avg(price)", 25.6_dec},
        {"median(price for group 1)", 0.15_dec},
        {"mode(d)", 2},
        {"min(  day  for all )", DateTime{{2023, 12, 31}}},
        {"max(业务员) + first(业务员 for group 1) + last(业务员 for page)", "张三阿五李四", 3},
    });
    data.rows.clear();
    // Results worked out above are kept, so they have to go along with the rows they came from.
    data.aggregates().clear();
    // Without rows, count and sum are 0, while avg and max have nothing to answer with and are
    // null.
    expect_results({
        {"count(d)", 0},
        {"sum(price)", Decimal{0}},
        {"sum(d for group 1)", 0, 0},
        {"avg(d)", Decimal{null}},
        {"max(day)", DateTime{null}},
    });
}

TEST_F(ExpressionTest, KeepsAggregatesUntilTheCacheIsCleared) {
    const auto total = Expression::compile("sum(d for group 1)", data);
    const auto current = Expression::compile("sum(if(getrow() = currentrow(), d, 0))", data);
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(total.evaluate(data, row).whole(), row <= 2 ? 12 : -5);
    // Each group's two cells are read once, 2 + 2 = 4. Summing again for each row would read 8.
    // The check stands before the second expression is evaluated, which reads cells of its own.
    EXPECT_EQ(data.cells_read, 4);

    EXPECT_EQ(current.evaluate(data, 1).whole(), 10);
    data.current = 4;
    // This sum depends on the current row, so the kept 10 must not be used again once the current
    // row moves, even though the cache was not cleared.
    EXPECT_EQ(current.evaluate(data, 1).whole(), -7);

    data.rows[0][2] = 2.5_dec;  // more than the column declares
    data.aggregates().clear();
    // The expression compiled before the change is still good after clearing: 2.5 + 10, with the
    // decimal kept although the column is declared whole.
    EXPECT_EQ(total.evaluate(data, 1).decimal(), 12.5_dec);
}

TEST_F(ExpressionTest, RefusesWithAReason) {
    // Each reason is a part of the message. The last case is a circle of computed columns, hen
    // naming egg and egg naming hen, which has to be noticed instead of followed for ever.
    const std::pair<std::string, std::string> cases[] = {
        {"", "表达式末尾缺少值"},
        {"d = 1 and ", "缺少值"},
        {"(d = 1", "缺少')'"},
        {"d = 1)", "“)”之前"},
        {"type = 'a~'", "缺少结束的引号"},
        {"d ? 1", "不能识别的字符“?”"},
        {"cost > 1", "没有名为cost的列或参数"},
        {"f_missing() = 1", "没有名为f_missing的函数"},
        {"if(d = 1, true)", "不能带2个参数"},
        {"d + 1", "需要条件，不能用整数"},
        {"type = 1", "比较不能把文字和整数放在一起"},
        {"type * 2 = 1", "需要数字"},
        {"sum(type) = 1", "需要数字"},
        {"d = 'x'", "“x”不是有效的整数"},
        {"day > 2024-02-30", "不是有效的日期"},
        {"d[-99999999999] = 1", "整数"},
        {"hen = 1", "hen引用了它自己"},
    };
    for (const auto& [text, reason] : cases) expect_refusal(text, reason);
}

TEST_F(ExpressionTest, BoundsTheStackAndTheWork) {
    // Each opening makes the parser go one level deeper. Twenty thousand levels must end in an
    // error before they use up the stack.
    for (const std::string opening : {"(", "not ", "-", "abs(", "sum(", "2^", "1 in (("}) {
        expect_refusal(repeated(opening, 20'000) + "1", "表达式嵌套太深");
    }
    // A chain of additions does not nest in the text, yet each + takes the sum before it as its
    // operand, so depth has to be bounded here as well.
    expect_refusal(repeated("1+", 50'000) + "1 = 1", "表达式的运算层次太多");
    // This text has fewer than a thousand characters, while one of about 45,000 is accepted below.
    // The bound is therefore on what the text unfolds into, not on its own length.
    expect_refusal(repeated("(", 40) + "true" + repeated(" in (true, false))", 40), "表达式太长");

    // Each column names the previous one twice, so f40 written out in full would read d 2^40
    // times.
    data.computed["f0"] = "d";
    for (int i = 1; i <= 40; ++i) {
        const std::string previous = "f" + std::to_string(i - 1);
        data.computed["f" + std::to_string(i)] = previous + "+" + previous;
    }
    expect_refusal("f40 = 1", "表达式太长");

    // Five thousand conditions joined by "or" are accepted, unlike the long chain of additions
    // above; 490 additions still pass.
    EXPECT_EQ(matching(repeated("d = 0 or ", 5'000) + "d = 10"), "2");
    EXPECT_EQ(matching(repeated("1+", 490) + "1 = 0"), "");
    // There is no b to find. A matcher that tried each way of placing the 50 a's among 200 would
    // practically not come back.
    EXPECT_EQ(matching("'" + repeated("a", 200) + "' like '" + repeated("%a", 50) + "b'"), "");
}

TEST_F(ExpressionTest, ALiteralReadsBackAsItsValue) {
    std::vector<Case> cases;
    // The first text would turn into a condition if its quotes were not escaped. The numbers also
    // check that a decimal stays a decimal and a double a double.
    for (const Value& value : std::vector<Value>{"x' or '1'='1", "\"~", "甲\t\r\n~n", "", -5, -0.50_dec, 0.1,
                                                 true, Date{2024, 3, 5}, Time{8, 30, 1, 5000},
                                                 DateTime{{2024, 3, 5}, {1, 2, 3}}, null}) {
        cases.push_back({literal(value).str(), value});
    }
    expect_results(cases);
}

TEST_F(ExpressionTest, SortsStablyWithNullFirst) {
    // A key without a letter sorts upwards. Rows 1 and 3 both have d = 2 and stay in that order
    // even when d is sorted downwards. The comma inside mod(d, 4) does not separate keys, and a
    // null comes last when sorted downwards, as row 3 does by day.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {" ", {1, 2, 3, 4}},
        {"业务员 A", {3, 4, 2, 1}},
        {"d", {4, 1, 3, 2}},
        {"d D", {2, 1, 3, 4}},
        {"0 - d", {2, 1, 3, 4}},
        {"type A, #2 desc", {4, 2, 1, 3}},
        {"long( type ) d, mod(d, 4)A,day D", {4, 2, 1, 3}},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(sorted_rows(parse_sort_order(text, data), data), rows) << text;
    for (const char* text : {"cost A", "d X", "d A,", ",", "d A D", "mod(d, 2"}) {
        EXPECT_THROW(parse_sort_order(text, data), Error) << text;
    }
}

}  // namespace
}  // namespace rt::expression
