/*
 * Gives each test a newly filled database of two small tables, reached through a Transaction, and
 * turns a result into one line of text to compare. The constructor opens the database at a path in
 * a temporary folder, runs the script on the bare connection and then hands that connection over
 * to db.
 */
#pragma once

#include <gmock/gmock.h>

#include "host_interface/database/transaction.h"
#include "platform/database/embedded_database.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_server.h"

namespace rt {

class DatabaseTest : public testing::Test {
protected:
    DatabaseTest() {
        auto connection = support::open_test_database(file);
        // The semicolon inside the script's comment must not end the insert. The rows get the ids
        // 1 to 3, which tests count on.
        run_script(*connection, R"(
            create table jars (
                id int identity primary key,
                code varchar(4) not null unique,
                名称 varchar(20),
                a decimal(18,2) default 0,
                n int,
                filled datetime);
            create table lids (code char(4), price decimal(18,0));
            create index lids_by_code on lids (code);
            insert into jars (code, 名称, a, n, filled) values
                ('A1 ', '张三', 9.5, 1, '2024-01-02'),
                ('b2', '阿宝', 10, 2, '2024-01-02 08:30'), -- a comment; with a semicolon
                ('007', '李四', null, null, null);
            insert lids values ('a1', 0.1), ('A1', 0.2), ('zz', 76.5))");
        db.connect(std::move(connection));
    }

    /// Fields separated by "|" and rows by ";", or the error.
    static std::string shown(const Result& result) {
        if (!result.ok()) return "error: " + result.error_text().str();
        std::string text;
        for (const Record& row : result) {
            if (&row != &result.first()) text += ';';
            for (int i = 0; i < row.size(); ++i) {
                text += (i ? "|" : "") + (row[i].is_null() ? "null" : row[i].text().str());
            }
        }
        return text;
    }

    // The order matters: file is built from folder, and db, destroyed first, lets go of the
    // database before its folder goes.
    support::TemporaryFolder folder;
    std::filesystem::path file = folder / "test.db";
    Transaction db;
};

}  // namespace rt
