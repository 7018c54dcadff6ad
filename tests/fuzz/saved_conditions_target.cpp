#include <algorithm>

#include "gridkit/filters/custom_filter_text.h"
#include "tests/fuzz/filter_grid.h"
#include "tests/fuzz/material.h"

namespace fuzz {
namespace {

using namespace rt;
using gridkit::SearchCondition;

/// The custom filter's condition rows, as its dialog reads them from the settings file.
std::vector<SearchCondition> read_back(const Text& saved) {
    DataStore rows;
    const auto definition = std::ranges::find(reports(), "d_search_set", &EmbeddedText::name);
    require(definition != reports().end() && rows.create(definition->text) == "",
            "the condition rows are defined");
    allowing_faults([&] { (void)rows.import_string(gridkit::saved_rows_as_lines(saved)); });
    std::vector<SearchCondition> conditions;
    for (int row = 1; row <= rows.row_count(); ++row) {
        const auto field = [&](const char* column) { return rows.item(row, column).text().or_empty(); };
        conditions.push_back({field("col"), field("oper"), field("text"), field("logic"), field("type"),
                              field("value"), field("coltype"), field("dbname")});
    }
    return conditions;
}

/// The settings file's line, edited by hand into anything.
bool run(std::string_view input) {
    std::vector<SearchCondition> rows = read_back(Text{std::string{input}});
    const gridkit::SearchFilter written = gridkit::search_filter(rows);
    if (written.refusal) {
        require(written.refusal->row >= 1 && written.refusal->row <= static_cast<int>(rows.size()),
                "a refusal names a row");
        return false;
    }
    if (rows.empty()) return false;

    // What is saved again reads back as the same conditions; what could not is not saved.
    if (written.saved.is_null()) return true;
    std::vector<SearchCondition> again = read_back(written.saved);
    const gridkit::SearchFilter rewritten = gridkit::search_filter(again);
    require(!rewritten.refusal, "saved conditions are taken again");
    require(rewritten.filter == written.filter, "saved conditions read back as the same filter");

    // The columns of the filter grid take the filter when the saved types are theirs.
    DataStore grid;
    fill_filter_grid(grid);
    bool own_types = true;
    for (const SearchCondition& row : rows) {
        own_types = own_types && lower(left(grid.describe(row.col + ".coltype"), 4)) == row.coltype;
    }
    const bool taken = filters_rows(grid, written.filter);
    require(taken || !own_types, "a filter of the grid's own columns is taken");
    return true;
}

Inputs seeds() {
    return {
        "c^t=^t张三^tAND^t0^t张三^tchar^tC^r^nn^t>^t100^t^t0^t100^tlong^tN",
        "c^tLIKE^tit's 100%~^tOR^t0^tit's 100%~^tchar^tC^r^nd^t>=^t2020-1-5^t^t0^t2020-1-5^tdate^tD",
        "t^t<>^t08:30^tAND^t0^t08:30^ttime^tT^r^nc^tIS NULL^t^t^t1^t^tchar^tC",
        "c^tNOT LIKE^t[a_]^t^t2^t[a_]^tchar^tC",
        "x) or (1=1^t=^t1^t^t0^t1^tchar^tX",
        "garbage without fields",
        // A joining word that the dialog never writes went into the filter as it stood.
        "t^t<>^t08:30^t\x01ND^t0^t08:30^ttime^tT^r^nc^tIS NULL^t^t^t1^t^tchar^tC",
        // A number column's value left out while its text stands went into the filter as "n > ".
        "c^t=^t张三^tAND^t0^t张三^tchar^tC^r^nn^t>^t100^t^t0^t^tlong^tN",
    };
}

}  // namespace

const Target saved_conditions_target{"saved_conditions", run, seeds};

}  // namespace fuzz
