// The keys of a format, and what its FONT and XF records have in common in both versions.

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <iterator>

#include "sheetwright/workbook/format.h"

namespace sheetwright {
namespace {

struct KeyField {
    std::int64_t value;
    /// The least number of digits.
    std::ptrdiff_t width;
};

// Pads with zeros on the left but never shortens: 10 at width 4 gives "0010", and the automatic
// colour at width 3 gives "32767". The 20 characters hold any 64-bit number with its sign.
void add_to_key(std::string& key, std::initializer_list<KeyField> fields) {
    for (const auto [value, width] : fields) {
        char digits[20] = {};
        const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        for (auto count = end - digits; count < width; ++count) key += '0';
        for (const char* digit = digits; digit != end; ++digit) key += *digit;
    }
}

/// The length goes first, so that a text that ends in digits cannot run into the next field.
void add_to_key(std::string& key, const rt::Text& text) {
    // "Arial" becomes "005Arial", and a text whose length counts as zero becomes "000".
    add_to_key(key, {{len(text).or_zero(), 3}});
    std::ranges::replace_copy(text.str(), std::back_inserter(key), ' ', '_');
}

// No setter reaches these, but keys and records have their places.
constexpr int font_family = 0, font_charset = 0, font_shadow = 0;

// Shared by both keys, so whatever parts two fonts also parts the formats that use them. The order
// and widths are part of the key: a change here affects both.
void add_font_to_key(std::string& key, const FormatProperties& p) {
    add_to_key(key, p.is_font);
    add_to_key(key, {{p.ii_size, 4}, {p.ii_font_script, 2}, {p.ii_underline, 2}, {p.ii_font_strikeout, 2}});
    add_to_key(key, {{p.ii_bold, 3}, {p.ii_font_outline, 2}, {font_family, 4}, {font_charset, 6}});
    add_to_key(key, {{font_shadow, 2}, {p.ii_color, 3}, {p.ii_italic, 1}});
}

}  // namespace

std::string n_xls_format::of_get_font_key() const {
    std::string key;
    add_font_to_key(key, now_);
    return key;
}

std::string n_xls_format::of_get_format_key() const {
    const FormatProperties& p = now_;
    std::string key;
    // The key of a new format has 95 characters, so short names and number formats need no second
    // allocation.
    key.reserve(128);
    add_to_key(key, {{p.ii_num_format, 5}});
    add_to_key(key, p.is_num_format);
    add_to_key(key, {{p.ii_hidden, 1}, {p.ii_locked, 1}, {p.ii_text_h_align, 2}, {p.ii_text_wrap, 1}});
    add_to_key(key, {{p.ii_text_v_align, 2}, {p.ii_text_justlast, 2}, {p.ii_rotation, 3}});
    add_to_key(key, {{p.ii_fg_color, 3}, {p.ii_bg_color, 3}, {p.ii_pattern, 3}});
    add_to_key(key, {{p.ii_bottom, 3}, {p.ii_top, 3}, {p.ii_left, 3}, {p.ii_right, 3}});
    add_to_key(key, {{p.ii_bottom_color, 3}, {p.ii_top_color, 3}, {p.ii_left_color, 3}});
    add_to_key(key, {{p.ii_right_color, 3}, {p.ii_merge_range, 1}});
    add_font_to_key(key, p);
    return key;
}

Record n_xls_format::of_get_font() const {
    const FormatProperties& p = now_;
    // One bit for each option: italic and struck out together give 2 + 8 = 10.
    const int options =
        p.ii_italic << 1 | p.ii_font_strikeout << 3 | p.ii_font_outline << 4 | font_shadow << 5;
    Record font{RecordId::font};
    // The height is in twentieths of a point, so 10 points are stored as 200.
    font.u16(p.ii_size * 20, options, p.ii_color, p.ii_bold, p.ii_font_script);
    font.u8(p.ii_underline, font_family, font_charset, 0);
    version_.add_name(font, p.ib_font);
    return font;
}

// The workbook must have set the font and number format indexes by now, as both the record and the
// used bits take them from `now_`. The settled colours stay in the format, so its key can differ
// afterwards: the colour of an absent border goes from 64 to 0.
Record n_xls_format::of_get_xf(std::string_view kind) {
    constexpr int locked_style_without_parent = 0xFFF5;
    const int protection =
        kind == "style" ? locked_style_without_parent : now_.ii_locked | now_.ii_hidden << 1;
    // Must precede `settle_colors`: a fill colour set to automatic counts as used here, but would
    // equal the default once settled.
    const int used = used_attributes();
    settle_colors();

    Record xf{RecordId::xf};
    add_xf_fields(xf.u16(now_.ii_font_index, now_.ii_num_format, protection), used);
    return xf;
}

// The parts are added, not masked, so each alignment code must fit its three bits. A new format
// gives 2 << 4 = 32; centred and wrapped it gives 2 + 8 + 32 = 42.
int n_xls_format::alignment_byte() const {
    return now_.ii_text_h_align + (now_.ii_text_wrap << 3) + (now_.ii_text_v_align << 4) +
           (now_.ii_text_justlast << 7);
}

// Bits from the lowest: number format, font, alignment, border, fill, protection. A format with
// font index 5 and a thin left border gives 2 + 8 = 10. Bottom alignment and the locked state are
// defaults and set no bit.
int n_xls_format::used_attributes() const {
    const FormatProperties& p = now_;
    const bool number = p.ii_num_format != 0;
    const bool font = p.ii_font_index != 0;
    const bool alignment = p.ii_text_h_align != 0 || p.ii_text_v_align != 2 || p.ii_text_wrap;
    const bool border = p.ii_bottom || p.ii_top || p.ii_left || p.ii_right;
    const bool fill =
        p.ii_fg_color != window_text_color || p.ii_bg_color != window_background_color || p.ii_pattern;
    const bool protection = p.ii_hidden || !p.ii_locked;
    return number | font << 1 | alignment << 2 | border << 3 | fill << 4 | protection << 5;
}

void n_xls_format::settle_colors() {
    FormatProperties& p = now_;
    // Goes through `set`, so that a colour that changes here also drops the remembered XF index.
    const auto settle_border = [this](int style, std::int16_t& color) {
        set(color, style == 0 ? 0 : color == automatic_color ? window_text_color : color);
    };
    settle_border(p.ii_bottom, p.ii_bottom_color);
    settle_border(p.ii_top, p.ii_top_color);
    settle_border(p.ii_left, p.ii_left_color);
    settle_border(p.ii_right, p.ii_right_color);

    // Automatic colours must become the defaults before the tests below, or they would pass for
    // colours that a caller chose.
    if (p.ii_fg_color == automatic_color) set(p.ii_fg_color, window_text_color);
    if (p.ii_bg_color == automatic_color) set(p.ii_bg_color, window_background_color);

    // A solid fill shows the foreground, so a lone colour goes there, whichever of the two it was given as.
    const bool has_foreground = p.ii_fg_color != window_text_color;
    const bool has_background = p.ii_bg_color != window_background_color;
    // Patterns above solid show both colours and stay as they are, as do formats with both colours
    // given or none. A second call also stops here, since settling leaves both colours different
    // from their defaults.
    if (p.ii_pattern > 1 || has_foreground == has_background) return;
    // With only background 10 given, the foreground becomes 10, the background 64 and the pattern
    // 1.
    if (has_background) set(p.ii_fg_color, p.ii_bg_color);
    set(p.ii_bg_color, window_text_color);
    set(p.ii_pattern, 1);
}

}  // namespace sheetwright
