/*
 * Reads a column's declared type into a kind and a size, then uses both to turn a grid's display
 * format into a spreadsheet's. The result of of_get_item_coltype is what of_change_format expects
 * as its traits. There, bracketed keywords are first replaced by number pictures, and only a
 * format with semicolons then has its sections cut. Nothing is kept between calls.
 */
#include "sheetwright/renderer/value_traits.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "sheetwright/support/string_service.h"

namespace sheetwright {

using namespace rt;

namespace {

// Names are compared exactly with a lower-cased type, so an entry must be in lower case. A name
// that is not listed becomes ValueKind::other.
constexpr std::pair<std::string_view, ValueKind> kinds_by_name[] = {
    {"char", ValueKind::text},         {"string", ValueKind::text},        {"decimal", ValueKind::number},
    {"int", ValueKind::number},        {"integer", ValueKind::number},     {"long", ValueKind::number},
    {"ulong", ValueKind::number},      {"number", ValueKind::number},      {"real", ValueKind::number},
    {"datetime", ValueKind::datetime}, {"timestamp", ValueKind::datetime}, {"date", ValueKind::date},
    {"time", ValueKind::time},
};

/// Spreadsheets show a longer text as ### when its cell has the text format.
constexpr int longest_formatted_text = 255;

const char* general_format(ValueKind kind) {
    switch (kind) {
        case ValueKind::date: return "dd.mm.yyyy";
        case ValueKind::datetime: return "dd.mm.yyyy hh:mm";
        case ValueKind::time: return "hh:mm";
        // Numbers too; their cells stay numeric.
        default: return "@";
    }
}

Text without_keywords(Text format, ValueKind kind) {
    const std::pair<const char*, const char*> keywords[] = {{"[general]", general_format(kind)},
                                                            {"[currency]", "$#,##0.00"},
                                                            {"[shortdate]", "dd.mm.yyyy"},
                                                            {"[date]", "dd.mm.yyyy"},
                                                            {"[time]", "hh:mm"}};
    for (const auto& [keyword, picture] : keywords) {
        // Each pass works on the result of the one before. No picture contains a keyword, so
        // nothing is replaced twice.
        format = n_dwr_string::of_globalreplace(format, keyword, picture);
    }
    return format;
}

/// The section for null has no counterpart in a spreadsheet: it is a number's fourth, and otherwise the
/// second.
Text kept_sections(const Text& format, ValueKind kind) {
    std::vector<Text> sections;
    n_dwr_string::of_parsetoarray(format, ";", sections);
    // A number's "a;b;c;d" keeps "a", "b" and "c"; the other kinds keep just "a".
    sections.resize(kind == ValueKind::number ? 3 : 1);

    Text joined;
    n_dwr_string::of_arraytostring(sections, ";", joined);
    // Literals change from single to double quotes. The "@" that "[general]" became for a number
    // turns into "General" here, as "@" would make that section text.
    return n_dwr_string::of_globalreplace(n_dwr_string::of_globalreplace(joined, "'", "\""), "@", "General");
}

}  // namespace

ValueTraits of_get_item_coltype(const Text& column_type) {
    const std::string type = lower(column_type).str();
    // For "char(20)" this is 4, so the name is "char" and atoi reads "20)" as 20. In
    // "decimal(10,2)" it stops at the comma and gives 10. Without a parenthesis, substr takes the
    // whole string and the size is 0.
    const std::size_t open = type.find('(');
    const std::string name = trim(type.substr(0, open)).str();
    const auto* known = std::ranges::find(kinds_by_name, name, [](const auto& entry) { return entry.first; });
    return {known == std::end(kinds_by_name) ? ValueKind::other : known->second,
            open == type.npos ? 0 : std::atoi(type.c_str() + open + 1)};
}

Text of_change_format(const Text& display_format, ValueTraits traits) {
    if (traits.size > longest_formatted_text) return "";
    // One "@" anywhere discards the rest of the format: "@;@" on a date column ends up as
    // "dd.mm.yyyy".
    const bool is_general = display_format.is_empty() || pos(display_format, "@") > 0;
    const Text format = without_keywords(is_general ? "[general]" : display_format, traits.kind);
    return pos(format, ";") > 0 ? kept_sections(format, traits.kind) : format;
}

}  // namespace sheetwright
