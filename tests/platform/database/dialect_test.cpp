/*
 * Checks what statements in a T-SQL-like dialect answer, with the same expectations whether the
 * tests run on a SQLite file or on a database server. Apart from the index look-up, which
 * translates its statement itself to read the plan, the tests send dialect text through the
 * fixture's db and compare the whole result as text, so that a changed blank, decimal place or row
 * order fails. Within a test the statements build on one another: rows changed or definitions made
 * early are what later expectations count on.
 */
#include <sqlite3.h>

#include "platform/database/server_functions.h"
#include "platform/database/target.h"
#include "platform/database/translation.h"
#include "platform/values/clock.h"
#include "tests/platform/database/database_fixture.h"

namespace rt {
namespace {

using Dialect = DatabaseTest;
using testing::HasSubstr;

TEST_F(Dialect, GivesTheServersAnswers) {
    // The expected moments are worked out from this instant: 15 hours earlier is 23:05:07.123 on
    // the 30th, and a month after 31 January is cut to 29 February, 2024 being a leap year.
    server_clock().stop_at(DateTime::parse("2024-01-31 14:05:07.123"));
    // The new row takes the default 0 for a, then 0.1 and 0.2, and must equal 0.3 exactly, which
    // binary floating point would miss. The argument "NEW" finds 'new' because texts ignore case.
    // Its n and 名称 stay null, which several queries below use to pick it out or pass over it.
    EXPECT_TRUE(db.execute("insert into jars (code) values ('new')").ok());
    EXPECT_TRUE(db.execute("update jars set a = a + 0.1 where code = 'new'").ok());
    EXPECT_TRUE(db.execute("update jars set jars.a = a + :more where code = :code", 0.2_dec, "NEW").ok());

    // Each pair is a query and its result as shown() writes it. Some answers turn on one rule: 7 /
    // 2 is 3 because both are whole numbers, n + '4' is 5 because the text becomes a number, and
    // code = '7' does not find '007' because there both sides are texts. In the query with isnull,
    // the null of '007' counts as 0 and is found, while the 0.30 of 'new' is not in the list.
    const std::pair<const char*, const char*> cases[] = {
        // Money is exact and ordered by amount.
        {"select code from jars where a = 0.3", "new"},
        {"select a - 0.10 - 0.20, a * 3, -a, a / 4 from jars where n is null and a > 0",
         "0.00|0.90|-0.30|0.075"},
        {"select sum(price), max(price), count(*) from lids where code = 'a1'", "0.3|0.2|2"},
        {"select 12345678901234567.89 + 0.01", "12345678901234567.90"},
        // A product that needs more places than a decimal keeps is rounded to 18.
        {"select 10.00001 * 1.00000000000001, 0.5 * 0.000000000000000001",
         "10.00001000000010|0.000000000000000001"},
        {"select a from jars order by a desc", "10.00;9.50;0.30;null"},
        {"select code from jars where isnull(a, 0) < 9.51 and isnull(a, 0) in (0, 9.5)", "A1 ;007"},
        {"select sum(a), sum(n), max(code) from jars where 1 = 0", "null|null|null"},
        {"select price from lids where code = 'zz'", "76.5"},
        {"select 7 / 2, 7 / 2.0, n + '4' from jars where n = 1", "3|3.5|5"},
        // Texts ignore case and trailing blanks, keep both, and are ordered as in GBK.
        {"select 1 where 'A1 ' = 'a1'", "1"},
        {"select code from JARS where rtrim(code) + ' ' = 'a1' or code = '7'", "A1 "},
        {"select 名称 from jars where 名称 <> '' order by 1", "阿宝;李四;张三"},
        {"select max(isnull(名称, '')), min(名称) from jars", "张三|阿宝"},
        {"select count(distinct code) from lids", "2"},
        {"select 'it''s :a -- ' + 名称, code + null, left(名称, 1), right(code, 1) from jars where n = 2",
         "it's :a -- 阿宝|null|阿|2"},
        // A date is its midnight.
        {"select code from jars where filled <= '2024-01-02'", "A1 "},
        {"select getdate ( ) from sysobjects", "2024-01-31 14:05:07.123"},
        {"select dateadd(month, 1, convert(date, getdate())), dateadd(hour, -15, getdate()), getdate() - 31",
         "2024-02-29 00:00:00|2024-01-30 23:05:07.123|2023-12-31 14:05:07.123"},
        // LIKE
        {"select code from jars where code like '[a-b][0-9]'", "A1 ;b2"},
        {"select code from jars where code like '[^a-b]%7' or 名称 like '_宝'", "b2;007"},
        {"select code from jars where 名称 not like '%三%'", "b2;007"},
        // Queries
        {"select top 2 id from jars order by id desc", "4;3"},
        {"select j.code, sum(price) total from jars j join lids on lids.code = j.code group by j.code "
         "having sum(price) > 0.29 order by total",
         "A1 |0.3"},
        {"select l.price from jars left outer join lids l on l.code = jars.code where n = 2", "null"},
        {"select code from lids where code not in (select code from jars)", "zz"},
        {"select case when a > 9.9 then 1 else a end from jars where n between 1 and 2", "9.50;1.00"},
        {"select x = price from (select * from lids) d where price > 0.1 order by x desc", "76.5;0.2"},
        {"select x = price from lids where price > 9 union all select 9 order by x", "9;76.5"},
        // Text functions
        {"select replace('Abc-abc', 'B', 'xy'), replace('张三', '三', '四'), replace(code, '', '') from jars "
         "where n = 1",
         "Axyc-axyc|张四|A1 "},
        {"select pinyin_initials('机油滤清器 5w-30'), pinyin_initials(''), pinyin_initials(null)",
         "JYLQQ 5W-30||null"},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(shown(db.select(sql)), expected) << sql;

    // A bound Date counts as its midnight too, so 'b2', filled at 08:30 that day, is left out.
    EXPECT_EQ(shown(db.select("select code from jars where filled <= :day", Date{2024, 1, 2})), "A1 ");
    // One named argument may stand in several places: both bounds are 10, which leaves just the
    // row whose a is 10.
    EXPECT_EQ(shown(db.select("select code from jars where :least <= a and a <= :least", 10)), "b2");
    // The quote and the "or" stay part of the value. Were they read as SQL, the condition 1 = 1
    // would return the rows of the table.
    EXPECT_EQ(shown(db.select("select code from jars where code = :code", "x' or 1 = 1 --")), "");
    // The clock is not part of the fixture, so the stopped moment has to be taken back here by
    // hand.
    server_clock().stop_at({});
}

// len counts characters, not bytes, and leaves out trailing blanks, so '张三  ' gives 2. The 'x'
// after space(9000) keeps the blanks from being trailing: 8000 of them and the 'x' make 8001.
TEST_F(Dialect, TheTextFunctionsCutAndPadAsTheDialectDoesOnEitherDatabase) {
    // A length that is negative or too large takes nothing or all, and a text of blanks is at most 8000 long.
    const std::pair<const char*, const char*> cases[] = {
        {"select len('张三  '), len(''), len(null)", "2|0|null"},
        {"select left('abc', 2), left('abc', -1), left('abc', 9)", "ab||abc"},
        {"select right('abc', 2), right('abc', -1), right('abc', 9)", "bc||abc"},
        {"select substring('abcdef', 2, 3), substring('abc', 3, 9)", "bcd|c"},
        {"select '<' + space(2) + '>', len(space(9000) + 'x'), '<' + space(-1) + '>'", "<  >|8001|<>"},
        {"select '<' + ltrim('  a ') + '>', '<' + rtrim(' a  ') + '>'", "<a >|< a>"},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(shown(db.select(sql)), expected) << sql;
}

/// A cell as the kind of its value, the places of a decimal, and its text: "decimal(0) 4".
std::string typed(const Value& value) {
    if (value.is_null()) return "null";
    const std::string kind{type_name(value.type())};
    // Places are told for decimals alone, since 4 and 4.00 are equal as amounts and would
    // otherwise differ just in their text.
    if (value.type() != ValueType::decimal) return kind + ' ' + value.text().str();
    return kind + '(' + std::to_string(value.decimal().places()) + ") " + value.text().str();
}

// Follows the same amounts through columns with and without places, by argument, by default, by
// copying and by arithmetic. Comparing typed cells shows both the kind that a column gives back
// and the places it comes with.
TEST_F(Dialect, ANumberIsStoredAndReadWithThePlacesOfItsColumn) {
    // Counts of uses kept without places, counts of a document's lines with two, and money.
    ASSERT_TRUE(db.execute("create table counts (id int identity primary key, whole int, uses decimal(18,0) "
                           "default 0, bought decimal(18,2), amount decimal(18,2))")
                    .ok());
    // The arguments go in as a whole number for uses and as decimals for the last two; 1200.5 has
    // one place, yet its column gives two.
    ASSERT_TRUE(db.execute("insert into counts (whole, uses, bought, amount) values (:w, :u, :b, :a)", 4, 4,
                           Decimal::parse("4.00").value(), Decimal::parse("1200.5").value())
                    .ok());
    // Crosses the two columns, so that each value has to take the places of the column it lands
    // in: 4.00 becomes 4 in uses, and 4 becomes 4.00 in bought. The columns not named have no
    // default and stay null.
    ASSERT_TRUE(
        db.execute("insert into counts (uses, bought) select bought, uses from counts where id = 1").ok());
    ASSERT_TRUE(db.execute("insert into counts (whole, amount) values (null, 0.5)").ok());
    // Here 4.50 goes into a column of no places. It loses its trailing zero but not its half, and
    // reads as decimal(1) 4.5.
    ASSERT_TRUE(
        db.execute("insert into counts (uses, bought) values (:u, 4.5)", Decimal::parse("4.50").value())
            .ok());
    // A sum with a decimal of two places is stored back among the counts: 4 + 4.00 must read as 8,
    // not 8.00, while 1200.50 * 2 gives 2401.00.
    ASSERT_TRUE(db.execute("update counts set uses = uses + bought, amount = amount * 2 where id = 1").ok());

    const std::vector<std::vector<std::string>> expected = {
        {"long 4", "decimal(0) 8", "decimal(2) 4.00", "decimal(2) 2401.00"},
        {"null", "decimal(0) 4", "decimal(2) 4.00", "null"},
        {"null", "decimal(0) 0", "null", "decimal(2) 0.50"},
        // A count is never rounded to its places.
        {"null", "decimal(1) 4.5", "decimal(2) 4.50", "null"},
    };
    const Result read = db.select("select whole, uses, bought, amount from counts order by id");
    ASSERT_TRUE(read.ok()) << read.error_text().str();
    std::vector<std::vector<std::string>> cells;
    for (const Record& row : read) {
        cells.emplace_back();
        for (int i = 0; i < row.size(); ++i) cells.back().push_back(typed(row[i]));
    }
    // Compared as one table, so that a missing row or a cell too many fails as well as a wrong
    // value.
    EXPECT_EQ(cells, expected);
    // The database itself holds a count as it was read, with no places that the column does not keep.
    EXPECT_EQ(shown(db.select("select cast(uses as varchar(20)) + '次' from counts order by id")),
              "8次;4次;0次;4.5次");
}

// The clock is not stopped here, so the time read is a running one.
TEST_F(Dialect, TheDatabasesOwnTimeIsToTheMillisecondAsTheDesksClock) {
    // A finer moment would be stored and exported with digits that the file never holds.
    for (int read = 0; read < 3; ++read) {
        // One reading of a finer clock could fall on a whole millisecond by chance; three in a row
        // hardly would.
        const Result clock = db.select("select getdate ( ) from sysobjects");
        ASSERT_TRUE(clock.ok()) << clock.error_text();
        const DateTime moment = clock.first()[0].datetime();
        // The remainder is what lies below a millisecond: 123000 microseconds leave 0, 123456
        // would leave 456.
        EXPECT_EQ(moment.time().microsecond() % 1000, 0) << moment.str();
    }
}

TEST_F(Dialect, RefusesWhatItCannotDoAndChangesNothing) {
    // Taken before the refusals and compared after them, so that a statement that failed halfway
    // cannot leave part of its work in jars.
    const std::string before = shown(db.select("select * from jars"));
    // Several cases fail on the data, not on the wording. n - 2 is zero for 'b2' alone, so the
    // division may fail after another row was worked out, and the whole update must be undone. 'B2
    // ' breaks the unique rule because it equals 'b2' once case and trailing blanks are ignored.
    // The two deletes in one text are refused together, so the first must not run either.
    const std::pair<std::string, const char*> cases[] = {
        {"select * from pots", "pots"},
        {"update jars set colour = 1", "colour"},
        {"select code from jars, lids", "ambiguous"},
        {"select soundex(code) from jars", "soundex"},
        {"delete from jars; delete from lids", "near 'delete'"},
        {"drop table jars", "near 'drop'"},
        {"delete from jars where n", "condition"},
        {"select 'open", "not closed"},
        {"update jars set a = 名称", "张三"},
        {"update jars set filled = 'soon'", "soon"},
        {"update jars set a = a / (n - 2)", "division by zero"},
        {"update jars set a = a * 99999999999999999999999999999999999", "overflow"},
        {"insert into jars (code) values ('B2 ')", "unique"},
        {"select " + std::string(100'000, '(') + "1", "too deeply"},
        {"create view doubled as select a * 2 from jars", "no column name was specified for column 1"},
        {"create view doubled as select a, a from jars", "unique"},
        {"create view doubled as select * from pots", "pots"},
        {"exec no_such_procedure @a = 1", "could not find stored procedure"},
        {"select @a", "scalar variable '@a'"},
    };
    for (const auto& [sql, reason] : cases) {
        // Both texts are folded, so that the wording of the message need not match letter for
        // letter. The statement is cut to 60 characters in a failure's output because one case
        // holds 100,000 brackets.
        EXPECT_THAT(folded(db.execute(sql).error_text().str()), HasSubstr(folded(reason)))
            << sql.substr(0, 60);
        // This is not about the connection: while it is false, the select after the loop still
        // reads the table.
        EXPECT_FALSE(db.is_open());
    }
    EXPECT_EQ(shown(db.select("select * from jars")), before);
}

TEST_F(Dialect, AViewSelectsWhatItsQuerySelects) {
    // The inner select depends on the outer row: 'A1 ' matches both 'a1' and 'A1' and sums 0.1 and
    // 0.2, while 'b2' matches nothing and gets null. The row '007' has no n and is left out.
    const std::string query =
        "select j.code, 名称 + '!' shout, a * 2 twice, dateadd(day, 1, filled) next_day, "
        "(select sum(price) from lids where lids.code = j.code) lids from jars j where n is not null";
    ASSERT_TRUE(db.execute("create view loud_jars as " + query).ok());
    ASSERT_TRUE(db.commit().ok());
    // Compares the view with its own query first, so that a difference made by the view is told
    // apart from a wrong answer of the query, which the next expectation would catch.
    EXPECT_EQ(shown(db.select("select * from loud_jars")), shown(db.select(query)));
    EXPECT_EQ(shown(db.select("select * from loud_jars")),
              "A1 |张三!|19.00|2024-01-03 00:00:00|0.3;b2|阿宝!|20.00|2024-01-03 08:30:00|null");

    // Its computed columns keep their types, in a view over it too: money stays exact, a date stays a date.
    ASSERT_TRUE(
        db.execute("create view loudest as select code, twice + lids total, next_day from loud_jars").ok());
    // The total is 19.00 + 0.3, so one cent more is 19.31; taking 1 from next_day steps back a day
    // only if the column is still a date.
    EXPECT_EQ(shown(db.select("select total + 0.01, next_day - 1 from loudest where code = 'a1'")),
              "19.31|2024-01-02 00:00:00");
    // The text is compared as a moment: 08:30 lies after 08:00 and midnight of the same day does
    // not. The total of 'b2' is null, as its sum of lids is.
    EXPECT_EQ(shown(db.select("select code from loudest where next_day > '2024-01-03 08:00' order by total")),
              "b2");

    // A name is taken once, and a refused definition leaves nothing behind.
    EXPECT_THAT(db.execute("create view loudest as select code from jars").error_text().str(),
                HasSubstr("already exists"));
    // An argument has a value only for the one call, while a view is read again later without it,
    // so the definition is refused.
    EXPECT_THAT(
        db.execute("create view quiet as select code from jars where code = :code", "a1").error_text().str(),
        HasSubstr("arguments"));
    EXPECT_THAT(db.select("select * from quiet").error_text().str(), HasSubstr("quiet"));
    // The refused second definition did not replace the first: this still reads the two rows of
    // the view made above.
    EXPECT_EQ(shown(db.select("select count(*) from loudest")), "2");
}

TEST_F(Dialect, AProcedureRunsItsQueryWithTheValuesNamedInTheCall) {
    ASSERT_TRUE(db.execute("create procedure jars_from @least decimal(18,2), @名 varchar(20) as "
                           "select code, a from jars where a >= @least or 名称 = @名 order by code")
                    .ok());
    // The definition has to outlive this connection, as the end of the test opens the database
    // again and calls it.
    ASSERT_TRUE(db.commit().ok());
    // Parameters are matched by name, so their order in the call is free. The text '9.6' becomes a
    // decimal, which 9.50 does not reach; 'A1 ' comes in through 名称 instead. A null name equals
    // nothing, so with 11 as the least amount no row is left.
    const std::pair<const char*, const char*> cases[] = {
        {"exec jars_from @least = 10, @名 = '李四'", "007|null;b2|10.00"},
        {"EXECUTE jars_from @名 = '张三', @least = '9.6'", "A1 |9.50;b2|10.00"},
        {"exec jars_from @least = 11, @名 = null", ""},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(shown(db.select(sql)), expected) << sql;
    // Call values may be arguments of the statement too, and a quote in one stays data: both rows
    // come from the amount, and '007' is not let in.
    EXPECT_EQ(shown(db.select("exec jars_from @least = :amount, @名 = :name", 9.5_dec, "x' or 1 = 1 --")),
              "A1 |9.50;b2|10.00");
    EXPECT_FALSE(db.is_open());

    // Each parameter must be given exactly once, under a known name and with a value that fits its
    // type. Procedures share their names with tables, so jars is taken as well. A body is one
    // query and may name its own parameters alone.
    const std::pair<const char*, const char*> refusals[] = {
        {"exec jars_from @least = 1", "expects the parameter '@名'"},
        {"exec jars_from @least = 1, @名 = '', @most = 2", "'@most' is not a parameter"},
        {"exec jars_from @least = 1, @least = 2, @名 = ''", "given twice"},
        {"exec jars_from @least = 'much', @名 = ''", "much"},
        {"create procedure jars_from @a int as select 1 x", "already an object named"},
        {"create procedure jars @a int as select 1 x", "already an object named"},
        {"create procedure nothing @a int as select @b x", "'@b'"},
        {"create procedure nothing @a int as delete from jars", "one query"},
    };
    for (const auto& [sql, reason] : refusals)
        EXPECT_THAT(db.execute(sql).error_text().str(), HasSubstr(reason)) << sql;

    // It lives in the file.
    db.connect(support::open_test_database(file));
    EXPECT_EQ(shown(db.select("exec jars_from @least = 10, @名 = ''")), "b2|10.00");
}

TEST_F(Dialect, SingleRowSelectDeliversTheFirstRowOrLeavesItsTargets) {
    // These starting values are markers: if they are still there after a select, it wrote nothing
    // into its targets.
    Text code = "kept";
    Decimal amount = 1;
    EXPECT_FALSE(db.select("select code, a from jars where n = 9").into(code, amount));
    EXPECT_EQ(code, "kept");

    // A failed read is no empty one: outside a unit of work its rows cannot be asked for.
    const Result failed = db.select("select code, a from pots");
    EXPECT_FALSE(failed.ok());
    EXPECT_THROW(failed.into(code, amount), DatabaseError);
    EXPECT_THROW((void)failed.found(), DatabaseError);
    {
        // Inside a unit of work the same failure is remembered by the work: into() just returns
        // false, and the commit at the end is refused, so code may go on without testing each
        // read.
        UnitOfWork work{db};
        EXPECT_FALSE(work.select("select code, a from pots").into(code, amount))
            << "the work has failed instead";
        EXPECT_TRUE(work.failed());
        EXPECT_FALSE(work.commit());
    }
    EXPECT_EQ(code, "kept");

    // Nulls come first in ascending order, so the row delivered is '007', and its null replaces
    // the 1 in amount. several() tells that more rows followed the one taken.
    const Result result = db.select("select code, a from jars order by a");
    EXPECT_TRUE(result.into(code, amount));
    EXPECT_TRUE(result.several());
    EXPECT_EQ(code, "007");
    EXPECT_TRUE(amount.is_null());
}

TEST_F(Dialect, AnIdentityIsReportedAndNeverReused) {
    EXPECT_TRUE(db.execute("delete jars where id = 3").ok());
    // The deleted row had the highest id, 3. Counting on from the highest id left would give 3
    // again; the answer must be 4.
    EXPECT_EQ(db.run("insert into jars (code) values ('x')", {}).identity, 4);
    // lids has no identity column, so the result is null, and the 4 of the insert before must not
    // show through.
    EXPECT_TRUE(db.run("insert into lids select code, n from jars", {}).identity.is_null());
}

// A comparison that ignores case could be written by wrapping the column in a function, which a
// plain index cannot serve; each look-up would then read the whole table. The test therefore looks
// at the plan and not at the rows, which would be the same either way.
TEST_F(Dialect, AKeyedLookUpUsesTheIndex) {
    const SqlArgument arguments[] = {{"code", "a1"}};
    // The translation is made for the database in use. Its columns are given by a callback, which
    // here can answer the same for whatever table is asked, since the query names just lids.
    const auto translation = sql::translate(
        "select * from lids where code = :code", arguments,
        {.target = support::on_test_server() ? sql::server_target() : sql::file_target(),
         .columns = [](auto&) {
             return std::vector<sql::Column>{{"code", {ValueType::text}}, {"price", {ValueType::decimal}}};
         }});
    if (support::on_test_server()) {
        EXPECT_THAT(support::test_server_plan(file, translation.sql, {"a1"}), HasSubstr("lids_by_code"));
        return;
    }

    // A second, raw connection to the same file, because the plan is asked for in SQLite's own
    // words, which are not part of the dialect.
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    // The translated statement may call functions that SQLite itself lacks. SQLite must prepare a
    // statement even to explain it, and would refuse an unknown function.
    sql::add_server_functions(raw);
    std::string plan;
    // sqlite3_exec takes a plain function pointer, so the lambda can capture nothing and gets the
    // string through the void pointer.
    const auto collect = [](void* into, int, char** fields, char**) {
        *static_cast<std::string*>(into) += fields[3];
        return 0;
    };
    // The :code of the statement stays unbound, which is enough for a plan. Should the call fail,
    // plan stays empty and the expectation below fails.
    sqlite3_exec(raw, ("EXPLAIN QUERY PLAN " + translation.sql).c_str(), collect, &plan, nullptr);
    sqlite3_close(raw);
    EXPECT_THAT(plan, HasSubstr("USING INDEX lids_by_code"));
}

// The file gives a table's rows in the order of their insertion, which an update does not change; the server
// puts an updated row last, unless it is told the order.
TEST_F(Dialect, AReadWithoutOrderGivesTheRowsInTheOrderOfTheirInsertion) {
    // The changes mix updates, a delete and inserts, so that order of insertion and order of last
    // change come apart. Afterwards jars holds 'A1 ', '007' and 'c3', in that order. In lids just
    // the first price, 0.1, lies under 0.15 and becomes 1.1. copies takes the ids 1, 3 and 4, and
    // its first row, updated last, must still come first with 2.
    const char* changes[] = {
        "update jars set a = 1 where code = 'a1'",
        "update lids set price = price + 1 where price < 0.15",
        "delete jars where code = 'b2'",
        "insert into jars (code, 名称) values ('c3', '王五')",
        "update jars set n = 7",
        "insert lids values ('007', 3)",
        "create table copies (code varchar(4), n int)",
        "insert into copies select code, id from jars where 名称 is not null",
        "update copies set n = n + 1 where code = 'a1'",
    };
    for (const char* change : changes) ASSERT_TRUE(db.execute(change).ok()) << change;

    // A join follows the order of jars first and that of lids within each row, so 1.1 stands
    // before 0.2 for 张三. The last query has no order to keep: an aggregate must still work where
    // the reads are given one.
    const std::pair<const char*, const char*> cases[] = {
        {"select code, 名称 from jars", "A1 |张三;007|李四;c3|王五"},
        {"select * from lids", "a1|1.1;A1|0.2;zz|76.5;007|3"},
        {"select top 2 code, a from jars", "A1 |1.00;007|null"},
        {"select code from jars where a is null or a < 5", "A1 ;007;c3"},
        {"select price from lids where code = 'A1'", "1.1;0.2"},
        {"select j.名称, l.price from jars j left join lids l on l.code = j.code",
         "张三|1.1;张三|0.2;李四|3;王五|null"},
        {"select j.名称, l.price from jars j join lids l on l.code = j.code where l.price > 0",
         "张三|1.1;张三|0.2;李四|3"},
        {"select 名称, (select count(*) from lids where lids.code = jars.code) from jars",
         "张三|2;李四|1;王五|0"},
        {"select * from copies", "A1 |2;007|3;c3|4"},
        {"select count(*), max(code) from jars", "3|c3"},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(shown(db.select(sql)), expected) << sql;
}

// On the server the column that keeps that order is the database's own.
TEST_F(Dialect, NoReadShowsTheColumnThatKeepsTheOrder) {
    // The star is spelt out in three ways: on a table, through an alias and stored in a view. The
    // insert below would also fail if a hidden column came along, having three values for two
    // columns.
    ASSERT_TRUE(db.execute("create view all_lids as select * from lids").ok());
    ASSERT_TRUE(db.execute("insert lids select * from all_lids where code = 'zz'").ok());
    for (const char* sql : {"select * from jars", "select l.* from lids l", "select * from all_lids"}) {
        const Result result = db.select(sql);
        ASSERT_TRUE(result.ok()) << sql;
        // jars was created with six columns, lids with two, and the view has those of lids.
        EXPECT_EQ(result.first().size(), std::string_view{sql}.ends_with("jars") ? 6 : 2) << sql;
    }
    EXPECT_EQ(shown(db.select("select code from all_lids where price > 70")), "zz;zz");
    // Even asked for by its name the column must be unknown, and the message has to say which name
    // was not found.
    EXPECT_THAT(db.select("select server_order from jars").error_text().str(), HasSubstr("server_order"));
}

TEST_F(Dialect, AnIndexIsAddedOnceAndCanBeAskedForWhereItMayBeAlready) {
    // The name decides, not the column: the index there is on code, this one would be on price,
    // and it is refused all the same.
    EXPECT_THAT(db.execute("create index lids_by_code on lids (price)").error_text().str(),
                HasSubstr("already exists"));
    // With "if not exists" the taken name counts as success and the index on code stays as it is.
    // The next statement uses a free name, and the refusal after it shows that the index was
    // really made.
    EXPECT_TRUE(db.execute("create index if not exists lids_by_code on lids (price)").ok());
    EXPECT_TRUE(db.execute("create index if not exists lids_by_price on lids (price)").ok());
    EXPECT_THAT(db.execute("create index lids_by_price on lids (price)").error_text().str(),
                HasSubstr("already exists"));
}

}  // namespace
}  // namespace rt
