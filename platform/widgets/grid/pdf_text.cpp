#include "platform/widgets/grid/pdf_text.h"

#include <QRawFont>
#include <map>

#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// The characters of the application's font, by the radicals that share their glyphs.
std::map<char16_t, char16_t> characters_by_radical() {
    const QRawFont font = QRawFont::fromFont(theme::font());
    const auto glyph_of = [&](char16_t code) { return font.glyphIndexesForString(QChar{code}).value(0); };
    std::multimap<quint32, char16_t> radicals;
    for (char16_t radical = 0x2E80; radical <= 0x2FDF; ++radical) {
        if (const quint32 glyph = glyph_of(radical)) radicals.emplace(glyph, radical);
    }
    std::map<char16_t, char16_t> characters;
    for (char16_t character = 0x4E00; character <= 0x9FFF; ++character) {
        const auto [first, last] = radicals.equal_range(glyph_of(character));
        for (auto radical = first; radical != last; ++radical) characters.emplace(radical->second, character);
    }
    return characters;
}

}  // namespace

void name_radicals_as_characters(QByteArray& pdf) {
    static const auto characters = characters_by_radical();
    for (qsizetype at = pdf.indexOf("beginbfrange"); at >= 0; at = pdf.indexOf("beginbfrange", at + 1)) {
        // Each range reads "<first glyph> <last glyph> <code>" or "... [<code> <code>]", in four hex digits.
        // No subset has so many glyphs that one's number could be taken for a radical.
        for (const qsizetype end = pdf.indexOf("endbfrange", at); at < end; ++at) {
            if (pdf.at(at) != '<') continue;
            const auto found = characters.find(pdf.mid(at + 1, 4).toUShort(nullptr, 16));
            if (found != characters.end())
                pdf.replace(at + 1, 4, QByteArray::number(found->second, 16).toUpper());
        }
    }
}

}  // namespace rt
