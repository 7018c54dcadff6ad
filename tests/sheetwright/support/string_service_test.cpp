/*
 * Pins the string helpers, most of which see a text as GBK bytes: positions, widths and trimming
 * count bytes, while searching must respect two-byte characters. The calls share one constant
 * service object and keep no state between them; those that change a text or an array do so
 * through a reference argument. Many cases fix what null and empty input give, which differs from
 * method to method.
 */
#include "sheetwright/support/string_service.h"

#include <gmock/gmock.h>

namespace sheetwright {
namespace {

using namespace rt;
using testing::ElementsAre;
using Texts = std::vector<Text>;

const n_dwr_string strings;

TEST(StringService, ReplacesWithoutSearchingTheReplacement) {
    // Case is ignored unless the last argument is false, so both X and x are replaced here.
    EXPECT_EQ(strings.of_globalreplace("AXbxC", "x", "yY"), "AyYbyYC");
    EXPECT_EQ(strings.of_globalreplace("aXbxc", "x", "yy", false), "aXbyyc");
    // Each a becomes aa once. Searching the inserted text again would never come to an end, since
    // the replacement contains the search text.
    EXPECT_EQ(strings.of_globalreplace("aa", "A", "aa"), "aaaa");
    EXPECT_EQ(strings.of_globalreplace("abab", "ab", ""), "");
    EXPECT_EQ(strings.of_globalreplace("ab", "", "x"), "ab");
    EXPECT_TRUE(strings.of_globalreplace("ab", "x", null).is_null());
    EXPECT_TRUE(strings.of_globalreplace("ab", "a", "b", null).is_null());
}

// In GBK "丂" ends in "@", "丄" in "A" and "亊" in "~", and the middle bytes of "陈周" are "轮".
TEST(StringService, NeverWorksInsideAChineseCharacter) {
    EXPECT_EQ(strings.of_globalreplace("丂", "@", "General"), "丂");
    EXPECT_EQ(strings.of_globalreplace("陈周", "轮", "x"), "陈周");
    EXPECT_EQ(strings.of_countoccurrences("丄a", "A"), 1);
    EXPECT_EQ(strings.of_text_for_text("亊"), "亊");
    // A Chinese character ends a word, so the letter after it is capitalized and the one after
    // that lowered.
    EXPECT_EQ(strings.of_wordcap("丄bC丄d"), "丄Bc丄D");
}

TEST(StringService, RewritesTheSectionsOfAFormat) {
    Texts sections;
    EXPECT_EQ(strings.of_parsetoarray("#,##0.00;;@", ";", sections), 3);
    for (Text& section : sections) section = strings.of_globalreplace(section, "@", "General");
    Text joined = "old";
    EXPECT_EQ(strings.of_arraytostring({}, ";", joined), -1);
    // Both refused calls must leave the target as it was; the check for "old" below relies on it.
    EXPECT_EQ(strings.of_arraytostring(sections, null, joined), -1);
    EXPECT_EQ(joined, "old");
    EXPECT_EQ(strings.of_arraytostring(sections, ";", joined), 1);
    // Joining skips the empty middle section, so three sections come back as two.
    EXPECT_EQ(joined, "#,##0.00;General");
}

TEST(StringService, SplitsInTwoWays) {
    // The two methods agree on dropping one empty part at the end and keeping those before it.
    // They differ in that of_parsetoarray ignores the case of the separator and finds nothing in a
    // text of blanks, while of_stringtoarray does neither.
    const struct {
        Text source, separator;
        Texts parsed, tokens;
    } cases[] = {
        {";a;;b;", ";", {"", "a", "", "b"}, {"", "a", "", "b"}},
        {"aXb", "x", {"a", "b"}, {"aXb"}},
        {"甲、、乙、", "、、", {"甲", "乙、"}, {"甲", "乙、"}},
        {"  ", ";", {}, {"  "}},
        {"a b", "", {"a b"}, {"a b"}},
        {"a", null, {}, {}},
        {null, ";", {}, {}},
    };
    for (const auto& [source, separator, parsed, tokens] : cases) {
        Texts first, second{"left over"};
        // The concatenation is null when either text is null, which is just when of_parsetoarray
        // must return null. The other method returns 0 there.
        EXPECT_EQ(strings.of_parsetoarray(source, separator, first).is_null(),
                  (source + separator).is_null());
        EXPECT_EQ(first, parsed) << source;
        EXPECT_EQ(strings.of_stringtoarray(source, separator, second), std::ssize(tokens));
        EXPECT_EQ(second, tokens) << source;
    }
    Texts used{"1", "2", "3"};
    EXPECT_EQ(strings.of_parsetoarray("a;b", ";", used), 2);
    // of_parsetoarray overwrites from the front and does not shorten the array, so a caller must
    // go by the returned count. of_stringtoarray clears what was left over.
    EXPECT_THAT(used, ElementsAre("a", "b", "3"));
}

TEST(StringService, TakesTokensOffTheFront) {
    Text rest = "a, b";
    // A null separator must leave the text untouched, or the next call could not still take "a"
    // from it.
    EXPECT_TRUE(strings.of_gettoken(rest, null).is_null());
    EXPECT_EQ(strings.of_gettoken(rest, ", "), "a");
    EXPECT_EQ(strings.of_gettoken(rest, ", "), "b");
    EXPECT_EQ(rest, "");
}

TEST(StringService, CountsAndFindsByBytePosition) {
    // Matches do not overlap: with case ignored, "aAaAa" holds a match at 1 and the next at 3.
    EXPECT_EQ(strings.of_countoccurrences("aAaAa", "Aa"), 2);
    EXPECT_EQ(strings.of_countoccurrences("aAaA", "Aa", false), 1);
    EXPECT_EQ(strings.of_countoccurrences("a", ""), 0);
    // The start is the last byte at which a match may begin, counted from 1. The matches begin at
    // bytes 2 and 6, so 5 finds the one at 2 although that ends at byte 5. Zero, or a start past
    // the end, searches the whole text; a negative one finds nothing.
    for (const auto& [start, found] :
         {std::pair{0, 6}, {99, 6}, {6, 6}, {5, 2}, {3, 2}, {2, 2}, {1, 0}, {-1, 0}}) {
        EXPECT_EQ(strings.of_lastpos("a宋体宋体", "宋体", start), found) << start;
    }
    EXPECT_EQ(strings.of_lastpos("a", ""), 0);
    // The position lies beyond 32,767, so a 16-bit result could not hold it.
    EXPECT_EQ(strings.of_lastpos(space(40'000) + "x ", "x"), 40'001);
}

TEST(StringService, ReadsAndWritesKeyValues) {
    EXPECT_EQ(strings.of_getkeyvalue("Name = John ; Age=5", "name", ";"), "John");
    EXPECT_EQ(strings.of_getkeyvalue("lastname=Smith;name=John", "name", ";"), "Smith");
    // An entry without an equals sign after the key is passed over and the search goes on.
    EXPECT_EQ(strings.of_getkeyvalue("color red;color=blue", "color", ";"), "blue");
    EXPECT_EQ(strings.of_getkeyvalue("a=1;b", "b", ";"), "");

    Text list = "A = 1||a||b=2||a=";
    EXPECT_EQ(strings.of_setkeyvalue(list, "c", "9", "||"), -1);
    EXPECT_EQ(strings.of_setkeyvalue(list, "", "9", "||"), -1);
    EXPECT_TRUE(strings.of_setkeyvalue(list, "a", null, "||").is_null());
    EXPECT_EQ(strings.of_setkeyvalue(list, "a", "a=9", "||"), 1);
    // Both entries for the key change, and all after the equals sign goes, including the blank
    // before 1. The entry without an equals sign stays. The new value itself contains "a=" and is
    // not searched again.
    EXPECT_EQ(list, "A =a=9||a||b=2||a=a=9");
}

TEST(StringService, QuotesEscapesAndCapitalizes) {
    EXPECT_EQ(strings.of_quote("a\""), "\"a\"\"");
    // The two escapes differ: for an expression a tilde becomes four and a single quote gets two
    // tildes; for a text it is two and one, and an ampersand is doubled.
    EXPECT_EQ(strings.of_text_for_expression("a~b'c\"&"), "a~~~~b~~'c~\"&");
    EXPECT_EQ(strings.of_text_for_text("a~b'c\"&"), "a~~b~'c~\"&&");
    EXPECT_EQ(strings.of_text_for_expression(null), "");
    EXPECT_TRUE(strings.of_text_for_text(null).is_null());
    EXPECT_EQ(strings.of_wordcap("hello WORLD-foo bar2baz"), "Hello World-Foo Bar2Baz");
}

TEST(StringService, ShiftsEachCodeOnce) {
    // 80 to AF move up by 0x40 and CC to EF by 0x10. AF becomes EF and must stop there; a second
    // pass over the result would carry it on to FF.
    EXPECT_EQ(strings.of_dos2win(Blob{"z\x80\xAF\xB0\xCB\xCC\xEF\xF0"}).bytes(),
              "z\xC0\xEF\xB0\xCB\xDC\xFF\xF0");
    EXPECT_EQ(strings.of_win2dos(Blob{"\xBF\xC0\xEF\xF0\xFF"}).bytes(), "\xBF\x80\xAF\xE0\xEF");
    EXPECT_EQ(strings.of_dos2win("　"), "後");  // A1 A1 becomes E1 E1
    EXPECT_EQ(strings.of_win2dos("後"), "　");
    EXPECT_TRUE(strings.of_dos2win(Text{null}).is_null());
}

TEST(StringService, KnowsTheMembersOfEachClass) {
    const std::string digits = "0123456789";
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::string symbols = R"(!"#$%&'()*+,-./:;<=>?@[\]^_`{|}~)";
    const std::pair<Boolean (*)(const Text&), std::string> classes[] = {
        {strings.of_isalpha, letters},
        {strings.of_isalphanum, letters + digits},
        {strings.of_isnum, digits},
        {strings.of_isformat, symbols},
        {strings.of_isprintable, " " + letters + digits + symbols},
        {strings.of_ispunctuation, "!\"',.:;?"},
        {strings.of_isarithmeticoperator, "()*+-/^"},
        {strings.of_iscomparisonoperator, "<=>"},
        {strings.of_iswhitespace, "\b\t\n\v\f\r "},
        {strings.of_isspace, " "},
    };
    for (const auto& [test, members] : classes) {
        SCOPED_TRACE(members);
        for (int code = 0; code < 128; ++code) {
            const auto byte = static_cast<char>(code);
            // Every text holds all members plus one more byte, so a single foreign byte must turn
            // the answer to false, and a member missing from the class fails throughout.
            EXPECT_EQ(test(members + byte), members.find(byte) != std::string::npos) << code;
        }
        EXPECT_EQ(test("丄"), false);
        EXPECT_EQ(test(""), false);
        EXPECT_TRUE(test(null).is_null());
    }
    // Only letters count for the case tests, and an empty text passes, unlike in the classes
    // above.
    EXPECT_TRUE(strings.of_islower("abc1丄") && strings.of_isupper("ABC1") && strings.of_isupper(""));
    EXPECT_FALSE(strings.of_islower("aBc") || strings.of_isupper("aBc"));
}

TEST(StringService, TrimsAndFiltersByteByByte) {
    const Text text = " \t a宋กb \t ";
    EXPECT_EQ(strings.of_trim(text), "\t a宋กb \t");
    EXPECT_EQ(strings.of_trim(text, true, true), "a宋กb");
    EXPECT_EQ(strings.of_trim(text, false), text);
    // The second argument removes spaces, the third nonprinting bytes. With spaces excluded,
    // trimming stops at the first one after the tab.
    EXPECT_EQ(strings.of_lefttrim("\t a\t", false, true), " a\t");
    EXPECT_EQ(strings.of_righttrim("\ta \t", false, true), "\ta ");
    // The left side loses CB CE and the 81 of 丂, then stops at its second byte 40, which is "@".
    // The right side loses the two bytes of 体 and stops at that same 40, so the second 丂 stays
    // whole.
    EXPECT_EQ(strings.of_trim("宋丂x丂体", true, true), "@x丂");
    EXPECT_EQ(strings.of_lefttrim("\t宋ก ", true, true), "");
    EXPECT_TRUE(strings.of_righttrim("a", null).is_null());
    EXPECT_EQ(strings.of_removenonprint(text + "丂"), "  ab  @");
    EXPECT_EQ(strings.of_removewhitespace(text + "\b"), "a宋กb");
}

TEST(StringService, DropsTrailingSpacesAndRows) {
    // Blank rows go only at the end; the one in the middle stays as an empty row. A tab is not a
    // space and is kept.
    EXPECT_EQ(strings.of_remove_last_spaces_and_empty_rows("\r\na  \r\n \r\nb\t \r\n  \r\n"),
              "\r\na\r\n\r\nb\t");
    EXPECT_EQ(strings.of_remove_last_spaces_empty_rows(" \r\n "), "");
    EXPECT_EQ(strings.of_remove_last_spaces_empty_rows(null), "");
}

TEST(StringService, PadsWithAPatternThatCountsFromTheStart) {
    EXPECT_EQ(strings.of_padleft("宋", 5), "   宋");
    EXPECT_EQ(strings.of_padright("hello", 3), "hello");
    EXPECT_EQ(strings.of_padleft("ab", 7, "xyz"), "xyzxyab");
    // The pattern is laid over the whole width from the first byte, and "ab" covers its x and y,
    // so the padding begins with z.
    EXPECT_EQ(strings.of_padright("ab", 7, "xyz"), "abzxyzx");
    // The letter covers half of 宋 and the width ends inside the next one; each remaining half
    // becomes a space, so no character is split.
    EXPECT_EQ(strings.of_padright("a", 5, "宋体"), "a 体 ");
    EXPECT_TRUE(strings.of_padleft("a", null).is_null());
    // With a pattern given, a null length returns the text itself; without one it returns null.
    EXPECT_EQ(strings.of_padleft("a", null, "0"), "a");
    EXPECT_EQ(strings.of_padright("a", 3, ""), "a");
}

}  // namespace
}  // namespace sheetwright
