#pragma once

#include <vector>

#include "host_interface/values/blob.h"
#include "host_interface/values/text.h"

namespace sheetwright {

/// General work on texts. Positions start at 1 and, like lengths, count GBK bytes. Searches match whole
/// characters only and never find an empty text; letter case is that of A to Z. Unless a function says
/// otherwise, a null argument gives null and changes nothing.
class n_dwr_string {
    using Blob = rt::Blob;
    using Boolean = rt::Boolean;
    using Long = rt::Long;
    using Text = rt::Text;

public:
    // Splitting and joining

    /// Joins the elements that are neither null nor empty and gives 1. Gives -1, leaving `joined` alone, for
    /// a null delimiter or an array without elements.
    static int of_arraytostring(const std::vector<Text>& elements, const Text& delimiter, Text& joined);
    /// Splits at the delimiter, in any case, and gives the number of parts: none for a blank text, and none
    /// after a last delimiter. They overwrite the start of `elements`, whose tail stays.
    static Long of_parsetoarray(const Text& source, const Text& delimiter, std::vector<Text>& elements);
    /// Replaces `tokens` by the tokens of `source` and gives their number, 0 when an argument is null.
    static std::int64_t of_stringtoarray(const Text& source, const Text& separator,
                                         std::vector<Text>& tokens);
    /// Takes the text up to the first separator (case counts), and that separator, off the front of `source`.
    static Text of_gettoken(Text& source, const Text& separator);

    // Searching and replacing

    /// Every `old_text` replaced, from left to right; what was put in is not searched again.
    static Text of_globalreplace(const Text& source, const Text& old_text, const Text& new_text,
                                 Boolean ignore_case = true);
    /// Counts occurrences that do not overlap.
    static Long of_countoccurrences(const Text& source, const Text& target, Boolean ignore_case = true);
    /// The last position up to `start` at which the target begins (case counts), or 0. Start 0 is the end.
    static Long of_lastpos(const Text& source, const Text& target, Long start = 0);

    // Lists such as "Name = John ; Age=5". A keyword matches in any case, also as the end of a longer one.

    /// The trimmed value of the keyword's first entry; empty when there is none.
    static Text of_getkeyvalue(const Text& source, const Text& keyword, const Text& separator);
    /// Replaces the value in every entry of the keyword and gives 1, or -1 when there is none.
    static Long of_setkeyvalue(Text& source, const Text& keyword, const Text& value, const Text& separator);

    // Quoting and recoding

    /// Between double quotes, with nothing escaped.
    static Text of_quote(const Text& source);
    /// Escapes tildes and quotes for a text inside an expression. Null gives the empty text.
    static Text of_text_for_expression(const Text& source);
    /// Escapes ampersands, tildes and quotes for the caption of a text object.
    static Text of_text_for_text(const Text& source);
    /// Shift byte codes between the DOS and the Windows range of Cyrillic letters. Shifted bytes are seldom
    /// valid GBK: a blob keeps them all, whereas a text gets "?" for each invalid one.
    static Blob of_dos2win(const Blob& bytes);
    static Blob of_win2dos(const Blob& bytes);
    static Text of_dos2win(const Text& source);
    static Text of_win2dos(const Text& source);
    /// Each run of letters gets a capital first letter and small ones after it.
    static Text of_wordcap(const Text& source);

    // Whether the text has at least one byte and only bytes of one class. No class holds a Chinese character.

    static Boolean of_isalpha(const Text& source);
    static Boolean of_isalphanum(const Text& source);
    /// ( ) * + - / ^
    static Boolean of_isarithmeticoperator(const Text& source);
    /// < = >
    static Boolean of_iscomparisonoperator(const Text& source);
    /// Printable, but no space, digit or letter.
    static Boolean of_isformat(const Text& source);
    /// Digits, without sign or point.
    static Boolean of_isnum(const Text& source);
    /// From space to tilde.
    static Boolean of_isprintable(const Text& source);
    /// ! " ' , . : ; ?
    static Boolean of_ispunctuation(const Text& source);
    static Boolean of_isspace(const Text& source);
    /// Space, and the codes from backspace to carriage return.
    static Boolean of_iswhitespace(const Text& source);

    /// True for null, too.
    static bool of_isempty(const Text& source) { return source.is_empty(); }
    /// Whether the text has no letter of the other case; so the empty text is both.
    static Boolean of_islower(const Text& source);
    static Boolean of_isupper(const Text& source);

    // Trims and filters judge each GBK byte by itself. Both bytes of most Chinese characters are unprintable,
    // but where the second one is printable, it stays.

    /// Take spaces, unprintable bytes or both off the start, the end or both ends.
    static Text of_lefttrim(const Text& source, Boolean spaces = true, Boolean unprintable = false);
    static Text of_righttrim(const Text& source, Boolean spaces = true, Boolean unprintable = false);
    static Text of_trim(const Text& source, Boolean spaces = true, Boolean unprintable = false);
    /// Delete such bytes wherever they stand.
    static Text of_removenonprint(const Text& source);
    static Text of_removewhitespace(const Text& source);
    /// Drops the spaces at the end of each row, then the empty rows at the end. Only CR LF separates rows.
    /// Null gives the empty text.
    static Text of_remove_last_spaces_and_empty_rows(const Text& source);
    static Text of_remove_last_spaces_empty_rows(const Text& source) {
        return of_remove_last_spaces_and_empty_rows(source);
    }

    // Padding never shortens a text.

    /// Widen with spaces.
    static Text of_padleft(const Text& source, Long length);
    static Text of_padright(const Text& source, Long length);
    /// Widen with a pattern that repeats from position 1 of the result; half a character of it shows as a
    /// space. A null length, or a null or empty pattern, gives the text unpadded.
    static Text of_padleft(const Text& source, Long length, const Text& pattern);
    static Text of_padright(const Text& source, Long length, const Text& pattern);
};

}  // namespace sheetwright
