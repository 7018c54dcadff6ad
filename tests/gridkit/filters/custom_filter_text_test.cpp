#include <gmock/gmock.h>

#include "gridkit/filters/custom_filter_text.h"
#include "host_interface/grid/grid.h"

namespace gridkit {
namespace {

using namespace rt;

// Every number column is compared as a number, whatever the word its type was declared with, and no other
// column is: a whole number compared as a text matches no row. The type reaches the filter as the dialog
// takes it, the first four letters of what the grid describes.
TEST(CustomFilterText, ComparesTheNumberColumnsOfEveryTypeAsNumbers) {
    const std::vector<ColumnTypeWord> words = column_type_words();
    ASSERT_THAT(words, testing::Contains(testing::Field(&ColumnTypeWord::numeric, true)));
    ASSERT_THAT(words, testing::Contains(testing::Field(&ColumnTypeWord::numeric, false)));
    for (const ColumnTypeWord& type : words) {
        SCOPED_TRACE(type.word);
        DataStore grid;
        ASSERT_EQ(grid.create("report() table(retrieve=\"select qty from t\") column(name=qty type=" +
                              type.word + ")"),
                  "");
        std::vector<SearchCondition> rows{{.col = "qty",
                                           .oper = "=",
                                           .text = "7",
                                           .type = "0",
                                           .value = "7",
                                           .coltype = lower(left(grid.describe("qty.coltype"), 4)),
                                           .dbname = "T.QTY"}};
        const SearchFilter written = search_filter(rows);
        if (type.numeric) {
            EXPECT_FALSE(written.refusal);
            EXPECT_EQ(written.filter, " ( qty = 7 )  ");
        }

        rows[0].value = rows[0].text = "seven";
        const SearchFilter refused = search_filter(rows);
        const bool refused_as_no_number =
            refused.refusal && refused.refusal->message == "]行取值必须为数字类型，请重新输入!";
        EXPECT_EQ(refused_as_no_number, type.numeric);
    }
}

}  // namespace
}  // namespace gridkit
