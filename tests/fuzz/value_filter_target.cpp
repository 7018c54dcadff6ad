/*
 * Checks the value filter from both ends: it reads the input as a saved filter text, then as the
 * lines of the dialog, from which a filter is built. The lines that should make a clause are
 * worked out here separately, and the built filter must read back as those and then go onto a
 * grid. An input without a clause, or with a column name that is not plain, stops early and counts
 * as refused.
 */
#include <algorithm>
#include <cctype>

#include "gridkit/filters/filter_support.h"
#include "gridkit/filters/value_filter_text.h"
#include "tests/fuzz/filter_grid.h"
#include "tests/fuzz/material.h"

namespace fuzz {
namespace {

using namespace rt;
using gridkit::ValueLine;

/// Lines of the value filter's dialog, each "column^Aoperator^Avalue^Aconnector^Aformat", parted by ^B. The
/// connector is "a" for And and "o" for Or.
constexpr char field_separator = '\x01', line_separator = '\x02';

std::vector<ValueLine> lines_of(const Grid& grid, std::string_view input) {
    std::vector<ValueLine> lines;
    for (const std::string_view line : pieces(input, line_separator)) {
        const auto fields = pieces(line, field_separator);
        const auto field = [&](std::size_t i) {
            // A line may have fewer than five fields. What is left out reads as empty text, so a
            // line of n, 大于 and 100 has no connector and no format.
            return i < fields.size() ? Text{std::string{fields[i]}} : Text{""};
        };
        ValueLine read{.colname = field(0), .eq = field(1), .coldata = field(2), .format = field(4)};
        read.colfilterdata = read.coldata;
        read.collabel = grid.describe(read.colname + "_t.text");
        read.coltype = grid.describe(read.colname + ".coltype");
        // The connector carries its own spaces. A field other than a or o leaves it empty, and
        // kept then drops the line unless it is the last.
        read.logic = field(3) == "a" ? " And " : field(3) == "o" ? "  Or " : "";
        lines.push_back(std::move(read));
    }
    return lines;
}

// Meant for operators that is_matching accepts: whatever is not one of the two named here comes
// out as contains, even 等于.
gridkit::Match match_of(const Text& eq) {
    return eq == "左匹配"   ? gridkit::Match::begins
           : eq == "右匹配" ? gridkit::Match::ends
                            : gridkit::Match::contains;
}

bool is_matching(const Text& eq) {
    return eq == "左匹配" || eq == "右匹配" || eq == "包含";
}

/// The lines that make a clause, as the filter's grammar promises.
std::vector<ValueLine> kept(const std::vector<ValueLine>& lines) {
    std::vector<ValueLine> clauses;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ValueLine& line = lines[i];
        // The last line needs no connector, and last means last in the input, not among the
        // clauses. With three lines whose connectors are a, none and none, the first and third
        // stay and the second goes.
        if (line.colname.is_empty() || (line.logic.is_empty() && i + 1 < lines.size())) continue;
        if (gridkit::of_eqdata(line.eq).is_empty()) continue;
        clauses.push_back(line);
    }
    return clauses;
}

/// A text column without a format is written as the operator typed it, and must be read back so.
void check_read_back(const std::vector<ValueLine>& lines, const Text& filter) {
    const auto clauses = gridkit::read_value_filter(filter);
    require(clauses.has_value(), "the filter written is read back");
    require(clauses->size() == lines.size(), "each line is read back as one clause");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ValueLine& line = lines[i];
        const gridkit::ValueClause& clause = (*clauses)[i];
        require(clause.column == line.colname, "a clause keeps its column");
        // Other types and formatted columns are checked for their column name alone. Four letters
        // are compared, so a type such as char(20) counts as char.
        if (lower(left(line.coltype, 4)) != "char" || !line.format.is_empty()) continue;
        require(clause.quoted, "a text is quoted");
        if (is_matching(line.eq)) {
            require(is_matching(clause.eq), "a match stays a match");
            // Patterns are compared, not operator and value, so a clause may come back with
            // another matching operator if the pattern is the same.
            require(gridkit::like_pattern(match_of(clause.eq), clause.value) ==
                        gridkit::like_pattern(match_of(line.eq), line.colfilterdata),
                    "a match is read back as the same pattern");
        } else {
            require(clause.eq == trim(line.eq), "a clause keeps its operator");
            require(clause.value == line.colfilterdata, "a clause keeps its value");
        }
    }
}

bool run(std::string_view input) {
    DataStore grid;
    fill_filter_grid(grid);

    // What was saved in a grid's filter, and read back when the dialog opens.
    const Text raw{std::string{input}};
    // This part has no bearing on the result: the dialog lines below decide whether the input
    // counts as accepted.
    if (const auto clauses = gridkit::read_value_filter(raw)) {
        for (const gridkit::ValueClause& clause : *clauses)
            require(!clause.column.is_empty(), "a clause has a column");
    }

    const std::vector<ValueLine> lines = lines_of(grid, input);
    const gridkit::ValueFilter built = gridkit::value_filter(lines);
    const std::vector<ValueLine> clauses = kept(lines);
    require(built.filter.is_empty() == clauses.empty(), "a filter is written when a line makes a clause");
    if (clauses.empty()) return false;

    bool plain = true;
    for (const ValueLine& line : clauses) {
        // The character comes in as unsigned because isalnum is undefined for negative values,
        // which bytes above 127 are where char is signed.
        plain = plain && !line.coltype.is_empty() &&
                std::ranges::all_of(line.colname.str(),
                                    [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    }
    if (!plain) return false;
    check_read_back(clauses, built.filter);

    bool texts = true;
    for (const ValueLine& line : clauses) texts = texts && lower(left(line.coltype, 4)) == "char";
    const bool taken = filters_rows(grid, built.filter);
    require(taken || !texts, "a filter on text columns is always taken");
    return taken;
}

Inputs seeds() {
    const auto line = [](std::initializer_list<std::string_view> fields) {
        std::string text;
        for (const std::string_view field : fields) text += std::string{field} + field_separator;
        // Takes off the separator after the last field, so a list must have at least one field.
        text.pop_back();
        return text;
    };
    return {
        line({"c", "等于", "张三", "a"}) + line_separator + line({"n", "大于", "100"}),
        line({"c", "包含", "it's 100%~", "o"}) + line_separator + line({"d", "大于等于", "2020-1-5"}),
        line({"a", "小于", "1,000.00", "a", "#,##0.00"}) + line_separator + line({"t", "不等于", "08:30:00"}),
        line({"c", "左匹配", "[a_]\t\r\n'\"", "a"}) + line_separator + line({"c", "右匹配", "%"}),
        line({"dt", "小于等于", "2024-02-29 14:05", "o", "yyyy-mm-dd hh:mm"}) + line_separator +
            line({"c", "不等于", "~t"}),
        "(c    = '张三') And (n    > 100)  Or (String(d,'yyyy-mm-dd')   >= '2020-01-01')",
        "(c Like '%it~'s%') And (String(a,'#,##0.00')    < '1,000.00')",
    };
}

}  // namespace

const Target value_filter_target{"value_filter", run, seeds};

}  // namespace fuzz
