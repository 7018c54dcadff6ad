#include "platform/widgets/text_lines.h"

#include <unicode/brkiter.h>

#include <QStringList>
#include <QTextBoundaryFinder>
#include <memory>
#include <vector>

namespace rt {
namespace {

/// Where a line may end before a character, from the worst place to the best.
enum class Break { never, inside_a_moment, beside_a_number, between_words, between_phrases };

/// Chinese marks that end a clause or a quotation, which never start a line.
bool is_closing(QChar c) {
    return QStringView{u"，。、；：！？）」』》〉】］｝"}.contains(c);
}

/// Chinese marks that open a quotation, which never end a line.
bool is_opening(QChar c) {
    return QStringView{u"（「『《〈【［｛"}.contains(c);
}

/// Marks that never start a line: the Chinese ones and a Latin sentence's (a dot starts many a file's name).
bool closes(QChar c) {
    return is_closing(c) || QStringView{u",;:!?)]"}.contains(c);
}

/// Marks that never end a line.
bool opens(QChar c) {
    return is_opening(c) || c == '(' || c == '[';
}

/// Ideographs, Chinese marks, full-width forms and their surrogates, which need no blank to break.
bool is_chinese(QChar c) {
    return c.unicode() >= 0x2E80;
}

/// Ideographs (and their surrogates), as opposed to the marks among the Chinese characters.
bool is_ideograph(QChar c) {
    return is_chinese(c) && (c.isLetterOrNumber() || c.isSurrogate());
}

/// Letters and digits of a Latin word or a number.
bool is_latin_word(QChar c) {
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

/// Whether a number or a Latin word meets a Chinese word, with blanks between them or none: 90 天, 卡 8001,
/// 2024年. The Chinese word is what the number counts or names, and a reader looks for it on the same line.
bool binds(QChar before, QChar c) {
    return (is_latin_word(before) && is_ideograph(c)) || (is_ideograph(before) && is_latin_word(c));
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
        if (c.isSpace() || closes(c) || opens(before) || c.isLowSurrogate()) continue;
        qsizetype word_end = at - 1;
        while (word_end > 0 && paragraph[word_end].isSpace()) --word_end;
        // A date and its time, such as 2026-12-30 18:03:18, are one moment to the reader: cut only where
        // nothing else would do.
        if (before.isSpace() && paragraph[word_end].isDigit() && c.isDigit()) {
            here = Break::inside_a_moment;
        } else if (binds(paragraph[word_end], c)) {
            here = Break::beside_a_number;
        } else if (before.isSpace() || is_closing(before) || is_opening(c) ||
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
        if (!is_separator(word[at - 1]) || is_separator(word[at]) || closes(word[at])) continue;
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
    /// `words` of it as far as each fits, a number apart from its word only where the two fill a line.
    void put_phrase(const QString& phrase, const std::vector<QStringList>& words) {
        if (placed_whole(phrase)) return;
        for (const QStringList& word : words) {
            if (placed_whole(word.join(QString{}))) continue;
            for (const QString& part : word)
                if (!placed_whole(part))
                    for (const QString& piece : at_separators(part))
                        if (!placed_whole(piece))
                            for (const QString& character : characters_of(piece)) put(character);
        }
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

    /// A character where it fits, else on the next line; a mark that closes never starts a line and one that
    /// opens never ends one, so each goes over with its neighbour. Only a line that would go over whole keeps
    /// a closing mark beyond its width.
    void put(const QString& character) {
        if (!line_.isEmpty() && !fits(line_ + character)) {
            qsizetype from = line_.size();
            for (QChar first = character.front(); from > 0 && (closes(first) || opens(line_[from - 1]));
                 first = line_[from]) {
                --from;
                if (from > 0 && line_[from].isLowSurrogate()) --from;
            }
            if (from > 0) {
                const QString carried = line_.mid(from);
                line_.truncate(from);
                end_line();
                line_ = carried;
            } else if (!closes(character.front())) {
                end_line();
            }
        }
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
            std::vector<QStringList> words;
            for (const QString& word : cut(phrase, breaks, start, Break::between_words)) {
                words.push_back(cut(word, breaks, start, Break::beside_a_number));
                start += word.size();
            }
            lines.put_phrase(phrase, words);
        }
        paragraphs << lines.text();
    }
    return paragraphs.join('\n');
}

}  // namespace rt
