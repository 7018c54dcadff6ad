/*
 * Runs statements written in the server's dialect against an SQLite file. Each statement is
 * translated, compiled and cached, then bound, stepped and reset, and its rows go to the caller's
 * sink. The translator asks back through a catalog for the columns of tables and views and for the
 * text of procedures, which are read from the file itself. Definitions are therefore stored in the
 * server's dialect and translated again when they are needed. SQLite's failures surface as
 * DatabaseError.
 */
#include "platform/database/embedded_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <unordered_map>

#include "platform/database/server_functions.h"
#include "platform/database/sql_tokens.h"
#include "platform/database/target.h"
#include "platform/database/translation.h"

namespace rt {
namespace {

/// Marks the file as ours: "SHOP".
constexpr int application_id = 0x53484F50;
// Reaching this number empties the whole cache; no single entry is picked out.
constexpr std::size_t max_prepared_statements = 500;
/// Where views and procedures are remembered in the server's dialect.
constexpr std::string_view definitions_table = "server_definitions";

// Makes a deleter of a C function, so that each handle type below names the call that ends it. A
// unique_ptr skips its deleter when it holds null.
template <auto function>
struct Calling {
    void operator()(auto* handle) const { function(handle); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, Calling<sqlite3_close>>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, Calling<sqlite3_finalize>>;
/// Resets a statement however its run ends; one left half read would keep its lock.
using RunningStatement = std::unique_ptr<sqlite3_stmt, Calling<sqlite3_reset>>;

class EmbeddedDatabase : public ConnectionKnowingOutcomes {
public:
    EmbeddedDatabase(const std::filesystem::path& file, std::chrono::milliseconds patience) {
        // Must come before SQLite opens the file, since afterwards a new file could not be told
        // from one that was already there.
        const bool is_new = create_for_owner_alone(file);
        sqlite3* opened = nullptr;
        // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
        // connection at the same time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int status = sqlite3_open_v2(std::filesystem::absolute(file).c_str(), &opened, flags, nullptr);
        // Owned before the status is checked: SQLite usually gives a handle even when opening
        // fails, and that handle holds the error message and still has to be closed.
        database_.reset(opened);
        check(status);
        sqlite3_busy_timeout(opened, static_cast<int>(patience.count()));
        sql::add_server_functions(opened);

        // Only a file made here is marked as ours; any other that lacks the mark is refused untouched.
        if (const int id = ask("PRAGMA application_id"); id != application_id) {
            if (!is_new) throw DatabaseError("it is a database of another program");
            command("PRAGMA application_id = " + std::to_string(application_id));
        }
        // With the write-ahead log a desk that reads never waits for one that writes.
        command("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    }

    Changes run(std::string_view sql, std::span<const SqlArgument> arguments, RowSink* rows) override {
        using Kind = sql::Translation::Kind;
        // These refer into the cache, which a later call to prepared may clear, so they must not
        // be kept beyond this run.
        const auto& [translation, statement] = prepared(sql, arguments);
        const RunningStatement running{statement.get()};
        // SQLite numbers parameters from 1, and translation.parameters says which argument each
        // one takes. With parameters {1, 0}, ?1 gets arguments[1] and ?2 gets arguments[0]. A
        // reset keeps old bindings, so every run binds all of them anew.
        for (int i = 0; i < sqlite3_bind_parameter_count(running.get()); ++i) {
            sql::bind_value(running.get(), i + 1, arguments[translation.parameters[i]].value);
        }
        if (translation.kind == Kind::query) return {deliver(running.get(), translation.result, rows)};

        if (translation.kind == Kind::definition) {
            define(sql, translation, running.get());
            return {};
        }
        step(running.get());
        Changes changes{sqlite3_changes64(database_.get())};
        // SQLite keeps the last rowid of the connection, so without the test for rows an insert
        // that added nothing would report the identity of an earlier one.
        if (translation.kind == Kind::insert_with_identity && changes.rows > 0) {
            changes.identity = sqlite3_last_insert_rowid(database_.get());
        }
        return changes;
    }

    // IMMEDIATE takes the write lock at the start, so the wait for another desk happens here and
    // not at the first write, halfway through the transaction.
    void begin() override { command("BEGIN IMMEDIATE"); }
    void commit() override { command("COMMIT"); }
    void rollback() override {
        // After a full disk or an I/O error SQLite has rolled back by itself.
        if (!sqlite3_get_autocommit(database_.get())) command("ROLLBACK");
    }

private:
    /// Creates a missing or empty file readable by its owner alone; the log and shared memory that SQLite
    /// puts beside it take the same mode. True when the file is new.
    static bool create_for_owner_alone(const std::filesystem::path& file) {
        // O_EXCL makes the call fail when the file exists, so success proves that it was created
        // here. Any failure falls through to the size test, where a file whose size cannot be read
        // counts as not new.
        const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            ::close(descriptor);
            return true;
        }
        std::error_code unknown;
        return std::filesystem::file_size(file, unknown) == 0 && !unknown;
    }

    struct Prepared {
        sql::Translation translation;
        StatementHandle statement;
    };

    // The message is that of the connection's latest call, so a status must be checked before
    // anything else is asked of SQLite.
    void check(int status) const {
        if (status != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(database_.get()));
    }

    // Takes several statements separated by ";", unlike compile, which prepares a single one.
    void command(const std::string& sql) {
        check(sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr));
    }

    StatementHandle compile(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(database_.get(), sql.c_str(), -1, &statement, nullptr));
        return StatementHandle{statement};
    }

    /// True when there is a row.
    bool step(sqlite3_stmt* statement) {
        const int status = sqlite3_step(statement);
        if (status != SQLITE_ROW && status != SQLITE_DONE) check(status);
        return status == SQLITE_ROW;
    }

    // The first column of the first row as an integer, or 0 when there is no row.
    int ask(const std::string& sql) {
        const StatementHandle statement = compile(sql);
        return step(statement.get()) ? sqlite3_column_int(statement.get(), 0) : 0;
    }

    /// Runs a definition and remembers the view or procedure that it creates, both or neither.
    void define(std::string_view sql, const sql::Translation& translation, sqlite3_stmt* statement) {
        // A savepoint works both inside an open transaction and without one, where BEGIN would
        // fail inside.
        command("SAVEPOINT definition");
        try {
            // A definition whose translation is empty has no statement to run and is only
            // remembered.
            if (statement) step(statement);
            if (translation.defines) {
                // Names are unique whatever their case or kind, so a second definition of a
                // remembered name fails here and the view just created is undone with it.
                command("CREATE TABLE IF NOT EXISTS " + std::string{definitions_table} +
                        " (name TEXT NOT NULL UNIQUE COLLATE NOCASE, kind TEXT NOT NULL, statement TEXT NOT "
                        "NULL)");
                const StatementHandle insert = compile("INSERT INTO " + std::string{definitions_table} +
                                                       " (name, kind, statement) VALUES (?1, ?2, ?3)");
                sql::bind_value(insert.get(), 1, translation.defines->name);
                sql::bind_value(insert.get(), 2, translation.defines->kind);
                sql::bind_value(insert.get(), 3, Text{std::string{sql}});
                step(insert.get());
            }
            command("RELEASE definition");
        } catch (const DatabaseError&) {
            // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE. The
            // exception already holds its own copy of the message, so these commands do not
            // disturb it.
            command("ROLLBACK TO definition; RELEASE definition");
            throw;
        }
    }

    /// The statement that created a view or procedure; "" when there is none.
    std::string definition_of(const std::string& name, std::string_view kind) {
        // The table exists only after the first definition, and compiling a SELECT from a missing
        // table would throw.
        if (ask("SELECT count(*) FROM sqlite_master WHERE name = '" + std::string{definitions_table} + "'") ==
            0)
            return "";
        const StatementHandle statement = compile("SELECT statement FROM " + std::string{definitions_table} +
                                                  " WHERE name = ?1 AND kind = ?2");
        sql::bind_value(statement.get(), 1, name);
        sql::bind_value(statement.get(), 2, Text{std::string{kind}});
        if (!step(statement.get())) return "";
        return reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    }

    // The translator calls these back while it works. A view that reads another view leads through
    // columns_of into a nested translation, until real tables are reached.
    sql::Catalog catalog() {
        return {.target = sql::file_target(),
                .columns = [this](const std::string& table) { return columns_of(table); },
                .procedure = [this](const std::string& name) { return definition_of(name, "procedure"); }};
    }

    std::vector<sql::Column> columns_of(const std::string& table) {
        // A view's computed columns have no type in SQLite's schema, so its query says what they are.
        if (const std::string view = definition_of(table, "view"); !view.empty())
            return sql::translate(view, {}, catalog()).result;

        const StatementHandle statement = compile("SELECT name, type, pk FROM pragma_table_info(?1)");
        sql::bind_value(statement.get(), 1, table);
        const auto text = [&](int i) {
            return reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), i));
        };
        std::vector<sql::Column> columns;
        while (step(statement.get())) {
            columns.push_back(
                {text(0), sql::declared_type(text(1)), sqlite3_column_int(statement.get(), 2) != 0});
        }
        return columns;
    }

    // Types belong to the key because the translation is made from the arguments, but values do
    // not. One integer argument n gives the SQL, a zero byte, "n", a zero byte and the type's
    // name; the same SQL with a text n gets an entry of its own.
    static std::string cache_key(std::string_view sql, std::span<const SqlArgument> arguments) {
        std::string key{sql};
        for (const auto& [name, value] : arguments)
            (key += '\0').append(name).append(1, '\0') += type_name(value.type());
        return key;
    }

    const Prepared& prepared(std::string_view sql, std::span<const SqlArgument> arguments) {
        std::string key = cache_key(sql, arguments);
        if (const auto found = prepared_.find(key); found != prepared_.end()) return found->second;

        auto translation = sql::translate(sql, arguments, catalog());
        auto statement = translation.sql.empty() ? StatementHandle{} : compile(translation.sql);
        // Cleared only after translating and compiling have succeeded, so a faulty statement costs
        // no cached ones.
        if (prepared_.size() >= max_prepared_statements) prepared_.clear();
        return prepared_[std::move(key)] = {std::move(translation), std::move(statement)};
    }

    std::int64_t deliver(sqlite3_stmt* statement, const std::vector<sql::Column>& columns, RowSink* rows) {
        // The sink hears names and types before the first row, even when no row follows. Without a
        // sink the rows are still stepped through and counted.
        if (rows) {
            std::vector<std::string> names;
            for (const sql::Column& column : columns) names.push_back(column.name);
            rows->columns(names);
            std::vector<ResultType> types;
            for (const sql::Column& column : columns) types.push_back({column.type.kind, column.type.places});
            rows->column_types(types);
        }
        // One vector serves all rows and is overwritten by the next.
        std::vector<Value> values(columns.size());
        std::int64_t count = 0;
        for (; step(statement); ++count) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                sql::read_value_into(values[i], sqlite3_column_value(statement, static_cast<int>(i)),
                                     columns[i].type);
            }
            if (rows) rows->row(values);
        }
        return count;
    }

    // Declared before the cache so that it is destroyed after it: sqlite3_close refuses while
    // statements are not finalized.
    DatabaseHandle database_;
    std::unordered_map<std::string, Prepared> prepared_;
};

}  // namespace

std::unique_ptr<Connection> open_embedded_database(const std::filesystem::path& file,
                                                   std::chrono::milliseconds patience) {
    try {
        return std::make_unique<EmbeddedDatabase>(file, patience);
    } catch (const DatabaseError& error) {
        throw DatabaseError("cannot open " + file.string() + ": " + error.what());
    }
}

void run_script(Connection& connection, std::string_view script) {
    const sql::Token* first = nullptr;
    const auto tokens = sql::tokenize(script);
    for (const sql::Token& token : tokens) {
        if (!token.is(";") && token.kind != sql::TokenKind::end) {
            if (!first) first = &token;
        } else if (first) {
            try {
                connection.run(script.substr(first->offset, token.offset - first->offset), {}, nullptr);
            } catch (const DatabaseError& error) {
                const auto line = std::ranges::count(script.substr(0, first->offset), '\n') + 1;
                throw DatabaseError("line " + std::to_string(line) + ": " + error.what());
            }
            first = nullptr;
        }
    }
}

}  // namespace rt
