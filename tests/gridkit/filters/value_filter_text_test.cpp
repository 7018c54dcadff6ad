/*
 * Checks that the text of a grid filter built from operator-entered lines can be parsed back into
 * those lines. The `line` helper makes the input, `value_filter` turns a list of lines into a
 * filter and a readable label, and `read_value_filter` parses the filter again. The last test
 * holds the parser to the exact shape that the writer produces.
 */
#include <gmock/gmock.h>

#include "gridkit/filters/value_filter_text.h"

namespace gridkit {
namespace {

using namespace rt;

ValueLine line(const Text& column, const Text& type, const Text& eq, const Text& value,
               const Text& logic = "", const Text& format = "") {
    return {column, column, type, eq, value, value, logic, format};
}

// What a line writes is read back as the same column, operator and value, whatever the value holds.
TEST(ValueFilterText, ReadsBackWhatItWrote) {
    const struct {
        ValueLine written;
        const char* filter;
    } cases[] = {
        {line("name", "char(20)", "等于", "Tom And Jerry"), "(name    = 'Tom And Jerry')"},
        {line("name", "char(20)", "不等于", "a)  Or (b"), "(name   <> 'a)  Or (b')"},
        {line("name", "char(20)", "等于", "a%"), "(name    = 'a%')"},
        {line("name", "char(20)", "左匹配", "ab"), "(name Like 'ab%')"},
        {line("name", "char(20)", "右匹配", "O'Neil~"), "(name Like '%O~'Neil~~')"},
        {line("qty", "long", "大于等于", "5"), "(qty   >= 5)"},
        {line("qty", "long", "等于", "5 or 1=1"), "(qty    = '5 or 1=1')"},
        {line("day", "datetime", "小于", "2020/1/5"), "(String(day,'yyyy-mm-dd')    < '2020-01-05')"},
        {line("amount", "decimal(2)", "等于", "1,000.00", "", "#,##0.00"),
         "(String(amount,'#,##0.00')    = '1,000.00')"},
        {line("rate", "decimal(4)", "小于", "12.50%", "", "0.00%"), "(rate    < 0.125)"},
        {line("rate", "decimal(4)", "小于", "12.50000000000000001%", "", "0.00000000000000000%"),
         "(String(rate,'0.00000000000000000%')    < '12.50000000000000001%')"},
        {line("amount", "decimal(2)", "大于", "about 5", "", "#,##0.00"),
         "(String(amount,'#,##0.00')    > 'about 5')"},
    };
    // The written filter is compared literally, spacing included: operators are padded on the
    // left, so `=` follows four spaces and `Like` one. The parser is then fed the expected text
    // rather than the built one, so both directions are checked separately.
    for (const auto& [written, filter] : cases) {
        SCOPED_TRACE(written.coldata.str());
        EXPECT_EQ(value_filter({written}).filter, filter);
        const auto read = read_value_filter(filter);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), 1u);
        EXPECT_EQ(read->front().column, written.colname);
        // A formatted or datetime value is stored in the filter in another form than it was typed,
        // as 2020/1/5 becomes 2020-01-05 and 12.50% becomes 0.125, so just the column is compared
        // for those.
        if (written.format.is_empty() && written.coltype != "datetime") {
            EXPECT_EQ(read->front().eq, written.eq);
            EXPECT_EQ(read->front().value, written.coldata);
        }
    }
}

TEST(ValueFilterText, JoinsLinesAndLeavesOutUnfinishedOnes) {
    const ValueFilter built = value_filter({line("name", "char(10)", "等于", "张三", " And "),
                                            line("qty", "long", "大于", "1"),  // no connector, not last
                                            line("", "char(10)", "等于", "x", "  Or "),
                                            {"n", "n", "long", "等于", null, null, "  Or ", ""},
                                            line("qty", "long", "大于", "100", " And ")});
    // Two of the five lines survive. The last one's " And " is dropped because no line follows it,
    // while the first one's joins the pair.
    EXPECT_EQ(built.filter, "(name    = '张三') And (qty    > 100)");
    EXPECT_EQ(built.label, "name 等于 张三 且 qty 大于 100");

    const auto read = read_value_filter(built.filter);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].logic, " And ");
    EXPECT_EQ((*read)[1].logic, "");
}

TEST(ValueFilterText, ReadsNothingOutsideItsGrammar) {
    // In turn: no parentheses, an unclosed quote, an unknown operator, a Like without %, a
    // lower-case connector, a connector with nothing after it, and a column name that contains an
    // operator.
    for (const char* filter : {"qty > 2", "(name    = 'open)", "(name  ~= 'x')", "(name Like 'ab')",
                               "(a    = 1) and (b    = 2)", "(a    = 1) And ", "(qty>0    = 1)"}) {
        EXPECT_FALSE(read_value_filter(filter)) << filter;
    }
}

}  // namespace
}  // namespace gridkit
