/*
 * Runs fuzzed SQL statements against a small embedded database and tells whether it took them. The
 * database is built once, at the first input, and shared by the later ones, so a run opens a
 * transaction and rolls it back to leave the next input the same tables. Arguments found in a
 * statement get their values from the shared samples, chosen by name alone.
 */
#include <sstream>

#include "platform/database/embedded_database.h"
#include "platform/database/sql_tokens.h"
#include "platform/grid/definition/syntax.h"
#include "tests/fuzz/material.h"
#include "tests/support/temporary_folder.h"

namespace fuzz {
namespace {

using namespace rt;

/// Two small tables with rows, and the shop's own without any, so that its statements are understood.
struct Database {
    Database() {
        // The scripts and the two tables go in as one transaction, committed below so that the
        // rollback after an input leaves them standing.
        connection->begin();
        for (const EmbeddedText& script : schema()) run_script(*connection, script.text);
        run_script(*connection, R"(
            create table jars (id int identity primary key, code varchar(4) not null unique, 名称 text,
                               a decimal(18,2) default 0, n int, r float, dt datetime);
            create table lids (code char(4), price decimal(18,0));
            insert into jars (code, 名称, a, n, r, dt) values
                ('A1 ', '张三', 9.5, -7, 0.1, '2024-01-31 08:30'), ('007', null, null, null, null, null);
            insert into lids values ('a1', 76.5))");
        connection->commit();
    }

    // Declared before the connection, so that it exists when the database file is opened in it and
    // is destroyed only after the connection.
    support::TemporaryFolder folder;
    std::unique_ptr<Connection> connection = open_embedded_database(folder / "fuzz.db");
};

/// The last letter of an argument's name picks its value.
std::vector<SqlArgument> arguments_for(std::string_view statement) {
    const auto values = sample_values();
    std::vector<SqlArgument> arguments;
    for (const std::string& name : sql::argument_names(statement)) {
        // The cast keeps a byte above 127 from giving a negative index. With 28 samples, :w has
        // code 119 and takes index 7, the whole number 0; :s has 115 and takes index 3, the
        // Chinese text.
        arguments.push_back({name, values[static_cast<unsigned char>(name.back()) % values.size()]});
    }
    return arguments;
}

bool run(std::string_view input) {
    static const Database database;
    bool accepted = true;
    database.connection->begin();
    try {
        database.connection->run(input, arguments_for(input), nullptr);
    } catch (const DatabaseError&) {
        accepted = false;
    }
    // Reached after a refusal too. Without it, a second run of the seed that creates pots would
    // meet the table of the first.
    database.connection->rollback();
    return accepted;
}

Inputs seeds() {
    Inputs inputs{
        "select top 2 j.code + 名称, isnull(a, 0) * n / 3 - r as x from jars j where n in (-7, :w) order by "
        "2 desc",
        "select j.code, sum(price), count(distinct n) from jars j left join lids l on l.code = j.code "
        "group by j.code having max(a) > 0 union all select 'x', 1.5, 2",
        "select case when code like '[a-b]_%' then left(名称, n) else convert(varchar(10), dt) end from jars",
        "select dateadd(month, n, dt), getdate() - 31, len(right(名称, n)), cast(r as decimal(9,2)) from "
        "jars",
        "select substring(ltrim(rtrim(code)), n, 2), dateadd(year, n, dt), dateadd(second, r, dt) from jars",
        "select max(a), min(r), sum(n * 1.5) from (select distinct * from jars, (select 1 one) o) t",
        "update jars set a = a + :a, dt = '2024-02-29' where exists (select 1 from lids where price > a)",
        "insert into lids (code, price) select code, a from jars where n between -9 and 9 -- comment",
        "delete from jars where not ([n] is null or a <> (select min(price) from lids))",
        "create table pots (id int identity primary key, a numeric(9,2) not null default 0, b date)",
        "create unique index lids_by_code on lids (code, price)",
        "create view v as select j.code, a * 2 twice, replace(名称, '三', :s) who from jars j",
        "create procedure jars_over @least decimal(18,2), @w varchar(4) as select code from jars where a > "
        "@least",
        "exec GetPYCode @ChineseString = :s, @py_type = 'pj'",
    };
    for (const EmbeddedText& report : reports()) inputs.push_back(parse_definition(report.text).table.select);
    for (const auto scripts : {schema(), demo_shop()}) {
        for (const EmbeddedText& script : scripts) {
            std::istringstream statements{std::string{script.text}};
            // The cut falls at each semicolon, quoted or not, and the semicolon itself is dropped.
            for (std::string statement; std::getline(statements, statement, ';');)
                inputs.push_back(statement);
        }
    }
    return inputs;
}

}  // namespace

// The extern declaration in targets.h gives this const external linkage; without it the name would
// be local to this file.
const Target sql_target{"sql", run, seeds};

}  // namespace fuzz
