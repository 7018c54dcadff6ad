#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host_interface/values/blob.h"
#include "host_interface/values/text.h"
#include "sheetwright/workbook/biff_version.h"

namespace sheetwright {

/// Colours are the palette indexes 8 to 63, or one of these.
inline constexpr int window_text_color = 64;
inline constexpr int window_background_color = 65;
inline constexpr int automatic_color = 0x7FFF;

/// Everything that a cell format says, with the values of a new one.
struct FormatProperties {
    rt::Text is_font = "Arial";
    /// The font's name as the file stores it.
    std::string ib_font;
    std::int16_t ii_size = 10;
    std::int16_t ii_bold = 400;
    std::int16_t ii_italic = 0;
    std::int16_t ii_color = automatic_color;
    std::int16_t ii_underline = 0;
    std::int16_t ii_font_strikeout = 0;
    std::int16_t ii_font_outline = 0;
    std::int16_t ii_font_script = 0;
    /// Given by the workbook when it writes its fonts.
    std::int16_t ii_font_index = 0;

    rt::Text is_num_format;
    /// The number format's text as the file stores it; empty for a built-in one.
    std::string ib_num_format;
    /// A built-in number format, or the index that the workbook gives the text when it writes it.
    std::int16_t ii_num_format = 0;

    std::int16_t ii_hidden = 0;
    std::int16_t ii_locked = 1;
    std::int16_t ii_text_h_align = 0;
    std::int16_t ii_text_wrap = 0;
    std::int16_t ii_text_v_align = 2;
    std::int16_t ii_text_justlast = 0;
    std::int16_t ii_rotation = 0;

    std::int16_t ii_fg_color = window_text_color;
    std::int16_t ii_bg_color = window_background_color;
    std::int16_t ii_pattern = 0;
    std::int16_t ii_bottom = 0;
    std::int16_t ii_top = 0;
    std::int16_t ii_left = 0;
    std::int16_t ii_right = 0;
    std::int16_t ii_bottom_color = window_text_color;
    std::int16_t ii_top_color = window_text_color;
    std::int16_t ii_left_color = window_text_color;
    std::int16_t ii_right_color = window_text_color;

    /// In the key only: it parts a merged range's format from an equal one.
    std::int16_t ii_merge_range = 0;
};

/// The look of a cell. A workbook makes it, and it belongs with that workbook's sheets. It gets an XF index
/// when it is first used, and keeps that index however it changes later: the file shows its state at the
/// close.
///
/// Setters give 1, or -1 where they say that they refuse; they show no message. A null truth value is false.
class n_xls_format {
public:
    n_xls_format(const n_xls_format&) = delete;
    n_xls_format& operator=(const n_xls_format&) = delete;
    virtual ~n_xls_format() = default;

    /// Takes over every property, but not the XF index. Faults for a format of the other file version.
    int of_copy(const n_xls_format& source);

    // The font. A blob is a text in UTF-16LE.

    int of_set_font(const rt::Text& name) { return set_font(name, version_.encode(name)); }
    int of_set_font(const rt::Blob& name);
    int of_set_size(int points) { return set(now_.ii_size, points); }
    int of_set_bold(rt::Boolean bold) { return set(now_.ii_bold, bold ? 700 : 400); }
    int of_set_italic(rt::Boolean on) { return set(now_.ii_italic, bool{on}); }
    /// 0 none, 1 single, 2 double.
    int of_set_underline(int style) { return set(now_.ii_underline, style); }
    int of_set_strikeout(rt::Boolean on) { return set(now_.ii_font_strikeout, bool{on}); }
    int of_set_outline(rt::Boolean on) { return set(now_.ii_font_outline, bool{on}); }
    /// 0 none, 1 superscript, 2 subscript; refuses any other.
    int of_set_script(int script) { return set_up_to(2, now_.ii_font_script, script); }

    // The number format: a text, or the index of a built-in one. An empty text is the general format.

    int of_set_num_format(const rt::Text& text) { return set_num_format(text, version_.encode(text), 0); }
    int of_set_num_format(const rt::Blob& text);
    int of_set_num_format(int built_in);

    // Alignment and protection.

    /// Sets one axis: left, centre, center, right, fill, justify, merge, equal_space; or top, vcentre,
    /// vcenter, bottom, vjustify, vequal_space. Case and outer blanks do not count. Refuses any other word.
    int of_set_align(const rt::Text& word);
    /// These two take the codes of the XF record.
    int of_set_text_h_align(int code) { return set(now_.ii_text_h_align, code); }
    int of_set_text_v_align(int code) { return set(now_.ii_text_v_align, code); }
    /// Centres across the selection.
    int of_set_merge() { return of_set_text_h_align(6); }
    /// Marks the format as that of a merged range, for good.
    int of_set_merge_range() { return set(now_.ii_merge_range, 1); }
    int of_set_text_wrap(rt::Boolean on) { return set(now_.ii_text_wrap, bool{on}); }
    int of_set_text_justlast() { return set(now_.ii_text_justlast, 1); }
    /// 0 level, 1 stacked, 2 turned left, 3 turned right; refuses any other.
    int of_set_rotation(int code) { return set_up_to(3, now_.ii_rotation, code); }
    int of_set_hidden(rt::Boolean on) { return set(now_.ii_hidden, bool{on}); }
    int of_set_locked(rt::Boolean on) { return set(now_.ii_locked, bool{on}); }

    // Fill and borders. Line styles are the file format's: 0 none, 1 thin, 7 hair.

    /// 0 none, 1 solid, up to 18; refuses any other. A lone fill colour needs none: it gives a solid fill.
    int of_set_pattern(int pattern) { return set_up_to(18, now_.ii_pattern, pattern); }
    int of_set_left(int style) { return set(now_.ii_left, style); }
    int of_set_right(int style) { return set(now_.ii_right, style); }
    int of_set_top(int style) { return set(now_.ii_top, style); }
    int of_set_bottom(int style) { return set(now_.ii_bottom, style); }
    /// All four sides.
    int of_set_border(int style);

    // Colours, by palette index or by a name of `of_get_color`. 0 to 7 stand for 8 to 15, and an index above
    // 63 for the automatic colour.

    /// Of the font.
    int of_set_color(int index) { return set_color(now_.ii_color, index); }
    int of_set_color(const rt::Text& name) { return of_set_color(of_get_color(name)); }
    int of_set_fg_color(int index) { return set_color(now_.ii_fg_color, index); }
    int of_set_fg_color(const rt::Text& name) { return of_set_fg_color(of_get_color(name)); }
    int of_set_bg_color(int index) { return set_color(now_.ii_bg_color, index); }
    int of_set_bg_color(const rt::Text& name) { return of_set_bg_color(of_get_color(name)); }
    int of_set_left_color(int index) { return set_color(now_.ii_left_color, index); }
    int of_set_left_color(const rt::Text& name) { return of_set_left_color(of_get_color(name)); }
    int of_set_right_color(int index) { return set_color(now_.ii_right_color, index); }
    int of_set_right_color(const rt::Text& name) { return of_set_right_color(of_get_color(name)); }
    int of_set_top_color(int index) { return set_color(now_.ii_top_color, index); }
    int of_set_top_color(const rt::Text& name) { return of_set_top_color(of_get_color(name)); }
    int of_set_bottom_color(int index) { return set_color(now_.ii_bottom_color, index); }
    int of_set_bottom_color(const rt::Text& name) { return of_set_bottom_color(of_get_color(name)); }
    /// All four sides.
    int of_set_border_color(int index);
    int of_set_border_color(const rt::Text& name) { return of_set_border_color(of_get_color(name)); }
    /// The index of "red", "navy" and the like, whatever the case and outer blanks; automatic for any other.
    static int of_get_color(const rt::Text& name);

    // What the workbook asks of a format.

    const FormatProperties& properties() const { return now_; }
    /// 0 until the workbook has registered this very object; a format that equals a registered one keeps 0.
    int of_get_xf_index() const { return ii_xf_index; }
    /// Formats with equal keys share one XF record, and fonts with equal keys one FONT record. A blank and an
    /// underscore are the same to a key.
    std::string of_get_format_key() const;
    std::string of_get_font_key() const;
    Record of_get_font() const;
    /// A style XF for "style", otherwise a cell XF. It first settles the format's own automatic colours, the
    /// colours of absent borders and the pattern of a lone fill colour.
    Record of_get_xf(std::string_view kind);

protected:
    explicit n_xls_format(const BiffVersion& version);

    /// Horizontal, wrap, vertical and justify-last, which both versions pack alike.
    int alignment_byte() const;

private:
    friend class n_xls_workbook;

    /// Adds what follows the protection word of an XF record. `used` has a bit for each group of attributes
    /// that differs from the default.
    virtual void add_xf_fields(Record& xf, int used) const = 0;
    /// BIFF8 leaves the text of an earlier number format in the key when a built-in one is chosen.
    virtual bool keeps_replaced_num_format() const = 0;

    int set(std::int16_t& property, int value) {
        if (property != value) equal_xf_index_ = 0;
        property = static_cast<std::int16_t>(value);
        return 1;
    }
    int set_up_to(int highest, std::int16_t& property, int value) {
        return value < 0 || value > highest ? -1 : set(property, value);
    }
    int set_color(std::int16_t& property, int index);
    int set_font(const rt::Text& name, std::string stored);
    int set_num_format(const rt::Text& text, std::string stored, int built_in);

    int used_attributes() const;
    void settle_colors();

    const BiffVersion& version_;
    FormatProperties now_;
    int ii_xf_index = 0;
    /// The index of the registered format with this one's key, remembered until this one changes, so that a
    /// column of cells costs one key and not one each.
    int equal_xf_index_ = 0;
};

/// A format lives as long as a caller, the workbook's registry or a sheet refers to it. Empty means none.
using FormatPtr = std::shared_ptr<n_xls_format>;

}  // namespace sheetwright
