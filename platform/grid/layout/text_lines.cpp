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

}  // namespace rt
