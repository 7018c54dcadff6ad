/*
 * Works out what a cell holds after a replacement and whether the cell may be changed at all.
 * Replacement goes by text, over every occurrence or one counted span, or by value, where the
 * column type selects a rule that checks and converts. For text shown through a mask, a selection
 * can be mapped back to the stored characters it covers. The functions keep no state between calls
 * and return a text, a status word or a verdict.
 */
#include "gridkit/find_replace/cell_replace.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/global_replace.h"
#include "host_interface/values/encoding.h"

namespace gridkit {

using namespace rt;

Text of_replace_all(const Text& as_string1, const Text& as_string2, const Text& as_string3,
                    Boolean matchcase) {
    if (as_string1.is_null() || as_string2.is_null() || as_string2.is_empty()) return as_string1;
    const bool ignore_case = !static_cast<bool>(matchcase);
    if (as_string3.is_null()) {
        // A replacement with nothing is nothing, wherever it would go.
        return pos(ignore_case ? lower(as_string1) : as_string1,
                   ignore_case ? lower(as_string2) : as_string2) > 0
                   ? Text{null}
                   : as_string1;
    }
    return common::replace_every(as_string1, as_string2, as_string3, ignore_case);
}

// start counts from 1: abcdef with start 3, count 2 and X gives abXef. A count of 0 inserts.
Text replaced_part(const Text& text, Long start, Long count, const Text& by) {
    return left(text, start - 1) + by + mid(text, start + count);
}

namespace {

std::vector<Text> characters_of(const Text& text) {
    std::vector<Text> characters;
    const std::string& utf8 = text.str();
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        encoding::next_character(utf8, at);
        characters.emplace_back(utf8.substr(start, at - start));
    }
    return characters;
}

}  // namespace

// Walks the masked text and the stored characters side by side: a masked character equal to the
// next stored one uses it up, any other belongs to the mask. With stored 12345678 shown as
// 1234-5678, the selection 4-5 spans positions 4 to 6 and covers 45.
Text covered_by_selection(const Text& stored, const Text& masked, const Text& selected) {
    const std::vector<Text> stored_characters = characters_of(stored);
    const Long first = pos(masked, selected);
    const Long last = first + len(selected) - 1;
    Text covered;
    std::size_t next = 0;
    Long at = 1;
    for (const Text& character : characters_of(masked)) {
        if (next < stored_characters.size() && stored_characters[next] == character) {
            if (at >= first && at <= last) {
                covered += character;
            } else if (at > last) {
                break;
            }
            ++next;
        }
        // Advances by len so that the position stays in the units of pos and len, whatever they
        // count for this character.
        at += len(character);
    }
    return covered;
}

// Answers "!" for a missing column or row. Protection is tested before display-only, so a cell
// with both is protected.
Text wf_colstatus(const Grid& adw_toacton, const Text& as_column, Long al_row) {
    if (is_blank(as_column) || al_row.is_null() || al_row < 1) return "!";
    if (adw_toacton.describe(as_column + ".TabSequence") == "0") return "protected";

    Text protect = adw_toacton.describe(as_column + ".Protect");
    const auto quote = [](const Text& character) { return character == "'" || character == "\""; };
    if (quote(left(protect, 1))) {
        protect = mid(protect, 2);
        if (quote(right(protect, 1))) protect = left(protect, len(protect) - 1);
    }
    if (is_number(protect)) {
        if (to_long(protect) != 0) return "protected";
    } else {
        // A conditional property reads "value<tab>expression".
        const Long tab = pos(protect, "\t");
        // For 0, a tab and if(a>1,1,0) this leaves if(a>1,1,0). Without a tab the expression is
        // taken from the third character.
        const Text expression = tab > 0 ? mid(protect, tab + 1) : mid(protect, 3);
        const Text answer = adw_toacton.describe("evaluate(" + literal(expression) + "," +
                                                 std::to_string(al_row.value()) + ")");
        // An answer that is no number counts as protected, so a failed evaluation never opens the
        // cell.
        if (!is_number(answer) || to_long(answer) != 0) return "protected";
    }
    return adw_toacton.describe(as_column + ".Edit.DisplayOnly") == "yes" ? "readonly" : "editable";
}

namespace {

// convert relies on the checks: replace_value calls it only on texts that is_value or takes has
// accepted.
struct ValueRule {
    bool (*is_value)(const Text&);
    Value (*convert)(const Text&);
    bool (*takes)(const Text&);
    const char* message;
};

bool number(const Text& text) {
    return is_number(text);
}
bool date(const Text& text) {
    return Date::parse(text.str()).has_value();
}
bool time(const Text& text) {
    return Time::parse(text.str()).has_value();
}
/// A number that a whole-number column can hold once its fraction is cut.
bool whole(const Text& text) {
    if (!is_number(text)) return false;
    // Judged as a Decimal, so that a number beyond 64 bits is turned away before to_long has to
    // hold it; 12.7 is judged as 12.
    const Decimal number = to_decimal(text).truncated(0);
    return number >= Decimal{std::numeric_limits<std::int64_t>::min()} &&
           number <= Decimal{std::numeric_limits<std::int64_t>::max()};
}
bool above_zero(const Text& text) {
    // The range test goes first, so to_long sees only texts that fit; 0 is refused.
    return whole(text) && to_long(text) > 0;
}

constexpr const char* not_a_number = "用来替换的内容不是一个有效的数值。";

// Whole numbers are compared and written whole; "numb" columns hold fractions, so they go with "deci".
constexpr ValueRule whole_rule{whole, [](const Text& t) { return Value{to_long(t)}; }, whole, not_a_number};
constexpr ValueRule unsigned_rule{whole, [](const Text& t) { return Value{to_long(t)}; }, above_zero,
                                  not_a_number};
constexpr ValueRule decimal_rule{number, [](const Text& t) { return Value{to_decimal(t)}; }, number,
                                 not_a_number};
constexpr ValueRule date_rule{date, [](const Text& t) { return Value{*Date::parse(t.str())}; }, date,
                              "用来替换的内容不是一个有效的日期。"};
constexpr ValueRule time_rule{time, [](const Text& t) { return Value{*Time::parse(t.str())}; }, time,
                              "用来替换的内容不是一个有效的时间。"};

const ValueRule* rule_of(const Text& key) {
    if (key == "long" || key == "inte") return &whole_rule;
    if (key == "ulon") return &unsigned_rule;
    if (key == "numb" || key == "deci") return &decimal_rule;
    if (key == "date") return &date_rule;
    if (key == "time") return &time_rule;
    return nullptr;
}

}  // namespace

ValueReplacement replace_value(const Text& coltype, const Text& selected, const Text& searched,
                               const Text& replacement) {
    const ValueRule* rule = rule_of(left(lower(coltype), 4));
    if (!rule) return {};
    // Refusal comes last, so a bad replacement is reported only for a cell that would be changed.
    // In a long column with 12 searched, 112 is unchanged although its text contains 12, while 12
    // with the replacement x is refused.
    if (!rule->is_value(selected) || !rule->is_value(searched)) return {ValueVerdict::unchanged};
    if (!identical(rule->convert(selected), rule->convert(searched))) return {ValueVerdict::unchanged};
    if (!rule->takes(replacement)) return {ValueVerdict::refused, {}, rule->message};
    return {ValueVerdict::write, rule->convert(replacement)};
}

}  // namespace gridkit
