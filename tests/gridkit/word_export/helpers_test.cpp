// The export's small helpers, as other scripts call them by name.

#include "host_interface/objects/registry.h"
#include "tests/gridkit/word_export/word_export_test.h"

namespace {

using namespace rt;
using namespace support;

// Googletest builds a new fixture for every test, so each one calls a freshly created object and
// no state passes from one to the next.
class Helpers : public WordExportTest {
protected:
    // Takes the arguments by value and moves them on, so a test can pass entries of a const table
    // and the table stays whole for its failure messages.
    Value call(const char* function, Arguments arguments) {
        return exporter->call(function, std::move(arguments)).value();
    }

    const std::shared_ptr<Object> exporter = create("nvo_dwtoword");
};

TEST_F(Helpers, LengthsConvertBetweenTheFourUnitSystems) {
    // The message after the expectation reads arguments[2], so every entry needs at least three
    // arguments even though a passing run never looks there.
    struct Case {
        const char* function;
        Arguments arguments;
        long long expected;
    };
    // uf_zhuanxiangshu gives lengths in system "1": 123 of "1" stay 123, and 100 of "0" are 22
    // across but 25 down. "X" counts as "x", an empty axis as down, and an unknown system gives 0.
    // uf_zhuanhuan goes through whole numbers of "1": 5000 of "3" become 189, and 189 × 1000 / 96
    // is the 1968.75 below.
    const Case cases[] = {
        {"uf_zhuanxiangshu", {"2", 1000, "y"}, 96},
        {"uf_zhuanxiangshu", {"2", 250, "x"}, 24},
        {"uf_zhuanxiangshu", {"3", 5000, "x"}, 189},
        {"uf_zhuanxiangshu", {"1", 123, "x"}, 123},
        {"uf_zhuanxiangshu", {"0", 100, "X"}, 22},
        {"uf_zhuanxiangshu", {"0", 100, ""}, 25},
        {"uf_zhuanxiangshu", {"4", 100, "x"}, 0},
        {"uf_zhuan_pbunit", {"0", 500, "x"}, 500},
        {"uf_zhuan_pbunit", {"2", 1000, "x"}, 436},
        {"uf_zhuanhuan", {"1", "2", 96, "x"}, 1000},
        {"uf_zhuanhuan", {"1", "3", 189, "y"}, 5000},
        {"uf_zhuanhuan", {"2", "2", 777, "x"}, 777},
        // 1968.75, cut once.
        {"uf_zhuanhuan", {"3", "2", 5000, "x"}, 1968},
        {"uf_zhuanhuan", {"", "1", 5000, "x"}, 0},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(call(each.function, each.arguments).whole(), each.expected)
            << each.function << " " << each.arguments[0].text() << " " << each.arguments[2].text();
    }
    // A null length stays null, unlike an unknown system, which gives 0.
    EXPECT_TRUE(call("uf_zhuanxiangshu", {"1", Long{null}, "x"}).is_null());
}

TEST_F(Helpers, ColoursSplitAndDoubleByteCharactersCount) {
    EXPECT_EQ(call("uf_getrgb", {16777215, "r"}).whole(), 255);
    EXPECT_EQ(call("uf_getrgb", {255, "R"}).whole(), 255);
    // Red is the lowest byte, then green, then blue: 7 × 65536 + 5 × 256 + 3 holds blue 7, green 5
    // and red 3.
    EXPECT_EQ(call("uf_getrgb", {65536 * 7 + 256 * 5 + 3, "g"}).whole(), 5);
    EXPECT_EQ(call("uf_getrgb", {65536 * 7 + 256 * 5 + 3, "b"}).whole(), 7);
    // A negative colour is not wrapped into bytes: -1 keeps its sign as red and leaves 0 for
    // green.
    EXPECT_EQ(call("uf_getrgb", {-1, "r"}).whole(), -1);
    EXPECT_EQ(call("uf_getrgb", {-1, "g"}).whole(), 0);
    EXPECT_EQ(call("uf_cncharnum", {"车牌号AB"}).whole(), 3);
    // A null text counts as no characters; the result is 0, not null.
    EXPECT_EQ(call("uf_cncharnum", {Text{null}}).whole(), 0);
}

TEST_F(Helpers, CellsShowTheirTextWithoutFormats) {
    // The formats on d and je are there to be ignored, and dt has a time of day that its text must
    // lose. The raw string ends at the first bracket, tilde and quote in a row, so a definition
    // must not contain those three together.
    GridControl& grid = grid_of(R"~(report(style=tabular)
        column(name=d type=date format="yyyy年mm月dd日" x=0 y=0 width=400 height=64)
        column(name=dt type=datetime x=400 y=0 width=400 height=64)
        column(name=t type=time x=800 y=0 width=400 height=64)
        column(name=je type=decimal(2) format="#,##0.00" x=1200 y=0 width=400 height=64)
        column(name=kind type=char(2) list="甲~t1/乙~t2/" x=1600 y=0 width=400 height=64)
        compute(name=c_visible expression="1" visible.expression="if(je > 100, 1, 0)" x=2000 y=0 width=100 height=64))~",
                                {{Date{2024, 3, 5}, DateTime{Date{2024, 3, 5}, Time{14, 30}}, Time{9, 5, 7},
                                  Decimal::from_units(123456, 2), "2"}});
    const auto value = [&](const char* column) { return call("uf_getvalue", {grid, 1, column}).text(); };
    EXPECT_EQ(value("d"), "2024/03/05");
    EXPECT_EQ(value("dt"), "2024/03/05");
    EXPECT_EQ(value("t"), "09:05:07");
    EXPECT_EQ(value("je"), "1234.56");
    EXPECT_EQ(value("kind"), "乙");
    // uf_getvalue2 also gives a listed column's shown text for its code, but keeps a decimal as a
    // decimal where uf_getvalue makes it text.
    EXPECT_EQ(call("uf_getvalue2", {grid, 1, "kind"}).text(), "乙");
    EXPECT_EQ(call("uf_getvalue2", {grid, 1, "je"}).decimal(), Decimal::from_units(123456, 2));

    // The expression is fetched once and used for both calls, so the change from "1" to "0" can
    // only come from evaluating it against the row: 1234.56 is over 100, 50 is not.
    const Text visible = grid.describe("c_visible.Visible");
    EXPECT_EQ(call("uf_getvisible", {grid, 1, visible}).text(), "1");
    grid.set_item(1, "je", 50);
    EXPECT_EQ(call("uf_getvisible", {grid, 1, visible}).text(), "0");
}

TEST_F(Helpers, EveryWholeAndFractionTypeIsReadAsANumber) {
    GridControl& grid =
        grid_of(R"~(report(style=tabular)
        column(name=n_long type=long x=0 y=0 width=200 height=64)
        column(name=n_int type=int x=200 y=0 width=200 height=64)
        column(name=n_integer type=integer x=400 y=0 width=200 height=64)
        column(name=n_ulong type=ulong x=600 y=0 width=400 height=64)
        column(name=n_number type=number x=1000 y=0 width=200 height=64)
        column(name=n_real type=real x=1200 y=0 width=200 height=64)
        column(name=n_when type=timestamp x=1400 y=0 width=400 height=64))~",
                {{-3, 7, 12, 4294967295LL, 1.5, 0.125, DateTime{Date{2024, 3, 5}, Time{14, 30}}}});
    // The fractions used, 1.5 and 0.125, are exact in binary, so the doubles can be compared for
    // equality.
    struct Case {
        const char* column;
        const char* shown;
        double number;
    };
    for (const Case& each : {Case{"n_long", "-3", -3}, Case{"n_int", "7", 7}, Case{"n_integer", "12", 12},
                             Case{"n_ulong", "4294967295", 4294967295.0}, Case{"n_number", "1.5", 1.5},
                             Case{"n_real", "0.125", 0.125}}) {
        EXPECT_EQ(call("uf_getvalue", {grid, 1, each.column}).text(), each.shown) << each.column;
        const Value typed = call("uf_getvalue2", {grid, 1, each.column});
        EXPECT_EQ(typed.type(), ValueType::real) << each.column;
        // or_zero would turn a null into 0; no expected number is 0, so a null cannot pass here.
        EXPECT_EQ(typed.real().or_zero(), each.number) << each.column;
    }
    EXPECT_EQ(call("uf_getvalue", {grid, 1, "n_when"}).text(), "2024/03/05");
    // The extra brackets keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(call("uf_getvalue2", {grid, 1, "n_when"}).datetime(),
              (DateTime{Date{2024, 3, 5}, Time{14, 30}}));
}

}  // namespace
