/*
 * Holds the setters of a cell format that need more than one assignment, and the words they
 * accept. Each change ends in `now_` and clears `equal_xf_index_`, because the remembered match
 * with a registered format holds only for unchanged properties. Fonts and number formats are kept
 * twice, as a text for the keys and as stored bytes for the records, and the two must be set
 * together.
 */
#include "sheetwright/workbook/format.h"

#include <optional>
#include <span>
#include <utility>

#include "sheetwright/support/unicode.h"

namespace sheetwright {
namespace {

struct Word {
    std::string_view name;
    int code;
};

constexpr Word colors[] = {
    {"aqua", 15},    {"cyan", 15},   {"black", 8}, {"blue", 12},   {"brown", 16}, {"magenta", 14},
    {"fuchsia", 14}, {"gray", 23},   {"grey", 23}, {"green", 17},  {"lime", 11},  {"navy", 18},
    {"orange", 53},  {"purple", 20}, {"red", 10},  {"silver", 22}, {"white", 9},  {"yellow", 13},
};
constexpr Word horizontal_alignments[] = {
    {"left", 1}, {"centre", 2},  {"center", 2}, {"right", 3},
    {"fill", 4}, {"justify", 5}, {"merge", 6},  {"equal_space", 7},
};
constexpr Word vertical_alignments[] = {
    {"top", 0}, {"vcentre", 1}, {"vcenter", 1}, {"bottom", 2}, {"vjustify", 3}, {"vequal_space", 4},
};

// The names in the tables must be in lower case, since only the wanted word is converted.
std::optional<int> look_up(std::span<const Word> words, const rt::Text& text) {
    const rt::Text wanted = lower(trim(text));
    for (const Word& word : words) {
        if (word.name == wanted.str()) return word.code;
    }
    return std::nullopt;
}

}  // namespace

n_xls_format::n_xls_format(const BiffVersion& version) : version_(version) {
    // The default font has only its readable name so far; this adds the stored one for the
    // version.
    now_.ib_font = version.encode(now_.is_font);
}

int n_xls_format::of_copy(const n_xls_format& source) {
    // `now_` contains stored bytes in the encoding of its version, which the other version's
    // records could not carry.
    if (source.version_.number != version_.number) throw rt::Fault("a format of another file version");
    now_ = source.now_;
    equal_xf_index_ = 0;
    return 1;
}

int n_xls_format::of_set_font(const rt::Blob& name) {
    // The stored name comes straight from the units, so BIFF8 keeps characters that GBK lacks.
    return set_font(n_cst_unicode::of_unicode2ansi(name), version_.encode(name));
}

int n_xls_format::set_font(const rt::Text& name, std::string stored) {
    now_.is_font = name;
    now_.ib_font = std::move(stored);
    equal_xf_index_ = 0;
    return 1;
}

int n_xls_format::of_set_num_format(const rt::Blob& text) {
    return set_num_format(n_cst_unicode::of_unicode2ansi(text), version_.encode(text), 0);
}

int n_xls_format::of_set_num_format(int built_in) {
    // The stored text is emptied in either case; only the readable one, which goes into the key,
    // may stay.
    return set_num_format(keeps_replaced_num_format() ? now_.is_num_format : rt::Text{}, {}, built_in);
}

int n_xls_format::set_num_format(const rt::Text& text, std::string stored, int built_in) {
    now_.is_num_format = text;
    now_.ib_num_format = std::move(stored);
    equal_xf_index_ = 0;
    return set(now_.ii_num_format, built_in);
}

int n_xls_format::of_set_align(const rt::Text& word) {
    // No word is in both tables, so the order of the two searches does not matter.
    if (const auto code = look_up(horizontal_alignments, word)) return of_set_text_h_align(*code);
    if (const auto code = look_up(vertical_alignments, word)) return of_set_text_v_align(*code);
    return -1;
}

int n_xls_format::of_set_border(int style) {
    for (auto* side : {&now_.ii_left, &now_.ii_right, &now_.ii_top, &now_.ii_bottom}) set(*side, style);
    return 1;
}

int n_xls_format::of_set_border_color(int index) {
    for (auto* side :
         {&now_.ii_left_color, &now_.ii_right_color, &now_.ii_top_color, &now_.ii_bottom_color}) {
        set_color(*side, index);
    }
    return 1;
}

int n_xls_format::of_get_color(const rt::Text& name) {
    return look_up(colors, name).value_or(automatic_color);
}

int n_xls_format::set_color(std::int16_t& property, int index) {
    // 2 becomes 10, the index of "red", and 70 becomes automatic. So do 64 and 65: the window
    // colours are defaults that no caller can choose by index.
    return set(property, index < 8 ? index + 8 : index > 63 ? automatic_color : index);
}

}  // namespace sheetwright
