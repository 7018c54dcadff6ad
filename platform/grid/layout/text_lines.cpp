#include "platform/grid/layout/text_lines.h"

#include <algorithm>
#include <cstdlib>

namespace rt {
namespace {

bool is_ascii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

std::string_view character_at(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (text[end] & 0xC0) == 0x80) ++end;
    return text.substr(at, end - at);
}

bool may_break_before(std::string_view text, std::size_t at) {
    constexpr std::string_view closing_marks = "，。、；：！？）’”";
    if (is_ascii(text[at])) return text[at - 1] == ' ' || !is_ascii(text[at - 1]);
    return closing_marks.find(character_at(text, at)) == std::string_view::npos;
}

/// The bytes of the first line; at least one character. `room` is in thousandths of an em.
std::size_t first_line_size(std::string_view text, long long room, const TextFont& font) {
    std::size_t last_break = 0;
    for (std::size_t at = 0; at < text.size(); at += character_at(text, at).size()) {
        if (at > 0 && may_break_before(text, at)) last_break = at;
        room -= font.face->advance(static_cast<unsigned char>(text[at]), font.bold);
        if (room < 0 && at > 0) return last_break > 0 ? last_break : at;
    }
    return text.size();
}

}  // namespace

int font_pixels(int points) {
    return std::max(1, (std::abs(points == 0 ? 9 : points) * 4 + 1) / 3);
}

int line_pitch(int font_pixels) {
    return font_pixels * 4 / 3;
}

int grown_height(int lines, const TextFont& font) {
    return lines * line_pitch(font.pixels) + text_padding;
}

double text_width(std::string_view text, const TextFont& font) {
    long long thousandths = 0;
    for (const char byte : text)
        thousandths += font.face->advance(static_cast<unsigned char>(byte), font.bold);
    return static_cast<double>(thousandths) * font.pixels / 1000;
}

std::vector<std::string_view> wrap_lines(std::string_view text, int width, const TextFont& font) {
    const long long room = static_cast<long long>(width) * 1000 / std::max(font.pixels, 1);
    std::vector<std::string_view> lines;
    do {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view paragraph = text.substr(0, end);
        if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
        do {
            lines.push_back(paragraph.substr(0, first_line_size(paragraph, room, font)));
            paragraph.remove_prefix(lines.back().size());
        } while (!paragraph.empty());
        text.remove_prefix(std::min(end + 1, text.size()));
    } while (!text.empty());
    return lines;
}

namespace {

/// The start of a line of that width in a box `width` wide: a line that only just fits gives up its padding.
double start_of(double spare, Alignment alignment) {
    const double padding = std::min<double>(text_padding, spare / 2);
    if (alignment == Alignment::right) return spare - padding;
    return alignment == Alignment::center ? spare / 2 : padding;
}

/// The longest start of the line that fits `room` with an ellipsis after it, found by halves: a long text
/// is measured a few times, not once for each character.
std::string elided(std::string_view line, double room, const Measure& measure) {
    const auto shown = [&](std::size_t end) { return std::string{line.substr(0, end)} + "…"; };
    // Starts of characters: the first `fits` of them fit, the first `fails` do not.
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < line.size(); at += character_at(line, at).size()) ends.push_back(at);
    std::size_t fits = 0, fails = ends.size();
    while (fails - fits > 1) {
        const std::size_t middle = (fits + fails) / 2;
        (measure(shown(ends[middle])) <= room ? fits : fails) = middle;
    }
    return shown(ends.empty() ? 0 : ends[fits]);
}

/// Where the first of the lines stands, with `spare` pixels of the box's height that they leave.
int top_of(int spare, bool from_top) {
    return from_top ? std::min(spare / 2, text_padding) : spare / 2;
}

PlacedLine placed_line(std::string text, int width, Alignment alignment, const Measure& measure) {
    const int room = width - 2;
    double drawn = measure(text);
    if (drawn * least_squeeze > room) {
        text = elided(text, room - text_padding, measure);
        drawn = measure(text);
    }
    PlacedLine line{.text = std::move(text)};
    if (drawn <= room) {
        line.start = start_of(width - drawn, alignment);
        line.end = line.start + drawn;
    } else {
        line.start = 1;
        line.end = 1 + room;
        line.scale = room / drawn;
    }
    return line;
}

/// Whether the box has room for more than one line of the font, so that a text wraps in it.
bool wraps_in(Size box, const TextFont& font) {
    return box.height / line_pitch(font.pixels) >= 2;
}

/// The width within which a text wraps in a box of that width.
int wrapping_width(int box_width) {
    return box_width - 2 * text_padding;
}

}  // namespace

Measure measure_with(const TextFont& font) {
    return [font](std::string_view text) { return text_width(text, font); };
}

std::vector<PlacedLine> place_lines(std::string_view text, Size box, const TextFont& font,
                                    Alignment alignment, bool from_top, const Measure& measure) {
    if (text.empty() || box.width <= 2) return {};
    const int pitch = line_pitch(font.pixels);
    const int most_lines = box.height / pitch;
    if (!wraps_in(box, font)) {
        std::string line;
        for (const char c : text) {
            if (c != '\r') line += c == '\n' ? ' ' : c;
        }
        PlacedLine placed = placed_line(std::move(line), box.width, alignment, measure);
        placed.top = top_of(box.height - pitch, from_top);
        placed.middle = box.height / 2.0;
        return {std::move(placed)};
    }
    const auto wrapped = wrap_lines(text, wrapping_width(box.width), font);
    const int count = std::min(most_lines, static_cast<int>(wrapped.size()));
    const int top = top_of(box.height - count * pitch, from_top);
    // Lines in the middle stand round it to a fraction of a pixel, as a box's one line does; their tops, by
    // which the pages share them out, are whole pixels.
    const double first_middle = from_top ? top + pitch / 2.0 : (box.height - (count - 1) * pitch) / 2.0;
    std::vector<PlacedLine> lines;
    for (int i = 0; i < count; ++i) {
        const bool more = i + 1 == count && count < std::ssize(wrapped);
        PlacedLine& line = lines.emplace_back(
            placed_line(std::string{wrapped[i]} + (more ? "…" : ""), box.width, alignment, measure));
        line.offset = static_cast<std::size_t>(wrapped[i].data() - text.data());
        line.top = top + i * pitch;
        line.middle = first_middle + i * pitch;
    }
    return lines;
}

std::vector<std::size_t> line_starts(std::string_view text, Size box, const TextFont& font) {
    if (text.empty() || box.width <= 2) return {};
    if (!wraps_in(box, font)) return {0};
    std::vector<std::size_t> starts;
    for (const std::string_view line : wrap_lines(text, wrapping_width(box.width), font))
        starts.push_back(static_cast<std::size_t>(line.data() - text.data()));
    return starts;
}

}  // namespace rt
