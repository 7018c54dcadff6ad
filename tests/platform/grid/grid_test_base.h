#pragma once

#include <gmock/gmock.h>

#include <list>

#include "host_interface/grid/grid.h"
#include "host_interface/objects/registry.h"
#include "platform/database/embedded_database.h"
#include "tests/support/temporary_folder.h"

namespace rt {

/// A database file with a few tyres, and a grid to put them in.
class GridTestBase : public testing::Test {
protected:
    GridTestBase() {
        auto connection = open_embedded_database(folder / "shop.db");
        run_script(*connection, R"(
            create table tyres (id int identity primary key, plate varchar(20), size varchar(30),
                                price decimal(18,2) default 9, stored datetime);
            insert into tyres (plate, size, price, stored) values ('京A1', '大', 100.5, '2024-01-02 08:30:00');
            insert into tyres (plate, size, price) values ('京B2', '小', 20);
            insert into tyres (plate, size, price) values ('京A1', null, 3.25);
            create table sizes (code varchar(30), name varchar(30));
            insert into sizes (code, name) values ('大', '大号');
            insert into sizes (code, name) values ('小', '小号'))");
        database.connect(std::move(connection));
    }

    void define(Grid& target, const std::string& text) {
        ASSERT_EQ(target.create(text), "");
        target.set_trans_object(database);
    }

    /// Registers a definition for as long as the tests run.
    static void publish(std::string_view name, std::string_view text) {
        static std::list<EmbeddedText> texts;
        registry().add_definitions({&texts.emplace_back(EmbeddedText{name, text}), 1});
    }

    /// A column's values from top to bottom, separated by blanks, with "-" for null.
    static std::string listed(Grid& source, Field field) {
        std::string list;
        for (const GridRow& row : source.rows()) append(list, row[field]);
        return list;
    }

    /// The same for every field of every row of a SELECT.
    std::string selected(std::string_view sql) {
        std::string list;
        for (const Record& record : database.select(sql)) {
            for (int i = 0; i < record.size(); ++i) append(list, record[i]);
        }
        return list;
    }

    TemporaryFolder folder;
    Transaction database;
    DataStore grid;

private:
    static void append(std::string& list, const Value& value) {
        list += (list.empty() ? "" : " ") + (value.is_null() ? "-" : value.text().str());
    }
};

}  // namespace rt
