/*
 * Fuzzes the definition syntax of the grid. The text before the first form feed is parsed, written
 * and parsed again; the text after it serves as requests for Describe and Modify, first on the
 * bare definition and then in a DataStore that also filters, sorts and lays out pages. Text that
 * does not parse ends the run early with false.
 */
#include "host_interface/grid/grid.h"
#include "platform/grid/definition/describe.h"
#include "platform/grid/definition/syntax.h"
#include "platform/grid/grid_model.h"
#include "tests/fuzz/material.h"
#include "tests/platform/grid_definition/samples.h"

namespace fuzz {
namespace {

using namespace rt;

/// Parts an input into a definition and the requests for Describe and Modify.
constexpr char separator = '\f';

// Compares a definition with what is left of it after writing and parsing. A DefinitionFault is
// not caught here, so text that the writer makes and the parser refuses leaves run as a fault.
void check_round_trip(const Definition& definition) {
    const Definition copy = parse_definition(write_definition(definition));
    const std::string difference = samples::first_difference(definition, copy);
    require(difference.empty(), "the syntax holds every property: " + difference);
}

void use_in_a_grid(std::string_view text, std::string_view requests) {
    DataStore grid;
    // create answers with an empty string on success. A text can parse and still not make a grid,
    // and then there is nothing more to try.
    if (grid.create(text) != "") return;
    // Gives the filter, the sort and the layout some rows to work on.
    for (int i = 0; i < 3; ++i) grid.insert_row();
    grid.describe(requests);
    (void)grid.modify(requests);
    grid.filter();
    grid.sort();
    // Must hold whatever the requests changed, even when the filter leaves no row.
    require(grid.model().layout().page_count() >= 1, "a report has a page");
}

bool run(std::string_view input) {
    // Without a separator find gives npos, and the whole input is the definition.
    const std::string_view text = input.substr(0, input.find(separator));
    // Skips the separator. For "ab" without one, the start would be 3, and substr throws for a
    // start past the end; min brings it back to 2, which gives empty requests.
    const std::string_view requests = input.substr(std::min(text.size() + 1, input.size()));
    Definition definition;
    try {
        definition = parse_definition(text);
    } catch (const DefinitionFault&) {
        return false;
    }
    check_round_trip(definition);
    samples::ask(definition, requests);
    // A refused request gives no definition worth checking. An accepted one must survive writing
    // and parsing just as the first did.
    if (const Modification change = modified(definition, requests); change.error.empty()) {
        check_round_trip(change.definition);
    }
    // Faults are accepted while the grid runs with arbitrary requests, but not in the round trips
    // above.
    allowing_faults([&] { use_in_a_grid(text, requests); });
    return true;
}

Inputs seeds() {
    Inputs inputs;
    for (const EmbeddedText& report : reports()) inputs.emplace_back(report.text);
    // Found by fuzzing: a graph without its graph(...) clause was taken, and its text then refused.
    inputs.emplace_back("report(style=graph)\ntable(columns=((a char(2))))");
    // The fuzzer cannot guess names that are looked up by hash.
    const auto set_each = [&](const std::string& owner, const auto& properties) {
        // Adds one input per property, each setting it to 1 on the sample list, so that every name
        // in the tables is tried at least once.
        for (const auto& property : properties.all()) {
            inputs.push_back(std::string{samples::list} + separator + owner + std::string{property.name} +
                             "=1");
        }
    };
    set_each("datawindow.", syntax::report_properties());
    set_each("datawindow.table.", syntax::table_properties());
    set_each("datawindow.print.", syntax::page_properties());
    set_each("datawindow.detail.", syntax::band_properties());
    set_each("plate.", syntax::column_properties());
    set_each("plate.", syntax::object_properties());
    for (const std::string_view text : {samples::list, samples::form, samples::document}) {
        // The sample as the writer puts it is a seed beside the sample's own text, so both
        // spellings are varied.
        inputs.push_back(write_definition(parse_definition(text)));
        for (const char* requests :
             {"datawindow.objects datawindow.table.select #2.coltype evaluate('rowcount() + page()', 1)",
              "datawindow.detail.height=90 datawindow.print.orientation=1 datawindow.table.sort='#1 D'",
              "plate.width=900 plate.color='0~tif(getrow() = 1, 255, 0)' stored.visible=0 destroy price"}) {
            // Pairs each of the three samples with a query, a change to the report and a change to
            // its objects, which makes nine inputs.
            inputs.push_back(std::string{text} + separator + requests);
        }
    }
    return inputs;
}

}  // namespace

const Target definition_target{"definition", run, seeds};

}  // namespace fuzz
