/*
 * Works out how wide and high objects have to be, and divides a given width among them. width_need
 * gives an object a natural and a least width, from its declared width, a character count or its
 * content; fitted then stretches or squeezes a row of such needs to a total. Widths are summed in
 * ems, and padded turns them into pixels with padding and then into layout units.
 */
#include "platform/grid/definition/measure.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/faces/faces.h"
#include "platform/grid/definition/property_values.h"

namespace rt::syntax {
namespace {

constexpr double pixels_per_point = 96.0 / 72;
/// In ems: a little more than a digit of the usual Chinese screen fonts, since codes hold capitals too.
constexpr double ascii_width = 0.58;
constexpr double line_spacing = 1.4;

// In pixels.
constexpr int side_padding = 12;
constexpr int vertical_padding = 12;
constexpr int button_padding = 8;
/// The arrow of a drop-down, the square of a check box.
constexpr int ornament_width = 18;

constexpr int date_chars = 10;
constexpr int time_chars = 8;
constexpr int fewest_text_chars = 6;
constexpr int computed_chars = 12;

// Heights are held as negative point sizes: -9 gives 9 * 96 / 72 = 12 pixels.
double em(const ReportObject& object) {
    return -object.font.height.value * pixels_per_point;
}

// Rounds up so that nothing is cut off. The cap is applied while the number is still a double,
// since casting one outside the range of int is undefined.
int to_units(double pixels, Axis axis) {
    return pixels_to_units(static_cast<int>(std::ceil(std::min<double>(pixels, farthest / 10))), axis);
}

/// The width in ems of each line, in the object's face and weight.
std::vector<double> line_widths(std::string_view text, const ReportObject& object) {
    const Face& face = face_named(object.font.face.value);
    const bool bold = is_bold_weight(object.font.weight.value);
    // Starts with one line, so an empty text measures 0 and ems_of has an element to take the
    // maximum of.
    std::vector<double> widths{0};
    for (const unsigned char c : text) {
        if (c == '\n') widths.push_back(0);
        widths.back() += face.advance(c, bold) / 1000.0;
    }
    return widths;
}

double ems_of(std::string_view text, const ReportObject& object) {
    return std::ranges::max(line_widths(text, object));
}

int padded(double ems, const ReportObject& object, int extra_pixels = 0) {
    return to_units(ems * em(object) + side_padding + extra_pixels, Axis::x);
}

/// A format's letters stand for as many digits, so it is its own sample once the keywords are spelled out.
double moment_ems(ValueType type, std::string format, const ReportObject& object) {
    const int general = type == ValueType::date   ? date_chars
                        : type == ValueType::time ? time_chars
                                                  : date_chars + 1 + time_chars;
    // Only the part before the first semicolon counts. Folding lets keywords match in any case:
    // "[ShortDate] hh:mm" becomes ten zeros and " hh:mm", 16 characters.
    format = folded(format.empty() ? "[general]" : format.substr(0, format.find(';')));
    const std::pair<std::string_view, int> keywords[] = {
        {"[general]", general}, {"[shortdate]", date_chars}, {"[date]", date_chars}, {"[time]", time_chars}};
    for (const auto& [keyword, chars] : keywords) {
        if (const auto at = format.find(keyword); at != format.npos)
            format.replace(at, keyword.size(), chars, '0');
    }
    return ems_of(format, object);
}

/// Declared widths are generous: a char(50) mostly holds a card number or a name.
int usual_text_chars(int declared) {
    // For example 3 gives 6, 20 gives 14, 50 gives 18 and 100 gives 26; without a declared length
    // it is 12.
    if (declared <= 0) return computed_chars;
    if (declared <= 12) return std::max(declared, fewest_text_chars);
    return declared <= 30 ? 14 : declared <= 60 ? 18 : 26;
}

/// The usual and the least width of the column's values, in ems.
std::pair<double, double> value_ems(const Column& column, const ReportObject& object) {
    const auto chars = [](int usual, int least) {
        return std::pair{usual * ascii_width, least * ascii_width};
    };
    if (column.edit.kind == EditKind::check_box) {
        const double ems = ems_of(column.edit.check_text, object);
        return {ems, ems};
    }
    if (column.shows_code_table() && !column.code_table.empty()) {
        double ems = 0;
        for (const CodeTableEntry& entry : column.code_table) {
            const double entry_ems = ems_of(entry.display, object);
            // Radio buttons are added up, each with 2 ems more, while other edits need only the
            // widest entry: entries of 1 and 3 ems take 8 or 3.
            ems =
                column.edit.kind == EditKind::radio_buttons ? ems + entry_ems + 2 : std::max(ems, entry_ems);
        }
        return {ems, ems};
    }
    if (column.edit.kind == EditKind::drop_down_grid) return chars(14, 8);
    switch (column.type.value) {
        case ValueType::text: return chars(usual_text_chars(column.type.size), fewest_text_chars);
        case ValueType::whole: return chars(7, 5);
        case ValueType::decimal:
        case ValueType::real: return chars(11, 9);
        default: {
            const double ems = moment_ems(column.type.value, object.format.value, object);
            return {ems, ems};
        }
    }
}

Need column_need(const Column& column, const ReportObject& object) {
    const EditKind kind = column.edit.kind;
    // The arrow takes room only where the tab order lets the user enter the column; a check box
    // has its square regardless.
    const bool has_arrow =
        object.tab_order > 0 && (kind == EditKind::drop_down_list || kind == EditKind::drop_down_grid);
    const int extra = has_arrow || kind == EditKind::check_box ? ornament_width : 0;
    const auto [usual, least] = value_ems(column, object);
    return {padded(usual, object, extra), padded(least, object, extra)};
}

/// Shares `amount` out in proportion to `weights`, whose sum is not 0, with nothing lost to rounding.
void share_out(std::vector<int>& widths, long long amount, const std::vector<int>& weights) {
    // Dividing by the weight still left gives the last taker the rest: 10 over weights 1, 1, 1
    // becomes 3, 3, 4. A negative amount shrinks widths the same way.
    long long remaining = std::reduce(weights.begin(), weights.end(), 0LL);
    for (std::size_t i = 0; i < widths.size() && remaining > 0; ++i) {
        const long long share = amount * weights[i] / remaining;
        widths[i] += static_cast<int>(share);
        amount -= share;
        remaining -= weights[i];
    }
}

}  // namespace

void Need::include(Need other) {
    // Must come before natural changes, because natural 0 marks a Need that has taken in nothing
    // yet. Including a need that is not exact clears the flag.
    exact = other.exact && (exact || natural == 0);
    natural = std::max(natural, other.natural);
    least = std::max(least, other.least);
}

int caption_width(const ReportObject& text) {
    return padded(ems_of(text.text.value, text), text);
}

Need width_need(const DraftObject& item, const Definition& definition) {
    const ReportObject& object = item.object;
    const auto just = [](int width) { return Need{width, width}; };
    if (item.has_width) return {object.at.width, object.at.width, true};
    if (item.chars > 0) return just(padded(item.chars * ascii_width, object));
    switch (object.kind) {
        case ObjectKind::column: return column_need(definition.columns[object.column], object);
        case ObjectKind::text: return just(caption_width(object));
        case ObjectKind::button:
            return just(padded(std::max(1.0, ems_of(object.text.value, object)), object,
                               object.filename.empty() ? button_padding : ornament_width));
        default:
            return {padded(computed_chars * ascii_width, object),
                    padded(fewest_text_chars * ascii_width, object)};
    }
}

int text_height(const ReportObject& object, int width) {
    double lines = 1;
    if (object.kind == ObjectKind::text) {
        lines = 0;
        for (const double ems : line_widths(object.text.value, object)) {
            // Each written line may wrap: 250 units in a width of 100 count as 3 lines. The
            // padding makes even an empty line count, and the width is at least 1 to avoid a
            // division by zero.
            lines += std::ceil(static_cast<double>(padded(ems, object)) / std::max(width, 1));
        }
    }
    return to_units(em(object) * (1 + (lines - 1) * line_spacing) + vertical_padding, Axis::y);
}

std::vector<int> fitted(const std::vector<Need>& needs, int total) {
    const auto of_each = [&](auto measure) {
        std::vector<int> values;
        for (const Need& need : needs) values.push_back(measure(need));
        return values;
    };
    const auto sum = [](const std::vector<int>& values) {
        return std::reduce(values.begin(), values.end(), 0LL);
    };

    std::vector<int> widths = of_each([](Need need) { return need.natural; });
    const long long spare = total - sum(widths);
    if (spare >= 0) {
        // Exact widths have weight 0 and do not grow; if all are exact, nothing does.
        share_out(widths, spare, of_each([](Need need) { return need.exact ? 0 : need.natural; }));
    } else {
        const std::vector<int> slack = of_each([](Need need) { return need.natural - need.least; });
        // Gives way by slack but not below least: naturals 100 and 60, leasts 60 and 40, total 120
        // end as 74 and 46.
        share_out(widths, std::max(spare, -sum(slack)), slack);
        // Takes effect only when the least widths together exceed total; then all shrink in
        // proportion, exact ones too. The weights are a copy because share_out changes widths
        // while it reads them.
        share_out(widths, std::max(total, 0) - sum(widths), std::vector{widths});
    }
    return widths;
}

}  // namespace rt::syntax
