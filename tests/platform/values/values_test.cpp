/*
 * Pins down the value types: null in comparisons and arithmetic, exact decimals, text measured in
 * GBK bytes, conversion between encodings, and lenient reading of dates. Most tests are tables of
 * an input and its expected text, so a new case is usually one more row. Failures take two forms:
 * arithmetic that would lose digits faults, while unreadable text yields a default value.
 */
#include <gtest/gtest.h>

#include "host_interface/values/encoding.h"
#include "host_interface/values/value.h"

namespace rt {
namespace {

template <class T>
void expect_null_compares_false(const T& some) {
    const T nothing = null;
    // Covers null on the right, on the left and on both sides; even null == null is false.
    for (const auto& [a, b] : {std::pair{some, nothing}, {nothing, some}, {nothing, nothing}}) {
        EXPECT_FALSE(a == b || a != b || a < b || a <= b || a > b || a >= b) << type_name(Value{a}.type());
    }
    EXPECT_TRUE(some == some && some <= some && !(some != some));
}

TEST(Null, MakesEveryComparisonFalseAndSpreads) {
    expect_null_compares_false(Text{""});
    expect_null_compares_false(Long{0});
    expect_null_compares_false(Decimal{0});
    expect_null_compares_false(Boolean{false});
    expect_null_compares_false(Date{});
    expect_null_compares_false(Time{});
    expect_null_compares_false(DateTime{});
    expect_null_compares_false(Blob{});

    // One null operand makes the whole result null, whichever side it stands on.
    for (const Value& value :
         std::initializer_list<Value>{"a" + Text{null}, Long{null} + 1, 2 * Decimal{null},
                                      Date{} + Long{null}, len(null), trim(null)}) {
        EXPECT_TRUE(value.is_null()) << value;
    }
}

TEST(Decimal, IsExact) {
    // The text also fixes the number of decimals. A product keeps those of both factors, as in
    // 0.05 * 0.05 = 0.0025, while times_rounded() stops at 18. Halves round away from zero, so
    // -2.345 becomes -2.35, and padded() adds or drops zeros but never other digits.
    const std::pair<Decimal, const char*> cases[] = {
        {0.30_dec - 0.10_dec - 0.20_dec, "0.00"},
        {12.50_dec * 3, "37.50"},
        {0.05_dec * 0.05_dec, "0.0025"},
        {Decimal{2} / 3, "0.666666666667"},
        {(0.3333333333_dec).times_rounded(1.333333333_dec), "0.444444444288888889"},
        {(-0.00000000000000001_dec).times_rounded(12.35_dec), "-0.000000000000000124"},
        {(12.50_dec).times_rounded(3), "37.50"},
        {-1.00_dec / 8, "-0.125"},
        {(-12.30_dec).floor(), "-13"},
        {(40000.25_dec).floor(), "40000"},
        {(-2.345_dec).rounded(2), "-2.35"},
        {(76.5_dec).padded(0), "76.5"},
        {(76.500_dec).padded(2), "76.50"},
        {Decimal::from_double(0.1), "0.1"},
        {Decimal::from_double(1e-30), "0"},
        {to_decimal(" 007 "), "7"},
        {to_decimal("-.5"), "-0.5"},
        {to_decimal("1.5e3"), "1500"},
        {to_decimal("-0.50"), "-0.50"},
        {to_decimal("12."), "12"},
        {to_decimal("123456789012.345678"), "123456789012.345678"},
        {to_decimal("-1234567890123456789.5"), "-1234567890123456789.5"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(number.str(), text);
    EXPECT_LT(0.000000000000000001_dec, 100000000000000000000000000000_dec);
    EXPECT_EQ((0.1_dec + 0.2_dec).to_double(), 0.3);
}

TEST(Decimal, FaultsInsteadOfLosingDigits) {
    const Decimal huge = 900000000000000000000000000000000000_dec;
    EXPECT_THROW(huge + huge, Fault);
    EXPECT_THROW(huge + 0.01_dec, Fault);
    EXPECT_THROW(huge * huge, Fault);
    // The exact product would need 20 decimals, so it faults instead of becoming 0.
    EXPECT_THROW(0.0000000001_dec * 0.0000000001_dec, Fault);
    EXPECT_THROW(huge.to_long(), Fault);
    EXPECT_THROW(Decimal{1} / 0, Fault);
    EXPECT_THROW(Long{INT64_MAX} + 1, Fault);
    for (const char* text : {"", "-", ".", "abc", "1 2", "1.2.3", "1e", "1e999", "0.0000000000000000001"}) {
        EXPECT_FALSE(is_number(text)) << text;
        // Unreadable text converts to 0 without a fault; is_number() is the way to tell it from a
        // real zero.
        EXPECT_EQ(to_decimal(text), 0) << text;
    }
}

TEST(Text, IsMeasuredAsGbkAndNeverCutInsideACharacter) {
    // In bytes, a is 1, 陈 is 2 to 3, 周 is 4 to 5 and b is 6. Four bytes from the left end inside
    // 周, so that character is left out whole.
    const Text text = "a陈周b";
    EXPECT_EQ(len(text), 6);
    EXPECT_EQ(left(text, 4), "a陈");
    EXPECT_EQ(right(text, 4), "周b");
    EXPECT_EQ(mid(text, 3, 3), "周");
    EXPECT_EQ(mid(text, 7), "");
    EXPECT_EQ(pos(text, "周"), 4);
    EXPECT_EQ(pos(text, "轮"), 0) << "its GBK bytes lie across the two characters";
    EXPECT_EQ(pos("abab", "ab", 2), 3);
    EXPECT_EQ(trim(" \ta "), "\ta");
    EXPECT_NE(Text{"t "}, "t");
    EXPECT_LT(Text{"李"}, "张") << "in UTF-8 the order is the other way round";
}

TEST(Encoding, ConvertsAndReplacesWhatHasNoCounterpart) {
    using namespace encoding;
    EXPECT_EQ(to_gbk("宋体ก", '_'), "\xCB\xCE\xCC\xE5_");
    // A byte that starts no character and a lead byte cut off at the end each become one question
    // mark; the "!" between them survives.
    EXPECT_EQ(from_gbk("\xCB\xCE\xFF!\xCC"), "宋?!?");
    EXPECT_EQ(to_utf16("宋😀\xFF"), u"宋😀\uFFFD");
    EXPECT_EQ(from_utf16(u"é宋😀"), "é宋😀");
    EXPECT_LT(gbk_sort_key("z张"), gbk_sort_key("z😀"));
}

TEST(Date, RunsFromYearZeroAndReadsWhatOperatorsType) {
    // Year 0 counts as a leap year: 31 days lead to 1 February and 28 more to the 29th.
    EXPECT_EQ((Date{0, 1, 1} + 59).str(), "0000-02-29");
    EXPECT_EQ((Date{2000, 1, 1} - Date{0, 1, 1}), 730485);
    EXPECT_EQ((Date{2024, 3, 3}.day_number()), 1);
    EXPECT_THROW((Date{9999, 12, 31} + 1), Fault);

    // Input that is no real date or time falls back as a whole to 1900-01-01 00:00:00; a valid
    // date is not kept when only its time is wrong, as with 24:00.
    const std::pair<const char*, const char*> cases[] = {
        {"2020/1/5", "2020-01-05 00:00:00"},
        {" 2020-01-05 8:30 ", "2020-01-05 08:30:00"},
        {"2020-01-05 08:30:15.12", "2020-01-05 08:30:15.120"},
        {"2023-02-29", "1900-01-01 00:00:00"},
        {"2020-01-05 24:00", "1900-01-01 00:00:00"},
        {"2024-02-29 23:59:59", "2024-02-29 23:59:59"},
        {"2023-02-29 10:00:00", "1900-01-01 00:00:00"},
        {"2020-01-05 08:30:60", "1900-01-01 00:00:00"},
        {"2020-01-05 08:30:5x", "1900-01-01 00:00:00"},
    };
    for (const auto& [typed, read] : cases) EXPECT_EQ(Value{typed}.datetime().str(), read);
}

// Unlike ==, identical() treats two nulls as the same even when their types differ. Numbers match
// across numeric types, but text never matches a number.
TEST(Value, IdenticalLooksThroughTypesButNotThroughNull) {
    EXPECT_TRUE(identical(1, 1.00_dec));
    EXPECT_TRUE(identical(Date{2024, 1, 2}, DateTime{Date{2024, 1, 2}}));
    EXPECT_TRUE(identical(Text{null}, Decimal{null}));
    EXPECT_FALSE(identical("", null));
    EXPECT_FALSE(identical("1", 1));
}

}  // namespace
}  // namespace rt
