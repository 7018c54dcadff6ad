/*
 * Writes condition lines as one filter expression with a sentence beside it, and reads such an
 * expression back into clauses. Both directions share the operator table and the two connectors,
 * so a change of spelling or width there affects writer and reader alike. Writing skips unusable
 * lines, turns matching values into patterns and renders one parenthesised clause per line.
 * Reading is a single forward pass that gives the complete list of clauses or nothing.
 */
#include "gridkit/filters/value_filter_text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "gridkit/filters/filter_support.h"
#include "host_interface/grid/grid.h"
#include "host_interface/values/display_format.h"

namespace gridkit {

using namespace rt;

namespace {

struct Operator {
    std::string_view label;
    std::string_view text;
};

// The six comparison texts are six bytes wide, which is the slice that read_clause looks up. The
// three matching texts are longer and never reach a filter: value_filter swaps them for like_text,
// also six wide, once the pattern is made.
constexpr std::array operators{
    Operator{"等于", "    = "},    Operator{"大于", "    > "},     Operator{"大于等于", "   >= "},
    Operator{"小于", "    < "},    Operator{"小于等于", "   <= "}, Operator{"不等于", "   <> "},
    Operator{"左匹配", " LLike "}, Operator{"右匹配", " RLike "},  Operator{"包含", " LRLike "},
};

// Both connectors are five bytes long, and value_filter cuts five characters when one is left at
// the end.
constexpr std::string_view and_connector = " And ";
constexpr std::string_view or_connector = "  Or ";
constexpr std::string_view like_text = " Like ";

bool is_ordering(const Text& label) {
    return label == "大于" || label == "大于等于" || label == "小于" || label == "小于等于";
}

/// The number behind a formatted one: without grouping and literal characters, and a percentage as its
/// fraction; only when the format shows it as `shown` again.
std::optional<Decimal> unformatted_number(const Text& shown, const Text& format) {
    std::string digits;
    for (const char c : shown.str()) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    }
    auto number = Decimal::parse(digits);
    if (!number) return std::nullopt;
    // 12.5% leaves the digits 12.5 and becomes 0.125, the value behind that text.
    if (format.str().find('%') != std::string::npos) {
        // A percentage typed to more places than a number holds once it is a fraction is no column's value.
        if (number->padded(0).places() + 2 > Decimal::max_places) return std::nullopt;
        *number *= Decimal::from_units(1, 2);
    }
    // With the format 0.00 a typed 12.345 cannot come back as 12.345, so it gives nothing here and
    // clause compares it as formatted text.
    if (rt::format(Value{*number}, format.str()) != shown) return std::nullopt;
    return number;
}

std::optional<Date> unformatted_date(const Text& shown, const Text& format) {
    const auto day = Date::parse(trim(shown).str());
    if (!day || rt::format(Value{*day}, format.str()) != shown) return std::nullopt;
    return day;
}

Text clause(const ValueLine& line, const Text& operation, const Text& value) {
    // Four letters fold sized and longer types together: char(20) becomes char, and datetime
    // becomes date.
    const Text type = lower(left(line.coltype, 4));
    const Text& c = line.colname;
    const bool formatted = len(line.format).or_zero() > 0;
    const auto as_text = [&](const Text& format) {
        return "(String(" + c + "," + literal(format) + ")" + operation + literal(value) + ")";
    };
    if (type == "char") return formatted ? as_text(line.format) : "(" + c + operation + literal(value) + ")";
    // An order needs the values themselves: for > with 1,000.00 the clause compares the bare
    // column with the number 1000. When the text cannot be turned back, control drops to the
    // formatted comparison below.
    if (formatted && is_ordering(line.eq)) {
        // Formatted texts would compare as texts: 900.00 above 1,000.00.
        if (type == "date") {
            if (const auto day = unformatted_date(value, line.format)) {
                // Year, month and day in this order sort as text just as they do as dates; the
                // time of a datetime column plays no part.
                return "(String(" + c + ",'yyyy-mm-dd')" + operation + literal(Text{day->str()}) + ")";
            }
        } else if (const auto number = unformatted_number(value, line.format)) {
            return "(" + c + operation + number->str() + ")";
        }
    }
    if (formatted) return as_text(line.format);
    if (type == "date") {
        const auto day = typed_date(value);
        return "(String(" + c + ",'yyyy-mm-dd')" + operation + literal(day ? Text{day->str()} : value) + ")";
    }
    if (type == "time") return as_text("hh:mm:ss");
    // A number stays bare so that the grid compares by value; a pattern such as 12% is quoted.
    return "(" + c + operation + (is_number(value) ? value : literal(value)) + ")";
}

/// Reads the grammar from left to right; every step gives false when the text is not what it expects.
class FilterReader {
public:
    explicit FilterReader(std::string_view text) : text_(text) {}

    std::optional<std::vector<ValueClause>> clauses() {
        std::vector<ValueClause> read;
        while (true) {
            ValueClause clause;
            if (!read_clause(clause)) return std::nullopt;
            if (take(and_connector))
                clause.logic = std::string{and_connector};
            else if (take(or_connector))
                clause.logic = std::string{or_connector};
            // Has to be taken before the clause is moved from. A connector promises another
            // clause, so a text ending in one fails on the next round, as an empty text does on
            // the first.
            const bool more = !clause.logic.is_empty();
            read.push_back(std::move(clause));
            if (!more) return at_ == text_.size() ? std::optional{std::move(read)} : std::nullopt;
        }
    }

private:
    bool take(std::string_view expected) {
        if (text_.substr(at_, expected.size()) != expected) return false;
        at_ += expected.size();
        return true;
    }

    bool read_name(Text& name, std::string_view ends) {
        const std::size_t end = text_.find_first_of(ends, at_);
        if (end == std::string_view::npos || end == at_) return false;
        name = std::string{text_.substr(at_, end - at_)};
        at_ = end;
        return true;
    }

    /// A value between apostrophes, with the run time's escapes.
    bool read_quoted(Text& value) {
        if (!take("'")) return false;
        std::string read;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '\'') {
                value = std::move(read);
                return true;
            }
            // ~' gives an apostrophe and ~~ a tilde, so neither ends the value. A tilde in last
            // place is kept, but the missing apostrophe then fails the read.
            if (c != '~' || at_ == text_.size()) {
                read += c;
                continue;
            }
            const char escaped = text_[at_++];
            read += escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped == 'n' ? '\n' : escaped;
        }
        return false;
    }

    bool read_clause(ValueClause& clause) {
        if (!take("(")) return false;
        if (take("String(")) {
            if (!read_name(clause.column, ",") || !take(",") || !read_quoted(clause.format) || !take(")")) {
                return false;
            }
        } else if (!read_name(clause.column, " ")) {
            return false;
        }
        // Only a plain name goes back into a filter as it stands.
        const std::string& name = clause.column.str();
        // The unsigned char parameter matters: isalnum is undefined for negative values, which
        // bytes above 127 may be as plain char.
        if (!std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            return false;
        Text operation;
        if (take(like_text)) {
            operation = std::string{like_text};
        } else {
            operation = std::string{text_.substr(at_, 6)};
            clause.eq = of_eqlabel(operation);
            if (clause.eq.is_empty() || pos(operation, "Like") > 0) return false;
            at_ += 6;
        }
        if (text_.substr(at_, 1) == "'") {
            if (!read_quoted(clause.value)) return false;
            clause.quoted = true;
        } else if (!read_name(clause.value, ")")) {
            return false;
        }
        if (!take(")")) return false;
        if (operation == like_text) return read_match(clause);
        return true;
    }

    /// The "%" signs tell which matching operator wrote the pattern.
    static bool read_match(ValueClause& clause) {
        std::string value = clause.value.str();
        const bool begins = value.starts_with('%');
        // A lone % counts as the leading sign only, which keeps pop_back off an empty string; it
        // reads as 右匹配 with an empty value. %张% gives 包含 with 张.
        const bool ends = value.size() > static_cast<std::size_t>(begins) && value.ends_with('%');
        if (!begins && !ends) return false;
        if (begins) value.erase(0, 1);
        if (ends) value.pop_back();
        clause.eq = begins && ends ? "包含" : begins ? "右匹配" : "左匹配";
        clause.value = std::move(value);
        return true;
    }

    std::string_view text_;
    // Never exceeds the length, since it moves only over bytes that were matched or found; substr
    // would throw beyond it.
    std::size_t at_ = 0;
};

}  // namespace

Text of_eqdata(const Text& as_eqlabel) {
    const Text label = trim(as_eqlabel);
    for (const Operator& entry : operators) {
        if (label == entry.label) return std::string{entry.text};
    }
    return "";
}

Text of_eqlabel(const Text& as_eqdata) {
    for (const Operator& entry : operators) {
        if (as_eqdata == entry.text) return std::string{entry.label};
    }
    return "";
}

ValueFilter value_filter(const std::vector<ValueLine>& lines) {
    ValueFilter built;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ValueLine& line = lines[i];
        const bool last = i + 1 == lines.size();
        if (line.colname.is_empty()) continue;
        // Without a connector the next clause would stand right against this one.
        if (line.logic.is_empty() && !last) continue;
        // A value that was never set would leave nothing to compare with.
        if (line.colfilterdata.is_null() || line.coldata.is_null()) continue;
        Text operation = of_eqdata(line.eq);
        if (operation.is_empty()) continue;

        Text value = line.colfilterdata;
        // The pattern is made while the three operators still differ; after the swap to like_text
        // only the % signs tell them apart.
        if (operation == " LLike ") value = like_pattern(Match::begins, value);
        if (operation == " RLike ") value = like_pattern(Match::ends, value);
        if (operation == " LRLike ") value = like_pattern(Match::contains, value);
        if (pos(operation, "Like") > 0) operation = std::string{like_text};

        const Text logic = line.logic.or_empty();
        const Text joint = logic.is_empty() ? "" : logic == and_connector ? " 且 " : " 或 ";
        // The sentence takes the shown value and the expression the written one, so a code 1 shown
        // as 男 reads 男 here and 1 in the filter.
        built.label += line.collabel.or_empty() + " " + line.eq + " " + line.coldata + joint;
        built.filter += clause(line, operation, value) + logic;
    }
    // The last kept line may carry a connector, either its own or because the lines after it were
    // skipped.
    for (const std::string_view connector : {and_connector, or_connector}) {
        if (built.filter.str().ends_with(connector)) built.filter = left(built.filter, len(built.filter) - 5);
    }
    for (const std::string_view joint : {" 且 ", " 或 "}) {
        if (built.label.str().ends_with(joint)) {
            built.label = built.label.str().substr(0, built.label.str().size() - joint.size());
        }
    }
    return built;
}

std::optional<std::vector<ValueClause>> read_value_filter(const Text& filter) {
    return FilterReader{filter.str()}.clauses();
}

}  // namespace gridkit
