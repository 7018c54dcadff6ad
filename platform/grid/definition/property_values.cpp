/*
 * Reads the texts of property values into typed values and converts lengths between layout units
 * and the units a definition is written in. The readers throw a Mistake that cites the refused
 * text. The conversions depend on a current unit shared by the whole file, which a LengthUnits
 * object sets while it lives and puts back when it is destroyed; without one, lengths are taken as
 * layout units.
 */
#include "platform/grid/definition/property_values.h"

#include <cstdlib>
#include <limits>

namespace rt::syntax {

int read_choice(std::string_view text, std::initializer_list<std::string_view> words) {
    std::string choices;
    int position = 0;
    for (const std::string_view word : words) {
        // A text that is no number yields an empty optional, which equals no position. The words
        // passed so far are collected for the message in case none fits.
        if (same_name(trimmed(text), word) || whole_number(text) == position) return position;
        choices += (position++ > 0 ? ", " : "") + std::string{word};
    }
    throw Mistake(cited(text) + " is none of " + choices);
}

namespace {

/// One thread reads and writes definitions.
int current_units = 0;

/// Layout units per given unit as a fraction: pixels are 22 or 25 to a hundred units, an inch is 96 pixels
/// and a centimetre 37.8.
std::pair<long long, long long> units_per_given(int units, Axis axis) {
    const long long pixels_per_hundred = axis == Axis::x ? 22 : 25;
    switch (units) {
        case 1: return {100, pixels_per_hundred};
        case 2: return {96 * 100, pixels_per_hundred * 1000};
        case 3: return {378 * 100, pixels_per_hundred * 10000};
        default: return {1, 1};
    }
}

// Rounds to the nearest whole number, halves away from zero, because division alone would cut
// towards zero: 7 / 2 gives 4 and -7 / 2 gives -4. The denominator must be positive.
int rounded_quotient(long long numerator, long long denominator) {
    const long long half = denominator / 2;
    return static_cast<int>((numerator + (numerator < 0 ? -half : half)) / denominator);
}

}  // namespace

// Keeps the units it replaces, so these objects can be nested as long as they are destroyed in
// reverse order.
LengthUnits::LengthUnits(int units) : before_(std::exchange(current_units, units)) {}

LengthUnits::~LengthUnits() {
    current_units = before_;
}

int LengthUnits::given(int layout_units, Axis axis) {
    const auto [numerator, denominator] = units_per_given(current_units, axis);
    // The factors are long long, so the product does not overflow an int.
    return rounded_quotient(layout_units * denominator, numerator);
}

int LengthUnits::inside(int given_units, Axis axis) {
    const auto [numerator, denominator] = units_per_given(current_units, axis);
    // Across, 10 pixels become 1000 / 22, rounded to 45 layout units; given() turns these into 990
    // / 100, rounded back to 10.
    return rounded_quotient(given_units * numerator, denominator);
}

int read_whole(std::string_view text, int least, int most) {
    const auto number = whole_number(text);
    if (number && *number >= least && *number <= most) return static_cast<int>(*number);
    throw Mistake(cited(text) + " is no whole number from " + std::to_string(least) + " to " +
                  std::to_string(most));
}

std::vector<RetrievalArgument> read_typed_names(std::string_view text) {
    const auto items = list_items(text);
    if (items.size() % 2 != 0) throw Mistake("each name needs a type");
    std::vector<RetrievalArgument> names;
    for (std::size_t i = 0; i < items.size(); i += 2) {
        names.push_back({Name::read(items[i]), TypeName::read(items[i + 1])});
    }
    return names;
}

bool YesNo::read(std::string_view text) {
    if (same_name(text, "true")) return true;
    // The order of the words matters: "no" at 0 and "yes" at 1 let the digits work as flags.
    return !same_name(text, "false") && read_choice(text, {"no", "yes"}) == 1;
}

std::string Name::read(std::string_view text) {
    if (text.empty() || text.find_first_of(" \t\r\n.,=()'\"#~/") != text.npos) {
        throw Mistake(cited(text) + " cannot be a name");
    }
    return folded(text);
}

ColumnType TypeName::read(std::string_view text) {
    const auto type = ColumnType::parse(text);
    return type ? *type : throw Mistake("unknown type " + cited(text));
}

BandId BandName::read(std::string_view text) {
    const auto band = BandId::parse(text);
    return band ? *band : throw Mistake("unknown band " + cited(text));
}

Color ColorCode::read(std::string_view text) {
    if (same_name(text, "transparent")) return transparent_color;
    if (same_name(text.substr(0, 4), "rgb(")) {
        // Starts at the opening parenthesis, which belongs to the list. With other than three
        // shares the text falls through to the number below and is refused there.
        const auto shares = list_items(text.substr(3));
        if (shares.size() == 3) {
            return rgb(read_whole(shares[0], 0, 255), read_whole(shares[1], 0, 255),
                       read_whole(shares[2], 0, 255));
        }
    }
    // A system colour may come as a signed or as an unsigned number.
    const auto code = whole_number(text);
    if (code && *code >= std::numeric_limits<std::int32_t>::min() &&
        *code <= std::numeric_limits<Color>::max()) {
        return static_cast<Color>(*code);
    }
    throw Mistake(cited(text) + " is no colour");
}

int FontHeight::read(std::string_view text) {
    // Both 12 and -12 are kept as -12.
    return -std::abs(read_whole(text, -400, 400));
}

}  // namespace rt::syntax
