#include "platform/word_processor/writer_lines.h"

#include <algorithm>

#include "host_interface/values/encoding.h"
#include "platform/faces/faces.h"

namespace rt::word {
namespace {

/// What Writer puts between an Asian letter and a Latin letter or digit beside it, whatever the document
/// asks: a fifth of an em, in thousandths. Punctuation, full-width forms and blanks get none.
constexpr long writer_asian_latin_space = 200;

enum class Script { other, asian, latin };

Script script_of(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::latin;
    // Latin letters with marks, × and ÷ aside.
    if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return Script::latin;
    const bool ideograph = (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
                           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == 0x3005 ||
                           c == 0x3007 || (c >= 0x3021 && c <= 0x3029);
    // Kana with their marks of length and repetition, the middle dot aside; Hangul syllables.
    const bool kana = (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FF && c != 0x30FB);
    const bool hangul = c >= 0xAC00 && c <= 0xD7A3;
    return ideograph || kana || hangul ? Script::asian : Script::other;
}

/// The width of a line as Writer lays it out unkerned, in thousandths of an em: the face's advances, which
/// narrower letters narrow, and Writer's space between Asian and Latin letters, which they leave as it is.
struct WriterWidth {
    long letters = 0;
    long spaces = 0;
};

WriterWidth writer_width(std::string_view line, const Face& face, bool bold) {
    WriterWidth width;
    Script before = Script::other;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = at;
        const Script script = script_of(encoding::next_character(line, at));
        for (std::size_t byte = start; byte < at; ++byte)
            width.letters += face.advance(static_cast<unsigned char>(line[byte]), bold);
        if (script != Script::other && before != Script::other && script != before)
            width.spaces += writer_asian_latin_space;
        before = script;
    }
    return width;
}

}  // namespace

long whole_twips(const Decimal& points) {
    return static_cast<long>((points * 20).rounded(0).to_long().or_zero());
}

LineFit fit_line(const Shape& box, std::string_view line, std::size_t lines) {
    const ParagraphFormat& format = box.paragraph;
    const Decimal asked = format.alignment == 1   ? Decimal{}
                          : format.alignment == 2 ? format.right_indent
                                                  : format.left_indent;
    LineFit fitted{.percent = box.font.scaling, .indent = std::max(0L, whole_twips(asked))};
    const WriterWidth natural = writer_width(line, face_named(box.font.name.str()), box.font.bold);
    const Decimal letters = Decimal{natural.letters} * box.font.size / 1000;
    const Decimal spaces = Decimal{natural.spaces} * box.font.size / 1000;
    // A twip to spare, for Writer's rounding.
    const long room = whole_twips(box.width - box.margins.left - box.margins.right) - 1;
    if (letters <= 0 || room <= 0) return fitted;
    const auto twips_up = [](const Decimal& points) { return -(points * -20).floor().to_long().or_zero(); };
    const long wide = twips_up(letters * fitted.percent / 100 + spaces);
    if (wide <= room) {
        fitted.indent = std::min(room - wide, fitted.indent);
        return fitted;
    }
    const bool exact = format.line_spacing_rule == 4 && format.line_spacing > 0;
    const Decimal height = box.height - box.margins.top - box.margins.bottom;
    const bool alone = exact && height < format.line_spacing * static_cast<long>(lines + 1);
    const bool letters_fit = twips_up(letters * fitted.percent / 100) <= room;
    if (!alone && !letters_fit) {
        fitted.breaks = true;
        return fitted;
    }
    fitted.indent = 0;
    // Whole percents, rounded down, with a quarter of a point to spare.
    const long percent = ((Decimal{room} / 20 - Decimal::from_units(25, 2) - spaces) * 100 / letters)
                             .floor()
                             .to_long()
                             .or_zero();
    fitted.percent = static_cast<int>(std::clamp(percent, 1L, static_cast<long>(fitted.percent)));
    return fitted;
}

}  // namespace rt::word
