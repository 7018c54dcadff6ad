/*
 * Reads a format string once into sections made of pieces, then shows values through them. Reading
 * runs from read_format to read_piece, which writes into the last section, so one section must
 * exist before reading starts. Showing picks a section by the value's type, nullness and sign, and
 * show_in then picks a renderer by the symbols that have a meaning for that type. The renderers
 * walk the pieces in order and copy the text of those that mean nothing to them. The sections are
 * shared as const and do not change after the constructor.
 */
#include "platform/values/display_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "host_interface/values/display_format.h"
#include "host_interface/values/encoding.h"

namespace rt {
namespace {

// The symbols that are not a character of the format.
constexpr char literal_text = '\0';
// Upper case cannot clash with a character of the format, because read_piece folds those to lower
// case: a "G" typed in a format arrives as "g".
constexpr char general = 'G';
constexpr char half_of_day = 'A';

constexpr std::string_view digit_symbols = "0#";
// Holds half_of_day too, so that a section with nothing but "am/pm" still counts as one for dates
// and times.
constexpr std::string_view moment_symbols = "ymdhsfA";
constexpr std::string_view text_symbols = "@";

/// What a piece means depends on the type of the value: "d" is the day of a date, but a letter after a
/// number.
struct Piece {
    /// In lower case. Only the letters of dates and times form runs.
    char symbol = literal_text;
    /// What is shown where the symbol has no meaning.
    std::string text;

    // The symbol sets are string views that end before their terminating zero, so literal_text is
    // in none of them and quoted text never takes on a meaning.
    bool is_one_of(std::string_view symbols) const { return symbols.find(symbol) != std::string_view::npos; }
};

struct Section {
    std::vector<Piece> pieces;
    std::optional<Color> color;

    bool has(std::string_view symbols) const {
        return std::ranges::any_of(pieces, [&](const Piece& piece) { return piece.is_one_of(symbols); });
    }
};

// Reading

std::optional<Color> color_named(const std::string& name) {
    constexpr std::pair<std::string_view, Color> colors[] = {
        {"black", rgb(0, 0, 0)},      {"white", rgb(255, 255, 255)}, {"red", rgb(255, 0, 0)},
        {"green", rgb(0, 255, 0)},    {"blue", rgb(0, 0, 255)},      {"cyan", rgb(0, 255, 255)},
        {"yellow", rgb(255, 255, 0)}, {"magenta", rgb(255, 0, 255)},
    };
    for (const auto& [known, color] : colors) {
        if (name == known) return color;
    }
    // Any other colour is a decimal number, and it must fill the whole name: "255" is a colour,
    // while "12a", an empty name or a number too big for Color is not.
    Color color = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), color);
    return error == std::errc{} && end == name.data() + name.size() ? std::optional{color} : std::nullopt;
}

// Declared early because the two functions call each other: a keyword such as "[date]" is read as
// the format it stands for. The recursion ends there, as those formats contain no brackets.
void read_format(std::string_view format, std::vector<Section>& sections);

void read_keyword(std::string_view written, std::vector<Section>& sections) {
    const std::string name = folded(written);
    if (name == "general") {
        sections.back().pieces.push_back({general});
    } else if (name == "shortdate" || name == "date") {
        // The pieces join the current section, so "[date] [time]" makes one section in which the
        // "mm" after "hh" is the minute.
        read_format("yyyy-mm-dd", sections);
    } else if (name == "time") {
        read_format("hh:mm:ss", sections);
    } else if (const auto color = color_named(name)) {
        // A colour adds no piece, and the last one named in a section wins.
        sections.back().color = color;
    } else {
        // An unknown keyword is shown with its brackets and in the case it was written.
        sections.back().pieces.push_back({literal_text, "[" + std::string{written} + "]"});
    }
}

/// Reads the piece at the start of `rest` and gives its length.
std::size_t read_piece(std::string_view rest, std::vector<Section>& sections) {
    // Needs a non-empty `rest`, which the loop in read_format ensures. Every path returns at least
    // 1, so that loop ends.
    const char first = rest.front();
    // Returns `to`, which is also the length read when nothing follows the text. A closing quote
    // needs one more: 'ab' adds the characters 1 to 3 and gives 4.
    const auto add = [&](char symbol, std::size_t from, std::size_t to) {
        sections.back().pieces.push_back({symbol, std::string{rest.substr(from, to - from)}});
        return to;
    };
    if (first == ';') {
        sections.emplace_back();
        return 1;
    }
    if (first == '\\' && rest.size() > 1) return add(literal_text, 1, 2);
    if (first == '\'' || first == '"' || first == '[') {
        // Without its closing mark, a quote or bracket falls through and becomes an ordinary
        // character that is shown as it stands.
        if (const std::size_t end = rest.find(first == '[' ? ']' : first, 1); end != std::string_view::npos) {
            if (first != '[') return add(literal_text, 1, end) + 1;
            read_keyword(rest.substr(1, end - 1), sections);
            return end + 1;
        }
    }
    // Must come before the single letters, or the "m" at the end would be read as a month or
    // minute. The text is kept as written, because moment_field cuts the half of the day out of
    // it.
    if (same_name(rest.substr(0, 5), "am/pm")) return add(half_of_day, 0, 5);

    const char symbol = folded(rest.substr(0, 1)).front();
    std::size_t end = 1;
    if (moment_symbols.find(symbol) != std::string_view::npos) {
        while (same_name(rest.substr(end, 1), rest.substr(0, 1))) ++end;
    }
    // A run such as "yyyy" is one piece whose length chooses the form, while "00" makes two
    // pieces, one for each digit place.
    return add(symbol, 0, end);
}

void read_format(std::string_view format, std::vector<Section>& sections) {
    while (!format.empty()) format.remove_prefix(read_piece(format, sections));
}

/// The pieces with no meaning given to any but "[general]".
std::string plainly(const Section& section, const Text& value) {
    std::string shown;
    for (const Piece& piece : section.pieces) shown += piece.symbol == general ? value.str() : piece.text;
    return shown;
}

// Texts

/// Each "@" takes one character, and the last one all that are left, so that a format never hides data.
std::string show_text(const Section& section, std::string_view text) {
    // Counted beforehand to recognise the last place. "@@-@" on "abcd" gives "a", "b", the dash
    // and then "cd", so "ab-cd".
    auto places = std::ranges::count(section.pieces, '@', &Piece::symbol);
    std::string shown;
    for (const Piece& piece : section.pieces) {
        if (piece.symbol != '@') {
            shown += piece.text;
            continue;
        }
        std::size_t taken = --places == 0 ? text.size() : 0;
        // next_character reads a byte without checking for the end, so it must not be called once
        // the text is used up. Places left over then show nothing.
        if (taken < text.size()) encoding::next_character(text, taken);
        shown += text.substr(0, taken);
        text.remove_prefix(taken);
    }
    return shown;
}

// Numbers

/// The places for digits that a section has on both sides of its point.
struct DigitPlaces {
    int whole = 0;
    int least_whole = 0;
    int fraction = 0;
    int least_fraction = 0;
    bool grouped = false;

    // "#,##0.0#" gives whole 4, least_whole 1, fraction 2, least_fraction 1 and grouping. From the
    // first "0" on, every whole place must be filled, so "0##" needs three digits.
    explicit DigitPlaces(const Section& section) {
        bool after_point = false;
        for (const Piece& piece : section.pieces) {
            if (piece.symbol == '.') after_point = true;
            // Only a comma after a whole place and before the point asks for grouping.
            if (piece.symbol == ',' && whole > 0 && !after_point) grouped = true;
            if (!piece.is_one_of(digit_symbols)) continue;
            ++(after_point ? fraction : whole);
            // Runs after the count above, so it includes this place: the last "0" fixes how many
            // decimals must appear, and "0.#0" needs two.
            if (after_point && piece.symbol == '0') least_fraction = fraction;
            if (!after_point && (piece.symbol == '0' || least_whole > 0)) ++least_whole;
        }
    }
};

/// The digits that are shown of a number's magnitude.
struct Digits {
    std::string whole;
    std::string fraction;

    Digits(const Decimal& number, const DigitPlaces& places) {
        // Rounding comes first, so the fraction cannot be longer than its places and a carry
        // reaches the whole digits.
        const std::string text = number.abs().rounded(places.fraction).padded(0).str();
        const std::size_t point = text.find('.');
        // A lone zero before the point is dropped and comes back only through least_whole: 0.5 is
        // ".5" in "#.##" but "0.50" in "0.00".
        if (!text.starts_with('0')) whole = text.substr(0, point);
        if (point != std::string::npos) fraction = text.substr(point + 1);
        if (std::ssize(whole) < places.least_whole) whole.insert(0, places.least_whole - whole.size(), '0');
        if (std::ssize(fraction) < places.least_fraction) fraction.resize(places.least_fraction, '0');
    }

    // Asks about the digits after rounding, so -0.001 in "0.00" loses its minus sign.
    bool is_zero() const { return (whole + fraction).find_first_not_of('0') == std::string::npos; }
};

/// The first place takes all digits for which there is no other: a width is a minimum, never a cut.
std::string show_number(const Section& section, const Decimal& number) {
    const DigitPlaces places{section};
    // Scaled before rounding: 0.256 in "0%" becomes 25.6 and shows as "26%". A quoted percent sign
    // is literal text and does not scale.
    const Digits digits{section.has("%") ? number * 100 : number, places};
    // Views into `digits`, consumed from the front as the places are passed.
    std::string_view whole = digits.whole, fraction = digits.fraction;

    std::string shown = number < 0 && !digits.is_zero() ? "-" : "";
    // Writes digits until no more than `places_left` remain. For 1234567 in "#,##0" the first
    // place leaves three and writes "1,234,"; the other three places write "567".
    const auto show_whole_digits = [&](int places_left) {
        while (std::ssize(whole) > places_left) {
            shown += whole.front();
            whole.remove_prefix(1);
            if (places.grouped && !whole.empty() && whole.size() % 3 == 0) shown += ',';
        }
    };
    int places_left = places.whole;
    bool after_point = false;
    for (const Piece& piece : section.pieces) {
        if (piece.symbol == '.' && !after_point) {
            after_point = true;
            // Flushes the whole digits for a format without places for them: 12.5 in ".00" gives
            // "12.50".
            show_whole_digits(0);
            // The point goes when there are places for decimals but nothing to put in them: 5 is
            // "5" in "0.##", but "5." in "0.".
            if (!fraction.empty() || places.fraction == 0) shown += '.';
        } else if (!piece.is_one_of(digit_symbols)) {
            // The grouping commas are written along with the digits, so a comma among the whole
            // places is swallowed. One after the last whole place is text.
            if (piece.symbol != ',' || !places.grouped || places_left == 0) shown += piece.text;
        } else if (!after_point) {
            show_whole_digits(--places_left);
        } else if (!fraction.empty()) {
            shown += fraction.front();
            fraction.remove_prefix(1);
        }
    }
    return shown;
}

// Dates and times

std::string zero_padded(int number, std::size_t width) {
    const std::string digits = std::to_string(number);
    // The min keeps the unsigned subtraction from wrapping when the number has more digits than
    // the width.
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

/// An "m" is the minute where it follows the hour or leads to the second.
bool is_minute(const Section& section, const Piece& piece) {
    char previous = literal_text;
    for (const Piece& other : section.pieces) {
        if (!other.is_one_of(moment_symbols)) continue;
        if (&other > &piece) return other.symbol == 's';
        if (&other == &piece && previous == 'h') return true;
        previous = other.symbol;
    }
    return false;
}

std::string moment_field(const Section& section, const Piece& piece, const Value& value) {
    constexpr std::array days{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    constexpr std::array months{"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
    const std::size_t width = piece.text.size();
    // Three letters give the short name, as in "Mon"; four or more give the whole one.
    const auto name = [&](std::string whole) { return width == 3 ? whole.substr(0, 3) : whole; };
    const Date date = value.date();
    const Time time = value.time();
    switch (piece.symbol) {
        case 'y': return width > 2 ? zero_padded(date.year(), 4) : zero_padded(date.year() % 100, 2);
        case 'd': return width > 2 ? name(days.at(date.day_number() - 1)) : zero_padded(date.day(), width);
        case 'm':
            if (value.type() == ValueType::time || is_minute(section, piece)) {
                return zero_padded(time.minute(), width);
            }
            return width > 2 ? name(months.at(date.month() - 1)) : zero_padded(date.month(), width);
        case 'h':
            // With "am/pm" the hours run from 1 to 12: 0 becomes 12, 12 stays 12 and 13 becomes 1.
            return zero_padded(section.has({&half_of_day, 1}) ? (time.hour() + 11) % 12 + 1 : time.hour(),
                               width);
        case 's': return zero_padded(time.second(), width);
        // Cuts and does not round: 45000 microseconds are "045000", of which "ff" shows "04". More
        // than six letters still show six digits.
        case 'f': return zero_padded(time.microsecond(), 6).substr(0, width);
        case half_of_day: return piece.text.substr(time.hour() < 12 ? 0 : 3, 2);
        default: return piece.text;
    }
}

std::string show_moment(const Section& section, const Value& value) {
    std::string shown;
    for (const Piece& piece : section.pieces) shown += moment_field(section, piece, value);
    return shown;
}

// Choosing

/// The symbols that stand for a part of this value.
std::string_view symbols_of(const Value& value) {
    if (is_numeric(value.type())) return digit_symbols;
    const ValueType type = value.type();
    const bool moment = type == ValueType::date || type == ValueType::time || type == ValueType::datetime;
    return moment ? moment_symbols : text_symbols;
}

std::string show_in(const Section& section, const Value& value) {
    const std::string_view symbols = symbols_of(value);
    // "[general]" overrules all other symbols in its section, whose pieces are then shown as
    // written.
    if (section.has({&general, 1}) || !section.has(symbols)) return plainly(section, value.text());
    if (symbols == digit_symbols) return show_number(section, value.decimal());
    return symbols == moment_symbols ? show_moment(section, value) : show_text(section, value.text().str());
}

/// A format that was written for another type, such as "0.00" on a text, must not hide the value.
bool suits(const Section& section, const Value& value) {
    // Beyond this a double may be no decimal, and a hundredfold decimal may overflow.
    if (is_numeric(value.type()) && !(std::abs(value.real().value()) < 1e30)) return false;
    if (section.has({&general, 1}) || section.has(symbols_of(value))) return true;
    // A section of nothing but fixed text suits every type and replaces the value on purpose.
    return !section.has(digit_symbols) && !section.has(moment_symbols) && !section.has(text_symbols);
}

}  // namespace

struct DisplayFormat::Sections : std::vector<Section> {};

DisplayFormat::DisplayFormat(std::string_view format) {
    auto sections = std::make_shared<Sections>();
    // read_piece writes to the last section, so the first must be there before reading.
    sections->emplace_back();
    read_format(format, *sections);
    // Also covers a format that only names a colour: "[red]" shows the value as it stands, in red.
    // Later sections may stay empty, and show relies on that.
    if (sections->front().pieces.empty()) sections->front().pieces.push_back({general});
    sections_ = std::move(sections);
}

DisplayFormat::Shown DisplayFormat::show(const Value& value) const {
    const Sections& sections = *sections_;
    const auto shown = [](const Section& section, const Value& shown_value) {
        return Shown{show_in(section, shown_value), section.color};
    };
    if (value.is_null()) {
        // A null may have no numeric type, so digits in the first section also mark the format as
        // one for numbers, whose null section is the fourth.
        const std::size_t for_null = is_numeric(value.type()) || sections.front().has(digit_symbols) ? 3 : 1;
        if (for_null >= sections.size()) return {null};
        return {plainly(sections[for_null], {}), sections[for_null].color};
    }
    // The plain text keeps the colour of the first section.
    if (!suits(sections.front(), value)) return {value.text(), sections.front().color};
    if (is_numeric(value.type()) && sections.size() > 1) {
        const Decimal number = value.decimal();
        // Tests the exact value: 0.001 in "0;-0;'none'" is not zero and shows as "0". An empty
        // third section shows zero as nothing.
        if (number == 0 && sections.size() > 2) return shown(sections[2], value);
        // The second section writes its own sign; an empty one must not make a debt vanish.
        if (number < 0 && !sections[1].pieces.empty()) return shown(sections[1], number.abs());
        // For "0;[red]" a value of -5 shows as "-5" in red: the text comes from the first section,
        // the colour from the second.
        if (number < 0) return {show_in(sections.front(), value), sections[1].color};
    }
    return shown(sections.front(), value);
}

std::optional<int> DisplayFormat::places_shown() const {
    const Section& positive = sections_->front();
    if (positive.has({&general, 1}) || !positive.has(digit_symbols)) return std::nullopt;
    // A percentage hides two more digits of the number itself: "0.0%" shows 0.123 as "12.3%",
    // which is three places.
    return DigitPlaces{positive}.fraction + (positive.has("%") ? 2 : 0);
}

Text format(const Value& value, std::string_view display_format) {
    // A null stays null here even if the format has a section for it, unlike in show. The format
    // is read anew on each call.
    return value.is_null() ? Text{null} : DisplayFormat{display_format}.show(value).text;
}

}  // namespace rt
