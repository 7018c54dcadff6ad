// The half of n_dwr_string that splits, searches and escapes.

#include <algorithm>
#include <utility>

#include "common/global_replace.h"
#include "host_interface/values/encoding.h"
#include "sheetwright/support/string_service.h"

namespace sheetwright {
namespace {

using namespace rt;
using encoding::LetterCase;

constexpr std::size_t nowhere = std::string::npos;

/// Searches one text for another, by UTF-8 offsets, which can only match whole characters.
class Search {
public:
    // Folds both texts once, up front. Callers apply the offsets found here to the unfolded
    // source, so folding must keep every byte in its place.
    Search(const Text& source, const Text& wanted, LetterCase letters)
        : source_(letters == LetterCase::ignored ? folded(source.str()) : source.str()),
          wanted_(letters == LetterCase::ignored ? folded(wanted.str()) : wanted.str()) {}

    /// The first hit at or after the offset, or `nowhere`.
    std::size_t from(std::size_t offset) const {
        // find() would hit an empty text at every offset, and a loop that steps on by end_of would
        // never move.
        return wanted_.empty() ? nowhere : source_.find(wanted_, offset);
    }
    /// The same, but the end of the source when there is none.
    std::size_t from_or_end(std::size_t offset) const { return std::min(from(offset), source_.size()); }
    std::size_t end_of(std::size_t hit) const { return hit + wanted_.size(); }

private:
    std::string source_;
    std::string wanted_;
};

/// A separator at the very end is followed by no part.
std::vector<Text> split(const Text& source, const Text& separator, LetterCase letters) {
    const Search separators{source, separator, letters};
    std::vector<Text> parts;
    // "a,b," gives "a" and "b": after the second separator `begin` equals the size. "a,,b" keeps
    // its empty middle part.
    for (std::size_t begin = 0; begin < source.str().size();) {
        const std::size_t end = separators.from_or_end(begin);
        parts.emplace_back(source.str().substr(begin, end - begin));
        // Without a further separator `end` is the size, so this lands at or past it and the loop
        // ends. An empty separator thus gives the whole source as one part.
        begin = separators.end_of(end);
    }
    return parts;
}

/// The offset behind the "=" that follows `offset`, spaces aside; `nowhere` when something else follows.
std::size_t behind_equals_sign(const std::string& list, std::size_t offset) {
    // For "Age =5" and offset 3 the sign is at 4 and the result is 5. Only spaces are skipped, not
    // tabs.
    const std::size_t sign = list.find_first_not_of(' ', offset);
    return sign != nowhere && list[sign] == '=' ? sign + 1 : nowhere;
}

Text replaced_in_turn(Text text, std::initializer_list<std::pair<const char*, const char*>> replacements) {
    // Each replacement works on the result of the one before, so the order of the list matters.
    for (const auto& [old_text, new_text] : replacements)
        text = common::of_globalreplace(text, old_text, new_text);
    return text;
}

struct CodeShift {
    // Both ends of the range belong to it.
    int first, last, by;
};

Blob shifted(const Blob& source, std::initializer_list<CodeShift> shifts) {
    if (source.is_null()) return null;
    std::string bytes = source.bytes();
    for (char& byte : bytes) {
        // Where char is signed, codes from 128 up would be negative and match no range.
        const int code = static_cast<unsigned char>(byte);
        for (const CodeShift& shift : shifts) {
            // Compares the code as it was read, so a byte moves at most once: in of_dos2win 175
            // becomes 239 and is not carried on to 255 by the second range.
            if (code >= shift.first && code <= shift.last) byte = static_cast<char>(code + shift.by);
        }
    }
    return Blob{std::move(bytes)};
}

Text through_gbk(const Text& source, Blob (*recode)(const Blob&)) {
    if (source.is_null()) return null;
    // The ranges are byte codes, so the text has to be in GBK, not UTF-8, while they are applied.
    return encoding::from_gbk(recode(Blob{encoding::to_gbk(source.str())}).bytes());
}

}  // namespace

int n_dwr_string::of_arraytostring(const std::vector<Text>& elements, const Text& delimiter, Text& joined) {
    if (delimiter.is_null() || elements.empty()) return -1;
    // Built apart and moved at the end, so `joined` may even be one of the elements.
    Text result;
    for (const Text& element : elements) {
        if (element.is_empty()) continue;
        // Looks at the result rather than the index, so skipped elements leave no stray delimiter:
        // "", "a", null, "b" joined by "," give "a,b".
        if (!result.is_empty()) result += delimiter;
        result += element;
    }
    joined = std::move(result);
    return 1;
}

Long n_dwr_string::of_parsetoarray(const Text& source, const Text& delimiter, std::vector<Text>& elements) {
    if (source.is_null() || delimiter.is_null()) return null;
    if (is_blank(source)) return 0;
    std::vector<Text> parts = split(source, delimiter, LetterCase::ignored);
    // Only ever grows the array. Two parts over five elements leave the last three as they were,
    // so a caller that reuses an array must go by the returned number.
    elements.resize(std::max(elements.size(), parts.size()));
    std::ranges::move(parts, elements.begin());
    return parts.size();
}

std::int64_t n_dwr_string::of_stringtoarray(const Text& source, const Text& separator,
                                            std::vector<Text>& tokens) {
    tokens = separator.is_null() ? std::vector<Text>{} : split(source, separator, LetterCase::exact);
    return std::ssize(tokens);
}

Text n_dwr_string::of_gettoken(Text& source, const Text& separator) {
    if (source.is_null() || separator.is_null()) return null;
    const Search separators{source, separator, LetterCase::exact};
    const std::size_t hit = separators.from(0);
    // Without a hit, `nowhere` as the length takes the whole text, and the source becomes empty.
    // "a;b;c" gives "a" and leaves "b;c".
    Text token = source.str().substr(0, hit);
    source = hit == nowhere ? "" : source.str().substr(separators.end_of(hit));
    return token;
}

Text n_dwr_string::of_globalreplace(const Text& source, const Text& old_text, const Text& new_text,
                                    Boolean ignore_case) {
    return common::of_globalreplace(source, old_text, new_text, ignore_case);
}

Long n_dwr_string::of_countoccurrences(const Text& source, const Text& target, Boolean ignore_case) {
    if (source.is_null() || target.is_null() || ignore_case.is_null()) return null;
    const Search targets{source, target, ignore_case ? LetterCase::ignored : LetterCase::exact};
    std::int64_t count = 0;
    // Goes on behind each hit, so "aa" counts once in "aaa".
    for (std::size_t hit = targets.from(0); hit != nowhere; hit = targets.from(targets.end_of(hit))) ++count;
    return count;
}

Long n_dwr_string::of_lastpos(const Text& source, const Text& target, Long start) {
    if (source.is_null() || target.is_null() || start.is_null()) return null;
    if (target.is_empty() || start < 0) return 0;
    // Turns a position in GBK bytes into a UTF-8 offset. With one Chinese character before "b",
    // start 3 means two GBK bytes in front, which are three in UTF-8, so the offset is 3; the
    // return below converts back the same way.
    const std::size_t latest = start == 0 ? nowhere : left(source, start - 1).str().size();
    const std::size_t hit = source.str().rfind(target.str(), latest);
    return hit == nowhere ? 0 : len(source.str().substr(0, hit)) + 1;
}

Text n_dwr_string::of_getkeyvalue(const Text& source, const Text& keyword, const Text& separator) {
    if (source.is_null() || keyword.is_null() || separator.is_null()) return null;
    const std::string& list = source.str();
    const Search keywords{source, keyword, LetterCase::ignored};
    for (std::size_t hit = keywords.from(0); hit != nowhere; hit = keywords.from(keywords.end_of(hit))) {
        const std::size_t begin = behind_equals_sign(list, keywords.end_of(hit));
        // The keyword may also stand inside a value, as in "x=Name;Name=Jo"; a hit without an
        // equals sign is passed over.
        if (begin == nowhere) continue;
        const std::size_t end = Search{source, separator, LetterCase::exact}.from_or_end(begin);
        return trim(list.substr(begin, end - begin));
    }
    return "";
}

Long n_dwr_string::of_setkeyvalue(Text& source, const Text& keyword, const Text& value,
                                  const Text& separator) {
    if (source.is_null() || keyword.is_null() || value.is_null() || separator.is_null()) return null;
    const std::string& list = source.str();
    const Search keywords{source, keyword, LetterCase::ignored};
    const Search separators{source, separator, LetterCase::exact};

    std::string changed;
    std::size_t done = 0;
    // `done` skips the value just replaced, so a keyword inside it is left alone; `hit + 1` moves
    // on from a hit that was no entry.
    for (std::size_t hit = keywords.from(0); hit != nowhere; hit = keywords.from(std::max(hit + 1, done))) {
        const std::size_t begin = behind_equals_sign(list, keywords.end_of(hit));
        if (begin == nowhere) continue;
        // Copies all up to and including the equals sign, then the new value. Setting "name" to
        // "Ann" in "Name = John ; Age=5" with ";" gives "Name =Ann; Age=5": the spaces around the
        // old value go, the separator stays.
        changed.append(list, done, begin - done).append(value.str());
        done = separators.from_or_end(begin);
    }
    // A replaced entry has at least its equals sign in front of the value, so `done` is 0 only if
    // none was found.
    if (done == 0) return -1;
    // `list` refers to the text in `source`, so its rest must be appended before the assignment.
    source = changed.append(list, done);
    return 1;
}

Text n_dwr_string::of_quote(const Text& source) {
    return "\"" + source + "\"";
}

Text n_dwr_string::of_text_for_expression(const Text& source) {
    // Tildes come first, since the later steps add some of their own. "it's" gives "it~~'s"; with
    // tildes last, those two would become eight.
    return replaced_in_turn(source.or_empty(), {{"~", "~~~~"}, {"\"", "~\""}, {"'", "~~'"}});
}

Text n_dwr_string::of_text_for_text(const Text& source) {
    // Here too tildes precede the quotes: a tilde and an apostrophe become three tildes and the
    // apostrophe.
    return replaced_in_turn(source, {{"&", "&&"}, {"~", "~~"}, {"'", "~'"}, {"\"", "~\""}});
}

Blob n_dwr_string::of_dos2win(const Blob& bytes) {
    return shifted(bytes, {{128, 175, 64}, {204, 239, 16}});
}

Blob n_dwr_string::of_win2dos(const Blob& bytes) {
    // Neighbouring codes land apart: 239 becomes 175, but 240 becomes 224.
    return shifted(bytes, {{192, 239, -64}, {240, 255, -16}});
}

Text n_dwr_string::of_dos2win(const Text& source) {
    // The parameter type of through_gbk selects the Blob overload, so this does not call itself.
    return through_gbk(source, of_dos2win);
}

Text n_dwr_string::of_win2dos(const Text& source) {
    return through_gbk(source, of_win2dos);
}

Text n_dwr_string::of_wordcap(const Text& source) {
    if (source.is_null()) return null;
    std::string words = lower(source).str();
    bool in_word = false;
    for (char& byte : words) {
        const bool letter = byte >= 'a' && byte <= 'z';
        if (letter && !in_word) byte = static_cast<char>(byte - 'a' + 'A');
        // Any byte but a letter ends the run, digits and apostrophes too: "o'neil 2nd" gives
        // "O'Neil 2Nd".
        in_word = letter;
    }
    return words;
}

}  // namespace sheetwright
