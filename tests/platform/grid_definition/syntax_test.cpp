/*
 * Parses definition texts into Definition values, writes them back and compares, and checks the
 * fault messages for malformed input. The samples and their helpers come from samples.h: ask puts
 * property questions to a definition, and first_difference compares two definitions. Refusals go
 * through fault_of, which turns the parser's exception into a string that can be compared. The
 * last test covers lookup by registered name and by syntax text, where equal requests must give
 * equal results.
 */
#include <gmock/gmock.h>

#include "host_interface/objects/registry.h"
#include "tests/platform/grid_definition/samples.h"

namespace {

using namespace rt;
using samples::ask;
using testing::ContainsRegex;
using testing::HasSubstr;

// The name d_bad goes into the parser because fault messages start with it. An exception of
// another type is not caught here, so it fails the calling test instead of passing for a refusal.
std::string fault_of(std::string_view text) {
    try {
        parse_definition(text, "d_bad");
    } catch (const DefinitionFault& fault) {
        return fault.what();
    }
    return "accepted";
}

TEST(Syntax, ReadsTheDataSourceAndItsDefaults) {
    const Definition list = parse_definition(samples::list);
    EXPECT_EQ(list.table.select,
              "select id, plate, kind, stored, price, worn, state from tyres where plate = :as_plate");
    EXPECT_EQ(list.table.arguments.at(0).name, "as_plate");
    // The answers to several questions come back in one string, in the order asked, with a newline
    // between them.
    EXPECT_EQ(ask(list, "id.update plate.update price.update"), "no\nyes\nno");
    EXPECT_EQ(list.object_of_column(0), nullptr);

    const Definition form = parse_definition(samples::form);
    EXPECT_FALSE(form.columns[0].updatable);
    EXPECT_EQ(form.columns[4].initial, "");
    EXPECT_EQ(ask(form, "remark.tabsequence plate.tabsequence 车主.tabsequence stored.tabsequence"),
              "10\n20\n0\n30");
}

TEST(Syntax, SurvivesTheRoundTripAlsoAfterModify) {
    std::vector definitions{
        parse_definition(samples::list), parse_definition(samples::form), parse_definition(samples::document),
        parse_definition("report() text(x=0 y=1000000 height=1000000)"),
        parse_definition("report() column(name=a type=long heading=A width=300 visible=0) "
                         "column(name=b type=long heading=B width=500 visible=0) "
                         "text(band=footer x=12 y=0 width=490)")};
    // Each request starts from definitions[0], so the changes do not build on one another. Price,
    // for instance, is still there to be destroyed after the earlier requests.
    for (const char* request : {"kind.visible=0 stored.visible=0 price.width=900 t_1.text='a~tb'",
                                "state.x=0", "plate.width=1000000 kind.width=1000000",
                                "plate.visible=0 datawindow.processing=5", "destroy price"}) {
        const Modification change = modified(definitions[0], request);
        ASSERT_EQ(change.error, "");
        definitions.push_back(change.definition);
    }
    for (const Definition& definition : definitions) {
        const Definition copy = parse_definition(write_definition(definition));
        // Comparing the values finds what writing or parsing lost. Comparing the two written texts
        // as well shows that a second pass changes nothing more.
        EXPECT_EQ(samples::first_difference(definition, copy), "");
        EXPECT_EQ(write_definition(copy), write_definition(definition));
    }
}

TEST(Syntax, HoldsWhatTheExportSearchesFor) {
    const std::string list = ask(parse_definition(samples::list), "DataWindow.Syntax");
    EXPECT_THAT(list, ContainsRegex(R"(group\(level=1 by=\([^)]*\)[^)]*newpage=y)"));
    EXPECT_THAT(list, HasSubstr(R"(arguments=(("as_plate", string),("ad_day", date)))"));
    EXPECT_THAT(list, HasSubstr(R"(sort="price D")"));
    EXPECT_THAT(write_definition(parse_definition(samples::document)),
                HasSubstr("\r\ncolumn(name=size_2 row_in_detail=2 "));
}

TEST(Syntax, RefusesAFaultWithNameLineAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"column(name=b type=long\n hedding=x)", "line 4: 'column' has no property 'hedding'"},
        {"column(name=b type=lung)", "line 3: type: unknown type 'lung'"},
        {"column(name=b heading=B)", "line 3: column 'b' needs a type"},
        {"column(name=A type=long)", "line 3: column 'a' is declared twice"},
        {"compute(name=a expression=1)", "line 3: the name 'a' is used twice"},
        {"text(text=\"open)\n\n", "line 3: text: a quote is not closed"},
        {"text(text=x\ntext(text=y)", "line 3: 'text' is not closed"},
        {"text(text=x text=y)", "line 3: 'text' is given twice"},
        {"text(band=summary under=b)", "line 3: there is no object 'b'"},
        {"text(band=trailer.1)", "line 3: there is no band 'trailer.1'"},
        {"text(x=5)", "line 3: x and y go together"},
        {"text(x=5 y=5 width=-1)", "line 3: width: '-1' is no whole number from 0 to 1000000"},
        {"text(band=footer height=999000)\ntext(band=footer height=999000)", "line 4: the band is too high"},
        {"group(by=b)", "line 3: there is no column 'b' to group by"},
        {"section(colour=1)", "line 3: 'section' has no property 'colour'"},
        {"section(columns=2)\ntext(col=2 span=2)", "line 4: the section has only 2 columns"},
        {"chart()", "line 3: unknown clause 'chart'"},
        {"graph()", "line 3: graph(...) needs style=graph"},
    };
    for (const auto& [lines, fault] : cases) {
        EXPECT_EQ(fault_of(std::string{"report()\ncolumn(name=a type=long heading=A)\n"} + lines),
                  std::string{"d_bad, "} + fault);
    }
    EXPECT_EQ(fault_of(""), "d_bad, line 1: a definition starts with report(...)");
    // The depth of the nesting is the point here: the parser has to come to a refusal and must not
    // run out of stack on 100,000 open parentheses.
    EXPECT_THAT(fault_of("report(style=" + std::string(100'000, '(')), HasSubstr("not closed"));
}

TEST(Syntax, DamagedTextIsAcceptedOrRefusedButNeverCrashes) {
    for (const std::string_view text : {samples::list, samples::form, samples::document}) {
        // The positions are bytes, not characters, so some cuts and deletions fall inside a
        // Chinese character and leave broken UTF-8.
        for (std::size_t at = 0; at < text.size(); ++at) {
            // The result is dropped because either outcome will do. What fails the test is a crash
            // or an exception that is not a DefinitionFault.
            fault_of(text.substr(0, at));
            fault_of(std::string{text}.erase(at, 1));
        }
    }
}

TEST(Syntax, ParsesEachDefinitionOnce) {
    static constexpr EmbeddedText texts[] = {{"d_cached", samples::list}};
    registry().add_definitions(texts);
    EXPECT_EQ(registered_definition("D_Cached"), registered_definition("d_cached"));
    EXPECT_THROW(registered_definition("d_missing"), DefinitionFault);

    // Another text is looked up between the two requests for the form, so remembering just the
    // latest one would not do. The second request passes a fresh string, so the match must rest on
    // the content and not on the address.
    const auto form = definition_from_syntax(samples::form);
    EXPECT_NE(definition_from_syntax(samples::list), form);
    EXPECT_EQ(definition_from_syntax(std::string{samples::form}), form);
}

}  // namespace
