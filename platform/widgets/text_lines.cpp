#include "platform/widgets/text_lines.h"

#include <unicode/brkiter.h>

#include <QStringList>
#include <QTextBoundaryFinder>
#include <memory>
#include <vector>

namespace rt {
namespace {

/// Where a line may end before a character.
enum class Break { never, between_words, between_phrases };

/// Chinese marks that end a clause or a quotation, which never start a line.
bool is_closing(QChar c) {
    return QStringView{u"，。、；：！？）」』》〉】］｝"}.contains(c);
}

/// Chinese marks that open a quotation, which never end a line.
bool is_opening(QChar c) {
    return QStringView{u"（「『《〈【［｛"}.contains(c);
}

/// Ideographs, Chinese marks, full-width forms and their surrogates, which need no blank to break.
bool is_chinese(QChar c) {
    return c.unicode() >= 0x2E80;
}

bool ends_clause_in_latin(QChar c) {
    return c == '!' || c == '?' || c == ',' || c == ';';
}

/// The characters that a word wider than a line may be cut after, rather than anywhere.
bool is_separator(QChar c) {
    return c == '/' || c == '\\' || c == '.' || c == '-' || c == '_' || c == '=' || c == ':' || c == ',';
}

QString without_end_blanks(QString line) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    return line;
}

/// The places where ICU's dictionary ends a Chinese word, by the string's own UTF-16 positions.
std::vector<bool> chinese_word_ends(const QString& paragraph) {
    std::vector<bool> ends(static_cast<std::size_t>(paragraph.size()) + 1, false);
    UErrorCode status = U_ZERO_ERROR;
    thread_local const std::unique_ptr<icu::BreakIterator> words{
        icu::BreakIterator::createWordInstance(icu::Locale::getChinese(), status)};
    if (U_FAILURE(status) || !words) return ends;
    const icu::UnicodeString text{false, reinterpret_cast<const UChar*>(paragraph.utf16()),
                                  static_cast<int32_t>(paragraph.size())};
    words->setText(text);
    for (int32_t at = words->first(); at != icu::BreakIterator::DONE; at = words->next())
        ends[static_cast<std::size_t>(at)] = true;
    return ends;
}

/// Whether a word of a phrase ends between `before` and `c`; `chinese_word_end` where the dictionary says so.
bool ends_a_word(QChar before, QChar c, bool chinese_word_end) {
    if (is_chinese(before) != is_chinese(c)) return true;
    if (is_chinese(c)) return chinese_word_end;
    // After a path's separator, the last of a run of them.
    return (before == '/' || before == '\\') && c != '/' && c != '\\';
}

/// Where a line may end before each character of the paragraph.
std::vector<Break> breaks_of(const QString& paragraph) {
    const std::vector<bool> word_ends = chinese_word_ends(paragraph);
    std::vector<Break> breaks(static_cast<std::size_t>(paragraph.size()), Break::never);
    for (qsizetype at = 1; at < paragraph.size(); ++at) {
        const QChar before = paragraph[at - 1];
        const QChar c = paragraph[at];
        Break& here = breaks[static_cast<std::size_t>(at)];
        if (c.isSpace() || is_closing(c) || is_opening(before) || c.isLowSurrogate()) continue;
        if (before.isSpace() || is_closing(before) || is_opening(c) ||
            (ends_clause_in_latin(before) && is_chinese(c))) {
            here = Break::between_phrases;
        } else if (ends_a_word(before, c, word_ends[static_cast<std::size_t>(at)])) {
            here = Break::between_words;
        }
    }
    return breaks;
}

/// The text cut before each place of at least `kind`.
QStringList cut(const QString& text, const std::vector<Break>& breaks, qsizetype from, Break kind) {
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (breaks[static_cast<std::size_t>(from + at)] < kind) continue;
        pieces << text.mid(start, at - start);
        start = at;
    }
    pieces << text.mid(start);
    return pieces;
}

/// A word wider than a line, cut after each of its separators.
QStringList at_separators(const QString& word) {
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype at = 1; at < word.size(); ++at) {
        if (!is_separator(word[at - 1]) || is_separator(word[at])) continue;
        pieces << word.mid(start, at - start);
        start = at;
    }
    return pieces << word.mid(start);
}

/// A piece cut between each of its characters, as the eye sees them.
QStringList characters_of(const QString& piece) {
    QStringList characters;
    QTextBoundaryFinder finder{QTextBoundaryFinder::Grapheme, piece};
    for (qsizetype begin = 0, end = finder.toNextBoundary(); end != -1;
         begin = end, end = finder.toNextBoundary())
        if (end > begin) characters << piece.mid(begin, end - begin);
    return characters;
}

/// The lines of one paragraph, filled from its phrases.
class Lines {
public:
    Lines(const QFontMetrics& metrics, int width) : metrics_(metrics), width_(width) {}

    /// A phrase at the end of the line where it fits, else on the next line where it fits there, else
    /// `words` of it as far as each fits.
    void put_phrase(const QString& phrase, const QStringList& words) {
        if (placed_whole(phrase)) return;
        for (const QString& word : words)
            if (!placed_whole(word))
                for (const QString& piece : at_separators(word))
                    if (!placed_whole(piece))
                        for (const QString& character : characters_of(piece)) put(character);
    }

    QString text() {
        end_line();
        return lines_.join('\n');
    }

private:
    /// Whether the piece went whole onto this line or the next.
    bool placed_whole(const QString& piece) {
        if (fits(line_ + piece)) {
            line_ += piece;
            return true;
        }
        if (line_.isEmpty() || !fits(piece)) return false;
        end_line();
        line_ = piece;
        return true;
    }

    void put(const QString& character) {
        if (!line_.isEmpty() && !fits(line_ + character)) end_line();
        line_ += character;
    }

    bool fits(const QString& line) const {
        return metrics_.horizontalAdvance(without_end_blanks(line)) <= width_;
    }

    void end_line() {
        lines_ << without_end_blanks(line_);
        line_.clear();
    }

    const QFontMetrics& metrics_;
    int width_;
    QStringList lines_;
    QString line_;
};

}  // namespace

QString wrapped_lines(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList paragraphs;
    for (QString paragraph : text.split('\n')) {
        if (paragraph.endsWith('\r')) paragraph.chop(1);
        const std::vector<Break> breaks = breaks_of(paragraph);
        Lines lines{metrics, width};
        qsizetype start = 0;
        for (const QString& phrase : cut(paragraph, breaks, 0, Break::between_phrases)) {
            lines.put_phrase(phrase, cut(phrase, breaks, start, Break::between_words));
            start += phrase.size();
        }
        paragraphs << lines.text();
    }
    return paragraphs.join('\n');
}

}  // namespace rt
