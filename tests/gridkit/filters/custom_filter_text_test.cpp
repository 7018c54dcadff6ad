#include <gmock/gmock.h>

#include "gridkit/filters/custom_filter_text.h"

namespace gridkit {
namespace {

using namespace rt;

// Every number column is compared as a number, whatever the name of its type: a whole number compared as a
// text matches no row.
TEST(CustomFilterText, ComparesEveryNumberTypeAsANumber) {
    for (const char* coltype : {"numb", "deci", "long", "ulon", "real", "int"}) {
        SCOPED_TRACE(coltype);
        std::vector<SearchCondition> rows{{.col = "qty",
                                           .oper = "=",
                                           .text = "7",
                                           .type = "0",
                                           .value = "7",
                                           .coltype = coltype,
                                           .dbname = "T.QTY"}};
        const SearchFilter written = search_filter(rows);
        EXPECT_FALSE(written.refusal);
        EXPECT_EQ(written.filter, " ( qty = 7 )  ");

        rows[0].value = rows[0].text = "seven";
        const SearchFilter refused = search_filter(rows);
        ASSERT_TRUE(refused.refusal);
        EXPECT_EQ(refused.refusal->message, "]行取值必须为数字类型，请重新输入!");
    }
}

}  // namespace
}  // namespace gridkit
