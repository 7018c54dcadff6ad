/*
 * Asks parsed definitions for their properties, changes them with modify requests and checks the
 * answers as text. One request may name several properties; the answers come one to a line, with ?
 * for a property that has no value and ! for a request that can't be answered, after which the
 * rest is skipped. Questions about a running grid are answered by Live from the samples. The tests
 * of units take lengths in, out and back through the written syntax.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/platform/grid_definition/samples.h"

namespace {

using namespace rt;
using samples::ask;
using Cases = std::initializer_list<std::pair<const char*, const char*>>;

void expect_answers(const Definition& definition, Cases cases) {
    for (const auto& [request, answer] : cases) EXPECT_EQ(ask(definition, request), answer) << request;
}

TEST(Describe, AnswersForTheReport) {
    // The sample has a sort of its own, but the answer is the running grid's, as are the first row
    // and the scroll position. The running grid's filter is empty, which is answered as ?.
    expect_answers(parse_definition(samples::list),
                   {{"DataWindow.Processing datawindow.units DATAWINDOW.Column.Count", "1\n0\n7"},
                    {"DataWindow.Bands", "header\theader.1\tdetail\ttrailer.1\tsummary\tfooter"},
                    {"datawindow.header.1.Height datawindow.trailer.1.height", "0\n96"},
                    {"datawindow.header.2.Height", "!"},
                    {"DataWindow.Table.Filter DataWindow.Table.Sort", "?\nprice D"},
                    {"datawindow.firstrowonpage DataWindow.HorizontalScrollPosition", "7\n120"},
                    {"datawindow.units nothing.x datawindow.units", "0\n!"}});
    // Without a retrieve there is no select to answer. The line keeps its direction, from x1=50 to
    // x2=10, and size_2, the second copy in a detail of two rows, has the id 3 of the column size.
    expect_answers(
        parse_definition(samples::document),
        {{"datawindow.processing datawindow.rows_per_detail", "0\n2"},
         {"DataWindow.Table.Select", "!"},
         {"datawindow.summary.height.autosize", "yes"},
         {"history.type history.Nest_Arguments", "report\n((\"as_code\"),(\"left(code, 2) + ~\")~\"\"))"},
         {"stroke.x1 stroke.y1 stroke.x2 stroke.y2", "50\n90\n10\n20"},
         {"#3.name size_2.id", "size\n3"}});
}

TEST(Describe, AnswersForObjectsAndColumns) {
    // Numbers after # run from 1 to 7 here, in the order of declaration. id is a column without a
    // place on the report, so its type is known and its x is not. A property with an expression
    // answers its fixed value, a tab and the expression, in quotes. rgb(0,255,255) is 255 * 256 +
    // 255 * 65536 = 16776960, red being the lowest byte.
    expect_answers(parse_definition(samples::list),
                   {{"PLATE.Type plate.band plate.ColType plate.id", "column\ndetail\nchar(20)\n2"},
                    {"total.type total.coltype total.alignment total.id", "compute\ndecimal(4)\n1\n!"},
                    {"plate_t.text plate_t.visible t_1.Font.Height t_1.tag", "车牌\n1\n-9\n?"},
                    {"#5.name #5.format #4.format #1.coltype", "price\n0.00\n[shortdate] [time]\nlong"},
                    {"id.type id.x", "column\n?"},
                    {"#0.name", "!"},
                    {"#8.x", "!"},
                    {"plate.text", "!"},
                    {"caption.text", "\"轮胎~\"寄存~\"\r\n清单\""},
                    {"plate.color", "\"0\tif(plate = ~\"a~~b~\", 255, 0)\""},
                    {"price.background.color", "\"16777215\tif(getrow() = currentrow(), 255, 16777215)\""},
                    {"price.background.mode total.background.mode", "0\n1"},
                    {"stored.background.color", "16776960"}});
}

TEST(Describe, OnlyTheColumnsOwnEditStyleAnswersItsProbe) {
    const Definition list = parse_definition(samples::list);
    for (const auto& [column, answers] : Cases{{"price", "edit\n?\n?\n?\n0\nno"},
                                               {"worn", "checkbox\n1\n?\n?\n0\nno"},
                                               {"kind", "dddw\n?\nd_kinds\n?\n0\nno"},
                                               {"state", "ddlb\n?\n?\nno\n0\nno"}}) {
        // Each probe ends in a blank, which separates it from the next. A style that the column
        // doesn't have answers ?, except that the last two probes give 0 and no for these four
        // columns.
        std::string request;
        for (const char* probe : {".Edit.Style ", ".CheckBox.On ", ".DDDW.Name ", ".DDLB.Required ",
                                  ".RadioButtons.Columns ", ".Edit.CodeTable "}) {
            request += std::string{column} + probe;
        }
        EXPECT_EQ(ask(list, request), answers) << column;
    }
    EXPECT_EQ(ask(list, "state.values"), "可用\t1/作废\t0/");
}

TEST(Describe, UndoesTheQuotingOfEvaluate) {
    // The outer quotes are taken off, ~" becomes a plain quote and ~~ a single tilde. A missing
    // row, an open quote and a row number too large for an int are refused.
    expect_answers(parse_definition(samples::list),
                   {{"Evaluate('LookUpDisplay(kind)', 12)", "LookUpDisplay(kind) @12"},
                    {"evaluate (\"a = ~\"x~~y~\" + ~'z~'\",0)  ", "a = \"x~y\" + 'z' @0"},
                    {"evaluate('1', 1) price.id", "1 @1\n5"},
                    {"evaluate('1')", "!"},
                    {"evaluate('1, 1)", "!"},
                    {"evaluate('1', 99999999999)", "!"}});
}

TEST(Modify, SetsSeveralPropertiesAtOnce) {
    // Blanks and tabs separate the settings, and values may be bare or in either kind of quote. In
    // "1~tprice > 0" the ~t stands for a tab, which parts the fixed value from the expression.
    const Modification change = modified(
        parse_definition(samples::list),
        "plate.protect=1 plate.color='255'\t#5.Visible = \"1~tprice > 0\" state.values='甲/乙\tA' "
        "Datawindow.Header.Color='12632256' DataWindow.Table.Filter='kind = ~'x~'' "
        "datawindow.table.select=\"select 1\r\nfrom t\" DataWindow.Crosstab.StaticMode=Yes destroy subtotal");
    ASSERT_EQ(change.error, "");
    // The new filter is handed back beside the definition; nullopt for the sort says that the
    // request left it alone.
    EXPECT_EQ(change.filter, "kind = 'x'");
    EXPECT_EQ(change.sort, std::nullopt);
    expect_answers(change.definition, {{"plate.protect plate.color", "1\n255"},
                                       {"price.visible", "\"1\tprice > 0\""},
                                       {"datawindow.header.color", "12632256"},
                                       {"datawindow.table.select", "select 1\r\nfrom t"},
                                       {"total.band subtotal.band", "summary\n!"}});
    // The slash comes before the tab here, so it belongs to the display text and doesn't part two
    // entries.
    EXPECT_EQ(change.definition.columns[6].code_table.at(0).display, "甲/乙");
}

TEST(Modify, RefusesWhatIsMalformed) {
    const Definition list = parse_definition(samples::list);
    // One bad setting refuses the whole request: in the first, plate.protect=1 would be accepted
    // alone.
    for (const char* request :
         {"plate.protect=1 nothing.x=1", "plate.colour=1", "plate.x=wide", "plate.x=99999999999",
          "plate.x=", "plate.x", "plate=1", "t_1.text='open", "t_1.text='a'b'", "plate.name=other",
          "plate.coltype=long", "id.visible=1", "datawindow.header.2.height=0", "datawindow.processing=3",
          "destroy nothing", ")"}) {
        EXPECT_NE(modified(list, request).error, "") << request;
    }
}

TEST(Modify, ASingleValueIsNeverAnExpression) {
    // The value is passed apart from the property's name, so its quote, its ~t and its real tab
    // stay as they are. In a request that tab would start an expression.
    const Modification change = modified(parse_definition(samples::list), "t_1", "text", "a'~t\tb");
    const auto& text = change.definition.find_object("t_1")->text;
    EXPECT_EQ(text.value, "a'~t\tb");
    EXPECT_FALSE(text.varies());
}

}  // namespace

namespace units {

// In each unit, 1000 of them across and down, how many layout units they are inside, and how far an answer
// may lie from what was given: a layout unit is coarser than a thousandth of an inch.
struct UnitCase {
    int units;
    int across;
    int down;
    // This covers one layout unit, measured in the report's unit, because lengths are kept as
    // whole layout units: in unit 3 that is 1000 / 151, about 6.6, hence 7.
    int coarseness;
};
constexpr UnitCase unit_cases[] = {
    {0, 1000, 1000, 0}, {1, 4545, 4000, 0}, {2, 436, 384, 3}, {3, 172, 151, 7}};

std::vector<int> numbers(const std::string& answers) {
    std::vector<int> all;
    std::istringstream lines{answers};
    // stoi throws on an answer such as ! or ?, so a property that isn't answered can't pass for a
    // number.
    for (std::string line; std::getline(lines, line);) all.push_back(std::stoi(line));
    return all;
}

TEST(Units, LengthsAreWrittenAnsweredAndModifiedInTheReportsUnits) {
    for (const auto& [units, across, down, coarseness] : unit_cases) {
        SCOPED_TRACE(units);
        const Definition definition =
            parse_definition("report(style=tabular units=" + std::to_string(units) +
                             ") band(name=detail height=1000)"
                             " page(margin.left=1000 margin.top=1000)"
                             " column(name=code type=char(9) x=1000 y=0 width=1000 height=1000)");
        const ReportObject& code = *definition.find_object("code");
        EXPECT_EQ(code.at.x, across);
        EXPECT_EQ(code.at.height, down);
        EXPECT_EQ(definition.detail.height, down);
        EXPECT_EQ(definition.page.margin_left, across);
        EXPECT_EQ(samples::ask(definition, "datawindow.units"), std::to_string(units));
        const std::string lengths =
            "code.x code.width datawindow.detail.height datawindow.print.margin.left "
            "datawindow.print.margin.top";
        for (const int answer : numbers(samples::ask(definition, lengths)))
            EXPECT_NEAR(answer, 1000, coarseness);

        const Modification change = modified(definition, "code.width=250 datawindow.detail.height=500");
        ASSERT_EQ(change.error, "");
        const std::vector<int> changed =
            numbers(samples::ask(change.definition, "code.width datawindow.detail.height"));
        EXPECT_NEAR(changed[0], 250, coarseness);
        EXPECT_NEAR(changed[1], 500, coarseness);
        // Writing and reading convert the lengths once more. The answers must not move, or a
        // definition would creep a little each time it is written out.
        const Definition again = parse_definition(samples::ask(change.definition, "datawindow.syntax"));
        EXPECT_EQ(again.units, units);
        EXPECT_EQ(samples::ask(again, lengths), samples::ask(change.definition, lengths)) << "no drift";
    }
    EXPECT_NE(modified(parse_definition("report() column(name=a type=long)"), "datawindow.units=2").error,
              "");
}

}  // namespace units
