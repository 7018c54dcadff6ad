/*
 * Builds one report whose fields differ in heading, label, band and kind, then runs it through
 * four field rules and compares the names, headings and order each yields. A second test covers
 * the colon stripping on its own.
 */
#include "gridkit/shared/field_lister.h"

#include <gmock/gmock.h>

namespace gridkit {
namespace {

using namespace rt;

// A report of every kind of field that a dialog must tell apart.
constexpr const char* fields_report = R"def(report(style=grid)
column(name=name  type=char(20) heading="名称:")
column(name=qty   type=long     heading="数量")
column(name=note  type=char(20) heading="N")
column(name=spare type=char(20) heading=" x")
column(name=plain type=char(20) heading="")
column(name=bare  type=long)
column(name=code  type=char(8)  band=header label="编码")
compute(name=compute_1 band=summary expression="sum(qty for all)" label="合计")
compute(name=lonely expression="qty * 2")
compute(name=short expression="qty * 3" heading=" y"))def";

// Joins name and heading into one string, so a single ElementsAre checks both, along with order
// and count.
std::vector<std::string> listed(const Grid& grid, const FieldRule& rule) {
    std::vector<std::string> names;
    for (const ListedField& field : list_fields(grid, rule)) {
        names.push_back(field.name.str() + "=" + field.heading.str());
    }
    return names;
}

TEST(FieldLister, EachDialogPicksItsFields) {
    DataStore grid;
    ASSERT_EQ(grid.create(fields_report), "");
    using testing::ElementsAre;
    // A column with an empty heading or none is still listed, with "!" as its heading.
    EXPECT_THAT(listed(grid, every_column), ElementsAre("name=名称:", "qty=数量", "note=N", "spare= x",
                                                        "plain=!", "bare=!", "code=编码"));
    EXPECT_THAT(listed(grid, showable_fields),
                ElementsAre("name=名称:", "qty=数量", "code=编码", "COMPUTE_1=合计"));
    // Names come back in upper case here, and " x" stays although the showable list drops it.
    EXPECT_THAT(listed(grid, sortable_fields),
                ElementsAre("NAME=名称:", "QTY=数量", "SPARE= x", "COMPUTE_1=合计"));
    // The colon goes from "名称:", and the "!" columns and computed fields drop out.
    EXPECT_THAT(listed(grid, labelled_columns),
                ElementsAre("name=名称", "qty=数量", "note=N", "spare= x", "code=编码"));
}

TEST(FieldLister, StripsOneAsciiColonOnly) {
    EXPECT_EQ(without_colon("名称::"), "名称:");
    // The full-width colon is a different character and stays.
    EXPECT_EQ(without_colon("名称："), "名称：");
    EXPECT_EQ(without_colon(""), "");
    EXPECT_TRUE(without_colon(null).is_null());
}

}  // namespace
}  // namespace gridkit
