// The rows of a nested report for one row of the grid.

#include "host_interface/objects/registry.h"
#include "tests/gridkit/word_export/word_export_test.h"

namespace {

using namespace rt;
using namespace support;
using testing::ElementsAre;

// GoogleTest builds this fixture anew for each test, so the table and the nested definition are in
// place before a test body makes its grid. Kind 1 has two names and kind 2 has one, so the names
// that come back tell which kind reached the nested report.
class NestedRows : public WordExportTest {
protected:
    NestedRows() {
        given(
            "create table word_items (kind varchar(2), name varchar(20));"
            "insert into word_items values ('1', '机油'); insert into word_items values ('1', 'x''s');"
            "insert into word_items values ('2', '轮胎')");
        // Static, because the registry is handed the definition's address and the constructor
        // returns before a test uses it. The order by clause fixes the sequence that ElementsAre
        // compares.
        static const EmbeddedText items{"d_word_export_items", R"~(report(style=tabular)
            table(arguments=(("as_kind", string)) columns=(name char(20))
                  retrieve="select name from word_items where kind = :as_kind order by name")
            column(name=name x=0 y=0 width=400 height=64))~"};
        registry().add_definitions({&items, 1});
    }

    /// The names that the nested report of row 1 retrieves into a store of its own.
    std::vector<std::string> retrieved(GridControl& grid, const char* definition = "d_word_export_items",
                                       const char* report = "r_items") {
        // The store gets the nested definition, while the grid and the report's name tell the call
        // where the arguments come from. The 1 is the grid's row, so the grid must hold a row by
        // now.
        DataStore store{definition};
        Any count;
        step("retrieve", [&] {
            count = create("nvo_dwtoword")->call("uf_report_retrieve", {grid, store, report, 1});
        });
        // The call's result has to match what the store then holds. The loop below needs a column
        // called name in whichever definition is passed.
        EXPECT_EQ(count.value().whole(), store.row_count());
        std::vector<std::string> names;
        for (GridRow row : store.rows()) names.push_back(row["name"].text().str());
        return names;
    }
};

TEST_F(NestedRows, ADropDownChoosesByWhatItHoldsAndTheFilterKeepsItsQuotes) {
    // The list shows 甲 for the stored 1. Were the shown text passed on, no row of word_items would
    // match and no names would come back.
    GridControl& grid = grid_of(R"~(report(style=tabular) band(name=detail height=200)
        column(name=kind type=char(2) list="甲~t1/乙~t2/" x=0 y=0 width=200 height=64)
        nested(name=r_items dataobject=d_word_export_items nest_arguments=("kind") x=0 y=80 width=400 height=100))~",
                                {{"1"}});
    grid.set_trans_object(sqlca());
    EXPECT_THAT(retrieved(grid), ElementsAre("x's", "机油"));

    // The filter is set on the grid's own child, yet it has to act on the separate store, with the
    // single quote inside the double quotes intact.
    ASSERT_TRUE(grid.child("r_items", 1)->set_filter("name <> \"x's\""));
    EXPECT_THAT(retrieved(grid), ElementsAre("机油"));
}

TEST_F(NestedRows, AnArgumentOfTheGridPassesTheValueItWasRetrievedWith) {
    GridControl& grid = grid_of(R"~(report(style=tabular)
        table(arguments=(("as_kind", string)) columns=(kind char(2))
              retrieve="select distinct kind from word_items where kind = :as_kind")
        band(name=detail height=200) column(name=kind x=0 y=0 width=200 height=64)
        nested(name=r_items dataobject=d_word_export_items nest_arguments=("as_kind") x=0 y=80 width=400 height=100))~");
    grid.set_trans_object(sqlca());
    // No column is called as_kind, so the 2 can reach the nested report only as the grid's
    // retrieval argument.
    ASSERT_EQ(grid.retrieve("2"), 1);
    EXPECT_THAT(retrieved(grid), ElementsAre("轮胎"));
}

TEST_F(NestedRows, AMomentArgumentOfTheGridPassesItsValueToo) {
    static const EmbeddedText since{"d_word_export_since", R"~(report(style=tabular)
        table(arguments=(("as_since", datetime)) columns=(name char(20))
              retrieve="select name from word_items where kind = '2' and :as_since is not null")
        column(name=name x=0 y=0 width=400 height=64))~"};
    registry().add_definitions({&since, 1});
    GridControl& grid = grid_of(R"~(report(style=tabular)
        table(arguments=(("as_since", timestamp)) columns=(kind char(2))
              retrieve="select distinct kind from word_items where :as_since is not null")
        band(name=detail height=200) column(name=kind x=0 y=0 width=200 height=64)
        nested(name=r_since dataobject=d_word_export_since nest_arguments=("as_since") x=0 y=80 width=400 height=100))~");
    grid.set_trans_object(sqlca());
    // Both queries only ask that the moment is not null: the grid then finds kinds 1 and 2, and
    // the nested report the one name of kind 2. A lost value would leave the store empty.
    ASSERT_EQ(grid.retrieve(DateTime{Date{2024, 3, 5}, Time{14, 30}}), 2);
    EXPECT_THAT(retrieved(grid, "d_word_export_since", "r_since"), ElementsAre("轮胎"));
}

TEST_F(NestedRows, AnArgumentOfTheGridWinsOverItsColumnOfTheSameName) {
    // Every row's column says kind 1; the grid was retrieved for kind 2.
    GridControl& grid = grid_of(R"~(report(style=tabular)
        table(arguments=(("kind", string)) columns=(kind char(2))
              retrieve="select distinct '1' as kind from word_items where kind = :kind")
        band(name=detail height=200) column(name=kind x=0 y=0 width=200 height=64)
        nested(name=r_items dataobject=d_word_export_items nest_arguments=("kind") x=0 y=80 width=400 height=100))~");
    grid.set_trans_object(sqlca());
    ASSERT_EQ(grid.retrieve("2"), 1);
    // Makes sure that column and argument really differ; otherwise the names below would not show
    // which of them won.
    ASSERT_EQ(grid.item(1, "kind").text(), "1");
    EXPECT_THAT(retrieved(grid), ElementsAre("轮胎"));
}

}  // namespace
