/*
 * Reads a grid's definition through Describe and turns it into the list of fields that a rule lets
 * through. Columns are walked by number, and each takes its heading from the rule's source, is
 * tested and then loses its colon if asked. Computed fields are found afterwards through the
 * object names. Nothing is cached, so each call sees the grid as it is then.
 */
#include "gridkit/shared/field_lister.h"

#include <string>

namespace gridkit {

using namespace rt;

namespace {

Text heading_of(const Grid& grid, const Text& name) {
    return grid.describe(name + "_t.text");
}

Text column_heading(const Grid& grid, const Text& name, HeadingSource source) {
    switch (source) {
        case HeadingSource::text: return heading_of(grid, name);
        case HeadingSource::text_else_column_tag: {
            const Text heading = trim(heading_of(grid, name));
            // Only a missing heading object leads to the tag; one with blank text gives an empty
            // heading.
            return heading.is_null() || heading == "!" ? trim(grid.describe(name + ".tag")) : heading;
        }
        case HeadingSource::heading_tag_else_text: {
            const Text tag = trim(grid.describe(name + "_t.tag"));
            // Without a heading object the tag is "!", which is returned as it is for the heading
            // test to reject.
            return tag.is_empty() || tag == "?" ? trim(heading_of(grid, name)) : tag;
        }
    }
    return heading_of(grid, name);
}

}  // namespace

bool passes(HeadingTest test, const Text& heading) {
    switch (test) {
        case HeadingTest::any: return true;
        case HeadingTest::present: return !heading.is_null() && heading != "!";
        // A null heading has a null length, which counts as 0 and fails.
        case HeadingTest::two_bytes_trimmed: return len(trim(heading)).or_zero() >= 2;
        case HeadingTest::over_one_byte: return len(heading).or_zero() > 1;
        case HeadingTest::answered: return !heading.is_empty() && heading != "!" && heading != "?";
    }
    return false;
}

Text without_colon(const Text& heading) {
    if (right(heading, 1) != ":") return heading;
    return left(heading, len(heading) - 1);
}

std::vector<Text> object_names(const Grid& grid) {
    std::vector<Text> names;
    const std::string list = upper(trim(grid.describe("DataWindow.Objects"))).str();
    // "A\tB" gives A from 0 to 1, then B from 2 to the end; a trailing tab adds no empty name.
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t tab = list.find('\t', start);
        const std::size_t end = tab == std::string::npos ? list.size() : tab;
        names.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::vector<ListedField> list_fields(const Grid& grid, const FieldRule& rule) {
    std::vector<ListedField> fields;
    const Long count = to_long(grid.describe("DataWindow.Column.Count"));
    for (int number = 1; number <= count; ++number) {
        const std::string column = "#" + std::to_string(number);
        if (rule.detail_columns_only && lower(grid.describe(column + ".Band")) != "detail") continue;
        const Text name = grid.describe(column + ".Name");
        if (rule.shown_columns_only && grid.describe(name + ".visible") != "1") continue;
        Text heading = column_heading(grid, name, rule.column_heading_source);
        // The test sees the heading with its colon, so the rule's length counts include it.
        if (!passes(rule.column_heading, heading)) continue;
        if (rule.strip_colon) heading = without_colon(heading);
        fields.push_back({rule.upper_case_column_names ? upper(name) : name, heading, number});
    }
    if (!rule.computed_fields) return fields;

    // Objects of other types are skipped here, and the rule's band and visibility flags are not
    // applied to computed fields.
    for (const Text& name : object_names(grid)) {
        if (upper(grid.describe(name + ".Type")) != "COMPUTE") continue;
        Text heading = heading_of(grid, name);
        if (!passes(rule.computed_heading, heading)) continue;
        if (rule.strip_colon) heading = without_colon(heading);
        fields.push_back({name, heading, 0});
    }
    return fields;
}

}  // namespace gridkit
