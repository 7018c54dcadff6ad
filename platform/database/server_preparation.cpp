// The shop's preparation on a server: what a desk's start finds there, and the support, its upgrades, the
// shop's identity and the program's tables that it writes where they are missing or older.

#include <span>
#include <tuple>

#include "platform/database/pinyin.h"
#include "platform/database/server_connection.h"
#include "platform/database/server_start.h"
#include "platform/database/target.h"

namespace rt {

std::span<const unsigned char> server_support_script();
std::span<const unsigned char> server_upgrades_script();

using namespace server_start;

namespace server_connection {

namespace {

constexpr int support_version = server_support_version;
/// How long a desk waits for another that makes the shop or brings it up to date: longer than a save waits,
/// since a new shop takes seconds to write, and within the bound of a statement, after which the server ends
/// the wait with words of its own.
constexpr std::chrono::seconds preparing_patience = server_bounds::statement - std::chrono::seconds{2};

}  // namespace

Contents ServerDatabase::look() {
    const ResultHandle result = command(contents_question);
    const auto field = [&](int column) { return std::string{PQgetvalue(result.get(), 0, column)}; };
    Contents found{.supported = field(0) == "t",
                   .holds_tables = field(2) == "t",
                   .foreign = field(3),
                   .in_recovery = field(4) == "t",
                   .read_only = field(5) == "t"};
    std::tie(found.support, found.schema) = versions_of(field(1));
    return found;
}

void ServerDatabase::prepare(const ServerSchema* schema) {
    wait_for_other_desks();
    command("BEGIN");
    in_transaction_ = true;
    try {
        const Contents found = look();
        if (needs_preparing(found, schema)) bring_up_to_date(found, schema);
        require_committed(command("COMMIT").get());
    } catch (...) {
        rollback();
        throw;
    }
    in_transaction_ = false;
    // A lock of the session's that stayed would keep every other desk from saving.
    if (ask("SELECT pg_advisory_unlock(" + std::to_string(write_lock) + ")") != "t") {
        connection_.reset();
        throw DatabaseError("数据库服务器上没有本机准备数据库时所持的锁，已断开连接。");
    }
    translations_.clear();
}

void ServerDatabase::wait_for_other_desks() {
    command("BEGIN");
    try {
        command("SET LOCAL lock_timeout = " +
                std::to_string(std::chrono::milliseconds{preparing_patience}.count()));
        command("SELECT pg_advisory_lock(" + std::to_string(write_lock) + ")");
        command("COMMIT");
    } catch (const ServerRefusal& refusal) {
        rollback();
        if (refusal.state != lock_not_available) throw;
        throw wait_ran_out("另一台电脑正在准备数据库，等了 " + shown_seconds(preparing_patience) +
                               " 秒仍未完成，请稍后再试。",
                           refusal.said);
    } catch (const DatabaseError&) {
        // Lost with its connection, which told so.
        rollback();
        throw;
    }
}

void ServerDatabase::bring_up_to_date(const Contents& found, const ServerSchema* schema) {
    if (found.supported && found.support < support_version) number_rows_as_inserted();
    int support = found.support;
    if (!found.supported) {
        const auto script = server_support_script();
        command(std::string{script.begin(), script.end()});
        command(sql::server_pinyin_insert());
        support = 0;
    }
    if (support < support_version) {
        command(in_shops_schema(server_upgrades_script()));
    }
    int tables = found.schema;
    if (schema) {
        if (!found.holds_tables) {
            schema->make(*this);
        } else if (found.schema < schema->version) {
            schema->upgrade(*this);
        }
        tables = schema->version;
    }
    command("COMMENT ON TABLE server_definitions IS '" + mark(support_version, tables) + "'");
}

std::string ServerDatabase::in_shops_schema(std::span<const unsigned char> script) {
    const std::string schema = ask("select quote_ident(current_schema())");
    if (schema.empty()) throw DatabaseError("no schema of the search_path exists to hold the shop");
    std::string written{script.begin(), script.end()};
    constexpr std::string_view placeholder = "@schema@";
    for (std::size_t at = written.find(placeholder); at != std::string::npos;
         at = written.find(placeholder, at + schema.size()))
        written.replace(at, placeholder.size(), schema);
    return written;
}

void ServerDatabase::number_rows_as_inserted() {
    const std::string column{sql::server_target().order_column()};
    const char* values[] = {column.c_str()};
    const ResultHandle tables = command(unordered_tables, values);
    for (int row = 0; row < PQntuples(tables.get()); ++row) {
        command(sql::server_target().numbering_rows(PQgetvalue(tables.get(), row, 0)));
    }
}

}  // namespace server_connection

}  // namespace rt
