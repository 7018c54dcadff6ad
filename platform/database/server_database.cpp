// The connection to a server's database: connecting and its waits, the session, requests and their answers,
// and transactions. What else it does stands in files of its own, which server_connection.h names.

#include "platform/database/server_database.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <functional>
#include <optional>
#include <span>

#include "platform/database/long_waits.h"
#include "platform/database/server_address.h"
#include "platform/database/server_connection.h"
#include "platform/database/server_start.h"
#include "platform/database/target.h"
#include "platform/database/translation.h"
#include "platform/values/clock.h"

namespace rt {

using namespace server_start;

namespace server_connection {

namespace {

/// The server's words for a text that holds the character 0.
constexpr const char* no_nul = "invalid byte sequence for encoding \"UTF8\": 0x00";

/// libpq's words without the line end, and its hints without the tab before them, which a window would show.
std::string trimmed(std::string words) {
    while (!words.empty() && (words.back() == '\n' || words.back() == ' ')) words.pop_back();
    for (std::size_t tab = words.find("\n\t"); tab != std::string::npos; tab = words.find("\n\t", tab))
        words.erase(tab + 1, 1);
    return words;
}

Value read_cell(std::string_view written, sql::Type type) {
    switch (type.kind) {
        case ValueType::text: return Text{std::string{written}};
        case ValueType::whole: {
            long long whole = 0;
            const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), whole);
            if (error == std::errc{} && end == written.data() + written.size()) return Long{whole};
            break;
        }
        case ValueType::decimal:
            if (const auto number = Decimal::parse(written)) return number->padded(type.places);
            break;
        case ValueType::date:
        case ValueType::datetime:
            if (const auto moment = DateTime::parse(written)) return *moment;
            break;
        default: break;
    }
    return sql::server_converted(Text{std::string{written}}, type);
}

/// Why the desk's own settings forbid it to connect to `host` at `port`, which a record of a save names; ""
/// where they allow it. Where they require encryption (an `sslmode` of require or stronger, however it was
/// set), only a server reached over TCP may have the desk's password, since libpq then encrypts or refuses:
/// over a local socket it never encrypts, whatever `sslmode` says, and a host that names several, or is no
/// plain name or address, may lead to one. The desk's own socket at its own port is the exception: its
/// settings let it connect there already.
std::string refused_by_settings(const std::string& mode, PGconn* desk, const std::string& host,
                                const std::string& port) {
    if (mode != "require" && mode != "verify-ca" && mode != "verify-full") return "";
    const char *own_host = PQhost(desk), *own_port = PQport(desk);
    if (own_host && own_port && host == own_host && port == own_port) return "";
    const std::string settings = "本机的设置要求与数据库服务器加密连接（sslmode=" + mode + "），";
    if (host.starts_with('/'))
        return "那个地址是本机上的套接字文件夹 " + host + "，经它的连接不加密，而" + settings +
               "所以本机不连到那里。";
    const bool plain = !host.empty() && std::ranges::all_of(host, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == '_' || c == ':' || c == '%';
    });
    if (!plain)
        return "那个地址的主机「" + host + "」不是一个主机名或 IP 地址，而" + settings +
               "所以本机不连到那里。";
    return "";
}

/// What the desk tells first of a connection that was lost, before libpq's words.
constexpr const char* connection_lost = "与数据库服务器的连接中断了。";

}  // namespace

std::string shown_seconds(std::chrono::milliseconds bound) {
    const long long tenths = (bound.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

DatabaseError wait_ran_out(const std::string& which, const std::string& server_words) {
    return DatabaseError("\n" + which + (server_words.empty() ? "" : "\n" + server_words));
}

std::string milliseconds(std::chrono::seconds bound) {
    return std::to_string(std::chrono::milliseconds{bound}.count());
}

void require_committed(const PGresult* answer) {
    if (std::string_view{PQcmdStatus(const_cast<PGresult*>(answer))} != "COMMIT")
        throw DatabaseError("数据库服务器没有提交：事务中已有一步失败，整个事务已撤销。");
}

ServerDatabase::ServerDatabase(std::string_view connection_string, std::chrono::milliseconds patience,
                               const ServerSchema* schema, std::string application_name)
    : connection_string_(connection_string),
      application_name_(std::move(application_name)),
      patience_(patience) {
    connect();
    if (const Contents found = look(); needs_preparing(found, schema)) prepare(schema);
    shop_identity_ = ask("SELECT identity FROM server_shop");
    if (shop_identity_.empty())
        throw DatabaseError("数据库中缺少商店的标识（server_shop 表是空的），本机无法记下存盘。");
}

ServerDatabase::ServerDatabase(const ServerDatabase& desk, const std::string& host, const std::string& port,
                               const std::string& name)
    : connection_string_(desk.connection_string_),
      application_name_(desk.application_name_),
      patience_(desk.patience_) {
    marks_deleted_ = true;
    // What the desk's connection was made with, its service file's and the environment's included, but
    // the server and database that it went to, which would win over the record's own.
    PQconninfoOption* const options = PQconninfo(desk.connection_.get());
    if (!options) throw DatabaseError("out of memory");
    std::string sslmode;
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
        const std::string_view keyword = option->keyword;
        if (keyword == "sslmode" && option->val) sslmode = option->val;
        if (!option->val || keyword == "host" || keyword == "hostaddr" || keyword == "port" ||
            keyword == "dbname" || keyword == "service" || keyword == "client_encoding")
            continue;
        options_.emplace_back(keyword, option->val);
    }
    PQconninfoFree(options);
    if (const std::string refused = refused_by_settings(sslmode, desk.connection_.get(), host, port);
        !refused.empty())
        throw DatabaseError(refused);
    options_.emplace_back("host", host);
    options_.emplace_back("port", port);
    options_.emplace_back("dbname", name);
    // An address that the desk's own connection has just waited on in vain is not waited on again.
    if (std::chrono::steady_clock::now() < desk.silent_remembered_until_) left_out_ = desk.silent_;
    connect();
    if (look().supported) shop_identity_ = ask("SELECT identity FROM server_shop");
}

Changes ServerDatabase::run(std::string_view sql, std::span<const SqlArgument> arguments, RowSink* rows) {
    refuse_from_inside_a_wait();
    if (in_transaction_) return run_once(sql, arguments, rows);
    try {
        return run_once(sql, arguments, rows);
    } catch (const ConnectionLost& lost) {
        // Found lost by a read, or by what the statement's translation asked: nothing of it was stored.
        if (lost.timed_out) throw;
        return run_once(sql, arguments, rows);
    }
}

void ServerDatabase::begin() {
    refuse_from_inside_a_wait();
    try {
        start_transaction();
    } catch (const ConnectionLost& lost) {
        // The transaction that was to start is gone with its connection and holds nothing.
        if (lost.timed_out) throw;
        start_transaction();
    }
}

void ServerDatabase::commit() {
    refuse_from_inside_a_wait();
    in_transaction_ = false;
    if (!connected()) throw wait_ran_out(std::string{connection_lost} + "这次存盘已经撤销，什么也没有存上。");
    const std::string ticket = commit_ticket();
    const ServerWait committing{"提交存盘" + save_in_wait()};
    try {
        require_committed(command("COMMIT").get());
    } catch (const ConnectionLost& lost) {
        // Whether it was stored is asked by the caller, which knows where the save was sent and which of
        // this machine's records names it.
        throw CommitAnswerLost(lost.what());
    }
}

void ServerDatabase::rollback() {
    refuse_from_inside_a_wait();
    in_transaction_ = false;
    if (!connected() || PQtransactionStatus(connection_.get()) == PQTRANS_IDLE) return;
    try {
        command("ROLLBACK");
    } catch (const DatabaseError&) {
        // A lost connection has rolled back on the server by itself, or will when the server ends it.
    }
}

ServerStatement ServerDatabase::statement(std::string_view sql, std::span<const SqlArgument> arguments) {
    const sql::Translation& translation = translated(sql, arguments);
    ServerStatement written{translation.sql, {}};
    for (const std::size_t index : translation.parameters) {
        const Value& value = arguments[index].value;
        written.values.push_back(value.is_null() ? std::nullopt : std::optional{sql::server_text(value)});
    }
    return written;
}

int ServerDatabase::process() const {
    return connected() ? PQbackendPID(connection_.get()) : 0;
}

std::string ServerDatabase::setting(const std::string& name) {
    reconnect_if_lost();
    const char* values[] = {name.c_str()};
    return ask("SELECT current_setting($1)", values);
}

void ServerDatabase::read_instance() {
    read_address();
    instance_ = ask(instance_question);
    // A connection string of several hosts, or a name that now leads elsewhere, may bring a reconnection to
    // another database: it is this shop's or none, since every save and every asking trusts it to be.
    if (shop_identity_.empty()) return;
    std::string found;
    try {
        found = ask("SELECT identity FROM server_shop");
    } catch (const ServerRefusal&) {
        // No shop's support at all: told below as another database.
    }
    if (found != shop_identity_) {
        throw DatabaseError("重新连上的数据库（" + address_ +
                            "）不是本店的数据库，本机不在上面存盘也不向它查问。请检查连接的设置。");
    }
}

void ServerDatabase::read_address() {
    const auto part = [this](char* (*of)(const PGconn*)) {
        const char* given = of(connection_.get());
        return std::string{given ? given : ""};
    };
    port_ = part(PQport);
    dbname_ = part(PQdb);
    address_ = written_address({.host = part(PQhost), .port = port_, .dbname = dbname_});
}

std::string ServerDatabase::words() const {
    return shown_server_words(trimmed(PQerrorMessage(connection_.get())), connection_string_);
}

void ServerDatabase::refuse_from_inside_a_wait() {
    if (ServerWait::telling()) throw Fault("the database server was reached from inside a wait on it");
}

void ServerDatabase::hear_notice(void* desk, const PGresult* notice) {
    const char* said = PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY);
    if (!said) return;
    std::string& heard = static_cast<ServerDatabase*>(desk)->notices_;
    (heard += heard.empty() ? "" : "\n") += said;
}

void ServerDatabase::set_up_session(std::chrono::steady_clock::time_point answer_by) {
    using namespace server_bounds;
    const std::string settings =
        "SET DateStyle = 'ISO, YMD'; SET IntervalStyle = 'postgres'; SET extra_float_digits = 3; "
        "SET client_min_messages = 'warning'; SET standard_conforming_strings = on; "
        // A query that keeps the server's order reads a table from its start, as another scan does not.
        "SET synchronize_seqscans = off; "
        "SET lock_timeout = " +
        std::to_string(std::max<long long>(patience_.count(), 1)) +
        "; SET statement_timeout = " + milliseconds(server_bounds::statement) +
        "; SET idle_in_transaction_session_timeout = " + milliseconds(idle_in_transaction) +
        // A statement that runs on after the desk has gone is ended too.
        "; SET client_connection_check_interval = " + milliseconds(keepalive_interval);
    exchange([&](PGconn* connection) { return PQsendQuery(connection, settings.c_str()); }, answer_by);
    clock_set_to_.reset();
}

ResultHandle ServerDatabase::checked(ResultHandle result) {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    std::string error = result ? trimmed(PQresultErrorMessage(result.get())) : "";
    if (error.empty()) error = words();
    if (!connected()) throw ConnectionLost(wait_ran_out(connection_lost, error).what(), false);
    const auto field = [&](int code) {
        const char* value = result ? PQresultErrorField(result.get(), code) : nullptr;
        return std::string{value ? value : ""};
    };
    const std::string state = field(PG_DIAG_SQLSTATE), said = field(PG_DIAG_MESSAGE_PRIMARY);
    if (state == query_canceled) {
        error = wait_ran_out("数据库服务器没有在限定的时间（" + shown_seconds(server_bounds::statement) +
                                 " 秒）内完成这一步，请稍后再试。",
                             said)
                    .what();
    } else if (state == read_only_transaction) {
        // Found by a save whose connection moved to another server, such as after a failover. The server's
        // words name the desk's own statement, which the operator never made; waiting mends nothing.
        error = wait_ran_out(std::string{"连上的数据库服务器是备用服务器，或者只许读取，什么也不能存在上面，"
                                         "再等也存不上。"} +
                             primary_needed)
                    .what();
    } else if (state == lock_not_available) {
        error = wait_ran_out("所需的数据正被另一台电脑或另一个程序占用，等了 " + shown_seconds(patience_) +
                                 " 秒仍未放开，请稍后再试。",
                             said)
                    .what();
    }
    throw ServerRefusal(error, state, said);
}

bool ServerDatabase::socket_ready(short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd socket{PQsocket(connection_.get()), events, 0};
        const int ready = poll(&socket, 1, static_cast<int>(std::min(left, long_wait_pace).count()));
        // A socket that fails is libpq's to tell of.
        if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
        ServerWait::tell();
    }
}

void ServerDatabase::wait_for(short events, std::chrono::steady_clock::time_point deadline) {
    if (!socket_ready(events, deadline)) {
        // The server, or the way to it, has stopped; it ends the session by itself within its bounds.
        connection_.reset();
        throw ConnectionLost(wait_ran_out("数据库服务器 " + std::to_string(server_bounds::answer.count()) +
                                          " 秒没有回应，已断开与它的连接，请稍后再试。")
                                 .what(),
                             true);
    }
}

ResultHandle ServerDatabase::exchange(const std::function<int(PGconn*)>& send,
                                      std::optional<std::chrono::steady_clock::time_point> answer_by) {
    if (!connected()) throw ConnectionLost(wait_ran_out(connection_lost).what(), false);
    refuse_from_inside_a_wait();
    PGconn* const connection = connection_.get();
    const auto deadline = answer_by.value_or(std::chrono::steady_clock::now() + server_bounds::answer);
    notices_.clear();
    const ServerWait waiting{in_transaction_ ? "存盘" + save_in_wait() : "读取数据", deadline,
                             ServerWait::Words::unless_enclosed};
    if (send(connection) == 0) return checked(nullptr);
    for (int left = PQflush(connection); left != 0; left = PQflush(connection)) {
        if (left < 0) return checked(nullptr);
        wait_for(POLLIN | POLLOUT, deadline);
        if (PQconsumeInput(connection) == 0) return checked(nullptr);
    }
    ResultHandle kept;
    for (;;) {
        while (PQisBusy(connection)) {
            wait_for(POLLIN, deadline);
            if (PQconsumeInput(connection) == 0) return checked(nullptr);
        }
        ResultHandle next{PQgetResult(connection)};
        if (!next) break;
        const auto failed = [](const ResultHandle& result) {
            const ExecStatusType status = PQresultStatus(result.get());
            return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
        };
        if (!kept || !failed(kept)) kept = std::move(next);
    }
    return checked(std::move(kept));
}

ResultHandle ServerDatabase::command(const std::string& sql) {
    return exchange([&](PGconn* connection) { return PQsendQuery(connection, sql.c_str()); });
}

ResultHandle ServerDatabase::command(const std::string& sql, std::span<const char* const> values) {
    return exchange([&](PGconn* connection) {
        return PQsendQueryParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                 values.data(), nullptr, nullptr, 0);
    });
}

std::string ServerDatabase::ask(const std::string& sql, std::span<const char* const> values) {
    const ResultHandle result = values.empty() ? command(sql) : command(sql, values);
    return PQntuples(result.get()) ? PQgetvalue(result.get(), 0, 0) : "";
}

void ServerDatabase::reconnect_if_lost() {
    if (connected()) return;
    if (in_transaction_)
        throw wait_ran_out(std::string{connection_lost} + "这次存盘已经撤销，什么也没有存上。");
    connect();
}

void ServerDatabase::start_transaction() {
    reconnect_if_lost();
    // A desk that took up no records deletes them before its first save.
    if (!marks_deleted_) delete_old_marks({});
    follow_server_clock();
    mark_.clear();
    const std::string mark = new_mark();
    const SaveMark parts = *read_ticket(mark + ":0");
    command("BEGIN");
    in_transaction_ = true;
    try {
        // Its mark tells later whether it was stored, should the answer to its commit be lost; written
        // in the request that takes the shop's lock, so that a save waits for no more answers than that.
        const char* values[] = {mark.c_str(), parts.key.c_str()};
        saved_ =
            ask("WITH saved AS (INSERT INTO server_saves (mark, saved) SELECT $1, now() "
                "FROM pg_advisory_xact_lock(" +
                    std::to_string(write_lock) +
                    ") AS shop, pg_advisory_xact_lock($2::bigint) AS save RETURNING saved) "
                    "SELECT extract(epoch FROM saved)::bigint FROM saved",
                values);
        mark_ = mark;
    } catch (const ConnectionLost&) {
        in_transaction_ = false;
        throw;
    } catch (const ServerRefusal& refusal) {
        rollback();
        if (refusal.state != lock_not_available) throw;
        throw wait_ran_out(
            "另一台电脑正在保存，等了 " + shown_seconds(patience_) + " 秒仍未保存完，请稍后再试。",
            refusal.said);
    }
}

Changes ServerDatabase::run_once(std::string_view sql, std::span<const SqlArgument> arguments,
                                 RowSink* rows) {
    using Kind = sql::Translation::Kind;
    reconnect_if_lost();
    follow_server_clock();
    const sql::Translation& translation = translated(sql, arguments);
    if (translation.kind == Kind::definition) {
        define(sql, translation);
        return {};
    }
    if (translation.kind == Kind::query) {
        const ResultHandle result = execute(translation, arguments);
        return {deliver(result.get(), translation.result, rows)};
    }
    ResultHandle result;
    try {
        result = execute(translation, arguments);
    } catch (const ConnectionLost& lost) {
        // A change whose answer was lost may have been stored: it is never sent again.
        throw DatabaseError(lost.what());
    }
    Changes changes;
    if (!translation.returns.empty()) {
        changes.rows = PQntuples(result.get());
        if (changes.rows > 0) changes.identity = std::stoll(PQgetvalue(result.get(), changes.rows - 1, 0));
    } else {
        const char* count = PQcmdTuples(result.get());
        changes.rows = *count ? std::stoll(count) : 0;
    }
    return changes;
}

void ServerDatabase::follow_server_clock() {
    const std::optional<DateTime>& stopped = server_clock().stopped_at();
    if (stopped == clock_set_to_) return;
    const std::string moment = stopped ? stopped->str() : "";
    const char* values[] = {moment.c_str()};
    command("SELECT set_config('shop.server_now', $1, false)", values);
    clock_set_to_ = stopped;
}

ResultHandle ServerDatabase::execute(const sql::Translation& translation,
                                     std::span<const SqlArgument> arguments) {
    std::vector<std::string> texts;
    texts.reserve(translation.parameters.size());
    std::vector<const char*> values;
    for (const std::size_t index : translation.parameters) {
        const Value& value = arguments[index].value;
        if (value.is_null()) {
            values.push_back(nullptr);
            continue;
        }
        texts.push_back(sql::server_text(value));  // room for all was kept, so none moves
        // The server's texts cannot hold it; a text cut short there would be stored as another.
        if (texts.back().find('\0') != std::string::npos) throw DatabaseError(no_nul);
        values.push_back(texts.back().c_str());
    }
    if (translation.sql.find('\0') != std::string::npos) throw DatabaseError(no_nul);
    return command(translation.sql, values);
}

std::int64_t ServerDatabase::deliver(PGresult* result, const std::vector<sql::Column>& columns,
                                     RowSink* rows) {
    if (rows) {
        std::vector<std::string> names;
        for (const sql::Column& column : columns) names.push_back(column.name);
        rows->columns(names);
        std::vector<ResultType> types;
        for (const sql::Column& column : columns) types.push_back({column.type.kind, column.type.places});
        rows->column_types(types);
    }
    const int count = PQntuples(result);
    if (!rows) return count;
    std::vector<Value> values(columns.size());
    for (int row = 0; row < count; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int field = static_cast<int>(i);
            values[i] = PQgetisnull(result, row, field)
                            ? Value::null_of(columns[i].type.kind)
                            : read_cell({PQgetvalue(result, row, field),
                                         static_cast<std::size_t>(PQgetlength(result, row, field))},
                                        columns[i].type);
        }
        rows->row(values);
    }
    return count;
}

}  // namespace server_connection

using server_connection::ServerDatabase;

ServerStatement server_statement(Connection& connection, std::string_view sql,
                                 std::span<const SqlArgument> arguments) {
    return dynamic_cast<ServerDatabase&>(connection).statement(sql, arguments);
}

int server_process(Connection& connection) {
    return dynamic_cast<ServerDatabase&>(connection).process();
}

std::string server_setting(Connection& connection, const std::string& name) {
    return dynamic_cast<ServerDatabase&>(connection).setting(name);
}

std::unique_ptr<Connection> open_server_database(std::string_view connection_string,
                                                 const ServerSchema* schema,
                                                 std::chrono::milliseconds patience,
                                                 const std::string& application_name) {
    try {
        return std::make_unique<ServerDatabase>(connection_string, patience, schema, application_name);
    } catch (const DatabaseError& error) {
        throw server_refusal(connection_string, error.what());
    }
}

}  // namespace rt
