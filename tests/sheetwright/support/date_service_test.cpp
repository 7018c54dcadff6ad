/*
 * Pins down the date service by worked examples: its answers for unusable dates, calendar facts,
 * day counts, distances, shifts and waiting. The helpers day and moment parse literals and throw
 * if one is malformed. Apart from the last test, which stops the shared workstation clock and
 * moves it through a posted event, the checks depend on their arguments alone.
 */
#include "sheetwright/support/date_service.h"

#include <gtest/gtest.h>

#include "host_interface/objects/object.h"
#include "platform/values/clock.h"

namespace sheetwright {
namespace {

using namespace rt;

const n_dwr_datetime dates;

Date day(const char* text) {
    return Date::parse(text).value();
}

DateTime moment(const char* text) {
    return DateTime::parse(text).value();
}

TEST(DateService, AnswersForInvalidAndNullDates) {
    const Date good = day("1900-01-02");
    EXPECT_TRUE(dates.of_isvalid(good));
    // 1900-01-01 counts as no date, as does a day in year 0. Null is the third case, and several
    // functions answer it differently from the other two.
    for (const Date bad : {day("1900-01-01"), day("0000-06-15"), Date{null}}) {
        SCOPED_TRACE(bad);
        for (const auto count :
             {dates.of_dayofweek, dates.of_julian, dates.of_juliandaynumber, dates.of_weeknumber}) {
            // A null date gives null, which value_or turns into 0; the other two give -1.
            EXPECT_EQ(count(bad).value_or(0), bad.is_null() ? 0 : -1);
        }
        for (const auto test : {dates.of_isleapyear, dates.of_isweekday, dates.of_isweekend}) {
            EXPECT_TRUE(test(bad).is_null());
        }
        for (const auto distance : {dates.of_weeksafter, dates.of_monthsafter, dates.of_yearsafter}) {
            EXPECT_TRUE(distance(good, bad).is_null() && distance(bad, good).is_null());
        }
        // These functions hand an unusable date back unchanged.
        for (const Date same : {dates.of_firstdayofmonth(bad), dates.of_lastdayofmonth(bad),
                                dates.of_relativemonth(bad, 1), dates.of_relativeyear(bad, 1)}) {
            EXPECT_EQ(same.str(), bad.str());
        }
        EXPECT_TRUE(dates.of_secondsafter(bad, good).is_null());
        EXPECT_EQ(dates.of_relativedatetime(bad, 5).str(), bad.is_null() ? "" : "1900-01-01 00:00:00");
        EXPECT_EQ(dates.of_monthname(bad), "!");
    }
    EXPECT_EQ(dates.of_monthname(good), "");
    EXPECT_EQ(dates.of_monthname(13), "!");
}

TEST(DateService, KnowsTheCalendar) {
    EXPECT_EQ(dates.of_isleapyear(day("2000-05-05")), true);
    EXPECT_EQ(dates.of_isleapyear(day("1900-05-05")), false);
    // 1900 is divisible by 100 but not by 400.
    EXPECT_EQ(dates.of_dayofweek(day("2022-01-02")), 1);
    // 1 January 2022 was a Saturday, so only the first two days are a weekend.
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(dates.of_isweekend(Date{2022, 1, d}), d <= 2) << d;
    EXPECT_EQ(dates.of_firstdayofmonth(day("2024-03-20")), day("2024-03-01"));
    EXPECT_EQ(dates.of_lastdayofmonth(day("2023-02-15")), day("2023-02-28"));
    // Counts within the year: 31 + 29 + 1 = 61.
    EXPECT_EQ(dates.of_juliandaynumber(day("2024-03-01")), 61);
    // Week 1 starts on 1 January and each Sunday starts the next, so Saturday 2022-01-01 is in
    // week 1 and the day after it in week 2.
    for (const auto& [date, week] :
         {std::pair{"2022-01-01", 1}, {"2022-01-02", 2}, {"2023-12-31", 53}, {"0001-01-07", 2}}) {
        EXPECT_EQ(dates.of_weeknumber(day(date)), week) << date;
    }
}

TEST(DateService, CountsDaysFromYearZero) {
    // Year 0 is a leap year: day 59 is 29 February and day 366 opens year 1. Counts outside the
    // range give 1900-01-01, the date that of_isvalid refuses.
    for (const auto& [count, date] : {std::pair{0, "0000-01-01"},
                                      {59, "0000-02-29"},
                                      {366, "0001-01-01"},
                                      {730485, "2000-01-01"},
                                      {-1, "1900-01-01"},
                                      {9'000'000, "1900-01-01"}}) {
        EXPECT_EQ(dates.of_gregorian(count), day(date));
    }
    EXPECT_EQ(dates.of_julian(day("2000-01-01")), 730485);
    EXPECT_TRUE(dates.of_gregorian(null).is_null());
}

TEST(DateService, MeasuresInWholeUnitsBothWays) {
    // The span crosses a leap day: 10 + 86400 + 10 = 86420 seconds.
    const auto before = moment("2024-02-28 23:59:50"), after = moment("2024-03-01 00:00:10");
    EXPECT_EQ(dates.of_secondsafter(before, after), 86420);
    EXPECT_EQ(dates.of_secondsafter(after, before), -86420);
    // 13 days back are one whole week; the remainder is dropped toward zero.
    EXPECT_EQ(dates.of_weeksafter(day("2024-01-14"), day("2024-01-01")), -1);
    // One day short of two months, so only one counts.
    EXPECT_EQ(dates.of_monthsafter(day("2023-01-15"), day("2023-03-14")), 1);
    EXPECT_EQ(dates.of_monthsafter(day("2023-03-14"), day("2023-01-15")), -1);
    // Going back from 28 February 2025, a full year would end on 28 February 2024, one day
    // further.
    EXPECT_EQ(dates.of_yearsafter(day("2025-02-28"), day("2024-02-29")), 0);
    EXPECT_EQ(dates.of_yearsafter(day("2024-02-28"), day("2025-02-28")), 1);
    EXPECT_EQ(dates.of_millisecsafter({10, 0, 0, 250'000}, {9, 59, 59, 750'000}), -500);
    EXPECT_EQ(dates.of_days(2 * 86400 - 1), 1);
    EXPECT_EQ(dates.of_hours(7199), 1);
    EXPECT_EQ(dates.of_days(-1), -1);
}

TEST(DateService, ShiftsAcrossMidnightAndIntoShorterMonths) {
    const auto before = moment("2024-02-28 23:59:50"), after = moment("2024-03-01 00:00:10");
    EXPECT_EQ(dates.of_relativedatetime(before, 86420), after);
    EXPECT_EQ(dates.of_relativedatetime(after, -86420), before);
    // February has no day 31, so the result is its last day.
    EXPECT_EQ(dates.of_relativemonth(day("2024-03-31"), -1), day("2024-02-29"));
    EXPECT_EQ(dates.of_relativemonth(day("2023-05-15"), -17), day("2021-12-15"));
    EXPECT_EQ(dates.of_relativeyear(day("2024-02-29"), 1), day("2025-02-28"));
    // 65536 is 2 to the power of 16: a year cut to 16 bits would come out as 2024 again and pass
    // as valid.
    EXPECT_FALSE(dates.of_isvalid(dates.of_relativeyear(day("2024-02-29"), 65536)));
}

TEST(DateService, LetsEventsRunWhileItWaits) {
    workstation_clock().stop_at(moment("2024-02-28 23:59:50"));
    const auto bystander = std::make_shared<Object>();
    const auto later = moment("2024-02-29 00:00:10");
    // Only this event moves the stopped clock, so a wait that did not run events would never end.
    bystander->post([&] { workstation_clock().stop_at(later); });

    EXPECT_EQ(dates.of_wait(0), -1);
    EXPECT_EQ(dates.of_wait(DateTime{}), -1);
    // A moment already past returns at once, before the posted event has run, as the next line
    // shows.
    EXPECT_EQ(dates.of_wait(moment("2024-01-01")), 1);
    EXPECT_LT(now(), later);
    EXPECT_EQ(dates.of_wait(20), 1);
    EXPECT_EQ(now(), later);
    workstation_clock().stop_at({});
}

}  // namespace
}  // namespace sheetwright
