/*
 * Runs tables of value, format and expected text through format(), then uses DisplayFormat
 * directly where the colour or the choice of section matters. Together the cases fix what a format
 * does with numbers, dates, texts, nulls and values it was not written for.
 */
#include "host_interface/values/display_format.h"

#include <gtest/gtest.h>

#include "platform/values/display_format.h"

namespace rt {
namespace {

struct Case {
    Value value;
    std::string format;
    std::string shown;
};

void expect_shown(const std::vector<Case>& cases) {
    for (const auto& [value, picture, shown] : cases) {
        EXPECT_EQ(format(value, picture), Text{shown}) << value << " as " << picture;
    }
}

TEST(DisplayFormat, Numbers) {
    // Halves round away from zero, also for the double 1.005, and a result of zero loses its
    // minus. The sections are positive, negative, zero: an empty second one falls back to the
    // first with a minus, while an empty third one shows nothing. 1e35 as a percentage appears as
    // the plain number, without the sign.
    expect_shown({
        {76.50_dec, "[GENERAL]", "76.50"},
        {76.5_dec, "", "76.5"},
        {80, "0.00", "80.00"},
        {1.005_dec, "0.00", "1.01"},
        {1.005, "0.00", "1.01"},
        {-2.5_dec, "0", "-3"},
        {-0.004_dec, "0.00", "0.00"},
        {999.995_dec, "#,##0.00", "1,000.00"},
        {-123456789012345678901.23_dec, "#,##0.00", "-123,456,789,012,345,678,901.23"},
        {0, "#,##0.00", "0.00"},
        {7, "0000", "0007"},
        {12345, "0000", "12345"},
        {0.85_dec, "0%", "85%"},
        {0.12345_dec, "0.00%", "12.35%"},
        {0.5_dec, "#.##", ".5"},
        {5, "0.##", "5"},
        {12.5_dec, ".00", "12.50"},
        {-12, "¥0.00元", "-¥12.00元"},
        {5551234, "000-0000", "555-1234"},
        {3, "'No.0;' 0\\%", "No.0; 3%"},
        {-3, "0.00;(0.00)", "(3.00)"},
        {-3, "0.00;", "-3.00"},
        {0, "0.00;-0.00;free", "free"},
        {0, "0.00;-0.00;", ""},
        {1e300, "0.00", "1e+300"},
        {1e35_dec, "0%", "1" + std::string(35, '0')},
    });
}

TEST(DisplayFormat, DatesAndTimes) {
    const DateTime moment{{2024, 3, 5}, {14, 7, 9, 123'000}};
    // Beside hours or seconds "mm" means minutes, otherwise the month, so "HH:MM m/d" gives 14:07
    // 3/5. A date shown with a time gets midnight.
    expect_shown({
        {moment, "[SHORTDATE] [time]", "2024-03-05 14:07:09"},
        {moment, "YYYY-MM-DD", "2024-03-05"},
        {moment, "yymmdd", "240305"},
        {moment, "yyyymmddhhmmss", "20240305140709"},
        {moment, "ddhhmmssffff", "051407091230"},
        {moment, "yyyy年mm月dd日", "2024年03月05日"},
        {moment, "HH:MM m/d", "14:07 3/5"},
        {moment, "mm:ss", "07:09"},
        {moment, "ddd d mmmm h:mm AM/PM", "Tue 5 March 2:07 PM"},
        {moment.date(), "[shortdate] [time]", "2024-03-05 00:00:00"},
        {moment.date(), "[general]", "2024-03-05"},
        {moment.time(), "mm", "07"},
        {Date{0, 1, 2}, "yyyy/mm/dd", "0000/01/02"},
    });
}

TEST(DisplayFormat, TextsAndFormatsOfAnotherType) {
    // The mask is equally long for "secret" and "", so it does not give away the length. Text left
    // over after the last @ is appended, and brackets or quotes that make no sense are shown as
    // they stand.
    expect_shown({
        {"secret", "*********", "*********"},
        {"", "*********", "*********"},
        {"张三 ", "[general]", "张三 "},
        {"粤A12345", "@@·@@", "粤A·12345"},
        {"abc", "0.00", "abc"},
        {12, "[shortdate]", "12"},
        {Date{2024, 3, 5}, "0.00", "2024-03-05"},
        {1, "0[x]'[\\", "1[x]'[\\"},
    });
}

TEST(DisplayFormat, NullAndColours) {
    const DisplayFormat money{"0.00;[Red]-0.00;[32768]0;'none'"};
    EXPECT_EQ(money.show(1).color, std::nullopt);
    EXPECT_EQ(money.show(-1).color, rgb(255, 0, 0));
    EXPECT_EQ(money.show(-1).text, "-1.00");
    // 32768 is 128 * 256, and green is the second byte of a colour number.
    EXPECT_EQ(money.show(0).color, rgb(0, 128, 0));
    EXPECT_EQ(money.show(Decimal{null}).text, "none");
    // For a date the second section is the one for null; for a number it is the fourth, so "0;(0)"
    // below has none.
    EXPECT_EQ(DisplayFormat{"[shortdate];未定"}.show(Date{null}).text, "未定");
    EXPECT_TRUE(DisplayFormat{"0;(0)"}.show(null).text.is_null());
    EXPECT_TRUE(format(Text{null}, "*********").is_null());
}

}  // namespace
}  // namespace rt
