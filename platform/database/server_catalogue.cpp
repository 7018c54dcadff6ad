// The catalogue that the translator reads on a server: the columns of the shop's tables as their comments
// hold them, the views and procedures remembered with their statements, and the translations kept.

#include "platform/database/server_connection.h"
#include "platform/database/target.h"

namespace rt::server_connection {

namespace {

// How many translations are held before `translated` empties the whole map.
constexpr std::size_t max_translations = 500;

}  // namespace

// Runs the translated definition and remembers its original statement as one unit, so that neither
// is kept without the other. With no transaction open it makes its own; inside one it uses a
// savepoint, so that a failure undoes only the definition and leaves the caller's transaction
// usable.
void ServerDatabase::define(std::string_view sql, const sql::Translation& translation) {
    const bool alone = PQtransactionStatus(connection_.get()) == PQTRANS_IDLE;
    command(alone ? "BEGIN" : "SAVEPOINT definition");
    try {
        if (!translation.sql.empty()) command(translation.sql);
        if (translation.defines) {
            // Copied because a `string_view` need not end in a null character, which a text
            // parameter of libpq must.
            const std::string statement{sql};
            const char* values[] = {translation.defines->name.c_str(), translation.defines->kind.c_str(),
                                    statement.c_str()};
            command("INSERT INTO server_definitions (name, kind, statement) VALUES ($1, $2, $3)", values);
        }
        command(alone ? "COMMIT" : "RELEASE definition");
    } catch (const DatabaseError& error) {
        try {
            // ROLLBACK TO leaves the savepoint standing, so it is released as well. On a lost
            // connection there is nothing to send this to.
            if (connected()) command(alone ? "ROLLBACK" : "ROLLBACK TO definition; RELEASE definition");
        } catch (const DatabaseError&) {
            // The first failure is the one to tell.
        }
        // A definition whose answer was lost may have been stored: it is never sent again.
        throw DatabaseError(error.what());
    }
    // Reached only on success, and last: `translation` may be a reference into this very map, and
    // would dangle after the clear.
    translations_.clear();  // what was translated before may name what is new
}

// Finds a remembered statement without regard to case; empty when none is stored under that name
// and kind, which `columns_of` takes to mean that the name is no view.
std::string ServerDatabase::definition_of(const std::string& name, const char* kind) {
    const char* values[] = {name.c_str(), kind};
    const ResultHandle result = command(
        "SELECT statement FROM server_definitions WHERE lower(name) = lower($1) AND kind = $2", values);
    return PQntuples(result.get()) ? PQgetvalue(result.get(), 0, 0) : "";
}

// The callbacks query the server only when the translator calls them. They hold `this`, so a
// catalogue must not outlive the connection object.
sql::Catalog ServerDatabase::catalog() {
    return {.target = sql::server_target(),
            .columns = [this](const std::string& table) { return columns_of(table); },
            .keeps_order = [this](const std::string& table) { return keeps_order(table); },
            .procedure = [this](const std::string& name) { return definition_of(name, "procedure"); }};
}

std::vector<sql::Column> ServerDatabase::columns_of(const std::string& table) {
    // A view's columns are those its statement yields when translated. The translator gets the
    // same catalogue, so a view over another view comes back here until tables are reached.
    if (const std::string view = definition_of(table, "view"); !view.empty())
        return sql::translate(view, {}, catalog()).result;

    // Each column's comment holds its name as written, its type in the dialect and whether it is the
    // identity.
    const std::string relation = sql::server_target().quoted_name(folded(table)),
                      column{sql::server_target().order_column()};
    const char* values[] = {relation.c_str(), column.c_str()};
    // Dropped columns stay in pg_attribute and system columns have numbers below 1, so both are
    // filtered out, as is the order column. to_regclass gives null for an unknown table, which
    // ends in an empty list, not an error.
    const ResultHandle result = command(
        "SELECT coalesce(col_description(a.attrelid, a.attnum), a.attname) "
        "FROM pg_attribute a WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
        "AND a.attname <> $2 ORDER BY a.attnum",
        values);
    std::vector<sql::Column> columns;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        const std::string_view described = PQgetvalue(result.get(), row, 0);
        const std::size_t blank = described.find(' ');
        // A column without a comment falls back to its bare name, and one with no blank in it is
        // refused here.
        if (blank == std::string_view::npos) throw DatabaseError("the table " + table + " is not a shop's");
        // "Id int identity" is split at 2 into the name "Id" and "int identity", which goes whole
        // to `declared_type`; the ending marks it as the identity.
        columns.push_back({std::string{described.substr(0, blank)},
                           sql::declared_type(described.substr(blank + 1)),
                           described.ends_with(" identity")});
    }
    return columns;
}

// True where the table has the order column that `columns_of` leaves out; false for an unknown
// table as well.
bool ServerDatabase::keeps_order(const std::string& table) {
    const std::string relation = sql::server_target().quoted_name(folded(table)),
                      column{sql::server_target().order_column()};
    const char* values[] = {relation.c_str(), column.c_str()};
    const ResultHandle result = command(
        "SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass($1) AND attname = $2 AND NOT "
        "attisdropped",
        values);
    return PQntuples(result.get()) > 0;
}

// The arguments' types are part of the key but their values are not, so one translation serves a
// statement run with other values. The null characters keep neighbouring names and types from
// running together.
std::string ServerDatabase::cache_key(std::string_view sql, std::span<const SqlArgument> arguments) {
    std::string key{sql};
    for (const auto& [name, value] : arguments)
        (key += '\0').append(name).append(1, '\0') += type_name(value.type());
    return key;
}

// The reference points into the map: it holds until `define` succeeds or a full map is emptied
// here, so it must not be kept across later calls.
const sql::Translation& ServerDatabase::translated(std::string_view sql,
                                                   std::span<const SqlArgument> arguments) {
    std::string key = cache_key(sql, arguments);
    if (const auto found = translations_.find(key); found != translations_.end()) return found->second;
    auto translation = sql::translate(sql, arguments, catalog());
    // The 501st translation empties the map and becomes its only entry. This follows the
    // translating, so a statement that fails to translate costs none of those held.
    if (translations_.size() >= max_translations) translations_.clear();
    return translations_[std::move(key)] = std::move(translation);
}

}  // namespace rt::server_connection
