/*
 * Converts column types and code tables between their text and their values. Parsing, and the list
 * of type words, draw on one table of known words, so a word added there reaches both;
 * ColumnType::name has its own switches and must be kept in step with it. Code tables are read and
 * written by a matching pair of functions.
 */
#include "platform/grid/definition/column.h"

#include <algorithm>

#include "host_interface/grid/grid.h"
#include "platform/grid/definition/name_map.h"
#include "platform/grid/definition/scanner.h"

namespace rt {

std::string ColumnType::name() const {
    // The named variant wins over the kind of value: "integer" is stored as a whole number with
    // int_, and answers "int". Only `usual` goes on to the second switch.
    switch (named) {
        case Named::ulong: return "ulong";
        case Named::int_: return "int";
        case Named::real: return "real";
        case Named::timestamp: return "timestamp";
        case Named::usual: break;
    }
    switch (value) {
        case ValueType::whole:
        case ValueType::boolean: return "long";
        case ValueType::decimal: return "decimal(" + std::to_string(size) + ")";
        case ValueType::real: return "number";
        case ValueType::date: return "date";
        case ValueType::time: return "time";
        case ValueType::datetime: return "datetime";
        // A size that was not given is 0, so "string" answers "char(0)".
        default: return "char(" + std::to_string(size) + ")";
    }
}

namespace {

/// What a type's word in a definition declares.
struct KnownType {
    ValueType value;
    ColumnType::Named named = ColumnType::Named::usual;
};

const NameMap<KnownType>& known_types() {
    using enum ValueType;
    using Named = ColumnType::Named;
    // Synonyms share one meaning, so the word that was written is not kept: "string" and "char"
    // parse alike.
    static const NameMap<KnownType> types{{"char", {text}},
                                          {"string", {text}},
                                          {"long", {whole}},
                                          {"ulong", {whole, Named::ulong}},
                                          {"int", {whole, Named::int_}},
                                          {"integer", {whole, Named::int_}},
                                          {"decimal", {decimal}},
                                          {"number", {real}},
                                          {"real", {real, Named::real}},
                                          {"date", {date}},
                                          {"datetime", {datetime}},
                                          {"timestamp", {datetime, Named::timestamp}},
                                          {"time", {time}}};
    return types;
}

}  // namespace

std::optional<ColumnType> ColumnType::parse(std::string_view name) {
    using enum ValueType;
    constexpr int largest_size = 1'000'000;

    // Without a parenthesis this is npos, and the substr below then takes the whole name.
    const std::size_t open = name.find('(');
    const auto found = known_types().find(name.substr(0, open));
    if (found == known_types().end()) return std::nullopt;
    const KnownType known = found->second;
    if (open == name.npos) return ColumnType{known.value, 0, known.named};

    // Only text and decimal take a size. The closing parenthesis must be checked before the size
    // is cut out, or the length computed below could wrap around. For "decimal(2)" it is 10 - 7 -
    // 2 = 1 character.
    if (!name.ends_with(')') || (known.value != text && known.value != decimal)) return std::nullopt;
    const auto size = syntax::whole_number(name.substr(open + 1, name.size() - open - 2));
    // The range is checked before the cast to int; 0 and 1,000,000 both pass.
    if (!size || *size < 0 || *size > largest_size) return std::nullopt;
    return ColumnType{known.value, static_cast<int>(*size)};
}

std::vector<ColumnTypeWord> column_type_words() {
    std::vector<ColumnTypeWord> words;
    for (const auto& [word, known] : known_types()) words.push_back({word, is_numeric(known.value)});
    std::ranges::sort(words, {}, &ColumnTypeWord::word);
    return words;
}

CodeTable parse_code_table(std::string_view text) {
    CodeTable table;
    while (!text.empty()) {
        // The slash is sought after the tab, so that a display text may hold one.
        const std::size_t tab = text.find('\t');
        // In "On/Off<TAB>Y/None<TAB>N" the tab is at 6, so the search skips the slash at 2 and
        // ends the entry at 8. An entry without a tab ends at its first slash only if no tab
        // follows in the remaining text.
        const std::size_t end = std::min(text.find('/', tab == text.npos ? 0 : tab), text.size());
        const std::string_view entry = text.substr(0, end);
        // An entry without a tab serves as both display text and data.
        table.push_back({std::string{entry.substr(0, tab)},
                         std::string{tab == text.npos ? entry : entry.substr(tab + 1)}});
        // The last entry may lack its slash; then end + 1 would pass the end of the text, which
        // remove_prefix does not allow.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return table;
}

std::string code_table_text(const CodeTable& table) {
    std::string text;
    // Every entry gets its tab and slash, so a table read from "A" is written as "A<TAB>A/".
    for (const CodeTableEntry& entry : table) text += entry.display + '\t' + entry.data + '/';
    return text;
}

}  // namespace rt
