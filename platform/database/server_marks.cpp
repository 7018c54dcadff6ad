// The save marks and their asking on a server: the ticket that a save's commit leaves, whether a save was
// stored after all, the session that still holds one and its ending, the marks' lock, the old marks'
// deletion, and the database that a record names.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <thread>

#include "platform/database/long_waits.h"
#include "platform/database/random_digits.h"
#include "platform/database/server_address.h"
#include "platform/database/server_connection.h"
#include "platform/values/clock.h"

namespace rt::server_connection {

namespace {

constexpr std::size_t mark_digits = 32;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

/// The lease of a save's telling in pg_locks, by the halves of its mark as $1 and $2, held by whichever
/// session `holder` names.
std::string lease_held(std::string_view holder) {
    return "EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted AND objsubid = 2 AND "
           "classid = $1::oid AND objid = $2::oid AND database = (SELECT oid FROM pg_database WHERE datname "
           "= "
           "current_database())" +
           std::string{holder} + ")";
}

/// Seconds since 1970 as the server gave them, in the operator's words; "" for none.
std::string time_of(const std::string& seconds) {
    return seconds.empty() ? "" : local_time_text(std::stoll(seconds));
}

}  // namespace

std::optional<SaveMark> read_ticket(std::string_view ticket) {
    const auto is_hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    if (ticket.size() < mark_digits + 2 || ticket[mark_digits] != ':') return std::nullopt;
    const std::string_view mark = ticket.substr(0, mark_digits), saved = ticket.substr(mark_digits + 1);
    if (!std::ranges::all_of(mark, is_hex) || saved.size() > 12 || !std::ranges::all_of(saved, is_digit))
        return std::nullopt;
    std::uint32_t high = 0, low = 0;
    (void)std::from_chars(mark.data(), mark.data() + 8, high, 16);
    (void)std::from_chars(mark.data() + 8, mark.data() + 16, low, 16);
    const auto key = static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
    return SaveMark{std::string{mark},
                    std::string{saved},
                    std::to_string(key),
                    std::to_string(high),
                    std::to_string(low),
                    std::to_string(static_cast<std::int32_t>(high)),
                    std::to_string(static_cast<std::int32_t>(low)),
                    std::to_string(~key),
                    std::to_string(~high),
                    std::to_string(~low)};
}

std::string new_mark() {
    return random_digits(mark_digits / 2, "本机没能为这次存盘取得随机的记号，什么也没有存：");
}

std::string ServerDatabase::commit_ticket() {
    if (!connected() || mark_.empty()) return {};
    return mark_ + ":" + saved_;
}

bool ServerDatabase::is_commit_ticket(const std::string& ticket) {
    return read_ticket(ticket).has_value();
}

bool ServerDatabase::stored_after_all(const std::string& ticket) {
    refuse_from_inside_a_wait();
    return asked_after(ticket, "").stored;
}

Connection::MarkSeen ServerDatabase::look_for_mark(const std::string& ticket, const std::string& asked_as) {
    refuse_from_inside_a_wait();
    const std::optional<SaveMark> save = read_ticket(ticket);
    if (!save) return {};
    reconnect_if_lost();
    const char* values[] = {save->mark.c_str(), save->saved.c_str(), asked_as.c_str()};
    // In one statement, so that a start's deletion is seen whole or not at all.
    const ResultHandle seen = command(
        "SELECT exists (SELECT 1 FROM server_saves WHERE mark = $1), "
        "coalesce(to_timestamp($2::bigint) - interval '1 second' > "
        "(SELECT max(through) FROM server_marks_gone), false), "
        "(SELECT floor(extract(epoch FROM answered))::bigint FROM server_saves_refused WHERE mark = $1), "
        "coalesce((SELECT asked_by = $3 FROM server_saves_refused WHERE mark = $1), false), "
        "(SELECT floor(extract(epoch FROM told))::bigint FROM server_saves_refused WHERE mark = $1), "
        "coalesce((SELECT gone FROM server_saves_refused WHERE mark = $1), false)",
        values);
    const auto yes = [&](int column) { return std::string_view{PQgetvalue(seen.get(), 0, column)} == "t"; };
    MarkSeen found{.there = yes(0),
                   .after_marks_gone = yes(1),
                   .answered = time_of(PQgetvalue(seen.get(), 0, 2)),
                   .answered_to_this = yes(3),
                   .told = time_of(PQgetvalue(seen.get(), 0, 4)),
                   .gone = yes(5)};
    if (found.there || found.answered.empty() || !found.told.empty()) return found;
    if (!found.answered_to_this) {
        found.shown_now = leased(*save);
        return found;
    }
    if (!take_lease(*save)) {
        found.answered_to_this = false;
        found.shown_now = true;
        return found;
    }
    // A telling kept and its lease ended between the read and the lease are seen only now.
    const char* mark[] = {save->mark.c_str()};
    found.told = time_of(ask(
        "SELECT floor(extract(epoch FROM told))::bigint FROM server_saves_refused WHERE mark = $1", mark));
    if (!found.told.empty()) end_lease(*save);
    return found;
}

bool ServerDatabase::take_lease(const SaveMark& save) {
    const char* values[] = {save.high.c_str(), save.low.c_str(), save.lease_first.c_str(),
                            save.lease_second.c_str()};
    // Taken once a session: a lock taken twice would need as many endings.
    return ask("SELECT CASE WHEN " + lease_held(" AND pid = pg_backend_pid()") +
                   " THEN true ELSE pg_try_advisory_lock($3::int4, $4::int4) END",
               values) == "t";
}

bool ServerDatabase::leased(const SaveMark& save) {
    const char* values[] = {save.high.c_str(), save.low.c_str()};
    return ask("SELECT " + lease_held(""), values) == "t";
}

void ServerDatabase::end_lease(const SaveMark& save) {
    const char* values[] = {save.high.c_str(), save.low.c_str(), save.lease_first.c_str(),
                            save.lease_second.c_str()};
    // Only where held, so that the server warns of nothing.
    (void)command(
        "SELECT pg_advisory_unlock($3::int4, $4::int4) WHERE " + lease_held(" AND pid = pg_backend_pid()"),
        values);
}

std::unique_ptr<Connection> ServerDatabase::reach(const std::string& address, const std::string& name) {
    refuse_from_inside_a_wait();
    // The desk's own options are read off its connection, so a lost one is made again first: without them,
    // the record's address would be reached by libpq's defaults, whatever the desk's settings require.
    reconnect_if_lost();
    // Read as libpq reads it, and each part goes to libpq as a value of its own, so that no text in them is
    // read as another option. A list of hosts or ports is tried as libpq tries one.
    const std::optional<ServerAddress> parts = address_parts(address);
    if (!parts || parts->host.empty() || parts->port.empty() || parts->dbname.empty() ||
        !std::ranges::all_of(parts->port, [](char c) { return is_digit(c) || c == ','; }))
        throw DatabaseError("存盘记录中的数据库地址不对（" + address + "）。");
    try {
        return std::make_unique<ServerDatabase>(*this, parts->host, parts->port,
                                                name.empty() ? parts->dbname : name);
    } catch (const ServerNotAnswering& silent) {
        std::string_view said = silent.what();
        while (said.starts_with('\n')) said.remove_prefix(1);
        throw ServerNotAnswering(std::string{said});
    } catch (const DatabaseError& error) {
        std::string_view said = error.what();
        while (said.starts_with('\n')) said.remove_prefix(1);
        throw DatabaseError(std::string{said});
    }
}

std::optional<std::string> ServerDatabase::name_on_this_server(const std::string& instance) {
    refuse_from_inside_a_wait();
    const std::size_t slash = instance.find('/');
    if (slash == std::string::npos || instance.substr(0, slash) != instance_.substr(0, instance_.find('/')))
        return std::nullopt;
    const std::string oid = instance.substr(slash + 1);
    if (oid.empty() || !std::ranges::all_of(oid, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    reconnect_if_lost();
    const char* values[] = {oid.c_str()};
    return ask("SELECT datname FROM pg_database WHERE oid = $1::oid", values);
}

ServerDatabase::SaveAnswer ServerDatabase::ask_after(const std::string& ticket, const std::string& asked_as) {
    refuse_from_inside_a_wait();
    return asked_after(ticket, asked_as);
}

void ServerDatabase::reconnect_within(std::chrono::seconds trying_for) {
    refuse_from_inside_a_wait();
    if (!connected()) connect_within(trying_for);
}

void ServerDatabase::delete_old_marks(std::span<const std::string> kept) {
    refuse_from_inside_a_wait();
    std::string marks = "{";
    for (const std::string& ticket : kept)
        if (const std::optional<SaveMark> save = read_ticket(ticket))
            (marks += marks.size() > 1 ? "," : "") += save->mark;
    marks += "}";
    reconnect_if_lost();
    const std::string horizon = "now() - '" + std::to_string(save_marks_kept.count()) + " days'::interval";
    const char* values[] = {marks.c_str()};
    // An answer deleted is as gone as a mark: a save of either kind is then one whose outcome cannot be
    // known, so the horizon covers both.
    command("WITH gone AS (DELETE FROM server_saves WHERE saved < " + horizon +
                " AND mark <> ALL ($1::varchar[]) RETURNING saved), "
                "answers AS (DELETE FROM server_saves_refused WHERE saved < " +
                horizon +
                " AND mark <> ALL ($1::varchar[]) RETURNING saved), "
                "deleted AS (SELECT saved FROM gone UNION ALL SELECT saved FROM answers) "
                "UPDATE server_marks_gone SET through = greatest(through, (SELECT max(saved) FROM deleted)) "
                "WHERE EXISTS (SELECT 1 FROM deleted)",
            values);
    marks_deleted_ = true;
}

bool ServerDatabase::named_before_identity(const std::string& address) {
    const std::optional<ServerAddress> parts = address_parts(address);
    return parts && !parts->user.empty() && parts->port == port_ && parts->dbname == dbname_;
}

void ServerDatabase::connect_within(std::chrono::seconds bound) {
    refuse_from_inside_a_wait();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The last try may begin just before the deadline: its own bound is told while it lasts.
    const ServerWait reconnecting{"重新连接数据库服务器，查问存盘" + save_in_wait() + "的结果", deadline};
    for (;;) {
        try {
            connection_.reset();
            return connect();
        } catch (const DatabaseError& error) {
            const auto now = std::chrono::steady_clock::now();
            if (now + std::chrono::milliseconds{500} >= deadline) {
                std::string_view said = error.what();
                while (said.starts_with('\n')) said.remove_prefix(1);
                throw DatabaseError("\n无法重新连接数据库服务器。\n" + std::string{said});
            }
            const auto pause_ends = now + std::chrono::milliseconds{500};
            while (std::chrono::steady_clock::now() < pause_ends) {
                std::this_thread::sleep_for(long_wait_pace);
                ServerWait::tell();
            }
        }
    }
}

ServerDatabase::SaveAnswer ServerDatabase::asked_after(const std::string& ticket,
                                                       const std::string& asked_as) {
    const std::optional<SaveMark> save = read_ticket(ticket);
    if (!save) throw DatabaseError("存盘的记号不对（" + ticket + "），无法向数据库服务器查问。");
    const ServerWait asking{"查问存盘" + save_in_wait() + "的结果"};
    MarkFound found;
    try {
        if (!connected()) connect_within(std::chrono::seconds{0});
        end_holder(*save);
        found = mark_under_lock(*save, asked_as);
        // A server in recovery replays its primary's transactions, and may not have come to the save's
        // yet.
        if (!found.there && found.in_recovery) {
            throw DatabaseError(
                "连上的数据库服务器正在恢复（是备用服务器，或者还没有恢复完），"
                "它上面可能还没有这次存盘。");
        }
    } catch (const DatabaseError& error) {
        std::string_view why = error.what();
        while (why.starts_with('\n')) why.remove_prefix(1);
        throw UnknownOutcome("仍然无法向数据库服务器查明：\n" + std::string{why});
    }
    if (found.there) return {.stored = true};
    // An answer that this very asking was given before may never have reached the operator.
    const auto answered = [&]() -> SaveAnswer {
        if (found.answered_to == asked_as) return {.told = time_of(found.told), .gone = found.gone};
        return {.answered_before = time_of(found.answered),
                .told = time_of(found.told),
                .gone = found.gone,
                .shown_now = found.shown_now};
    };
    // An answer kept for the ticket is the database's word under the mark's lock, and holds however far the
    // horizon has moved since: a deletion spares the answers of the records that its start still asks after.
    if (found.answered_this_ticket) return answered();
    if (!found.after_marks_gone) {
        // The time to look for is the caller's to name, once.
        throw OutcomeNeverKnown("数据库服务器上已经没有这次存盘的记号了：它只保留 " +
                                std::to_string(save_marks_kept.count()) +
                                " 天内的记号，删去过的记号里也许就有它（服务器的时钟曾经调快过也会这样），"
                                "无法知道它是否存上。");
    }
    if (found.answered.empty()) return {};
    return answered();
}

void ServerDatabase::hold_as_asking(const SaveMark& save) {
    // The mark of asking first, so that no other asking ever sees this one holding the save's lock alone.
    const char* asking[] = {save.asking_key.c_str()};
    command("SELECT pg_advisory_xact_lock_shared($1::bigint)", asking);
    const char* lock[] = {save.key.c_str()};
    command("SELECT pg_advisory_xact_lock($1::bigint)", lock);
}

void ServerDatabase::end_holder(const SaveMark& save) {
    const std::string bound = milliseconds(server_bounds::idle_in_transaction);
    const char* values[] = {save.high.c_str(), save.low.c_str(), bound.c_str(), save.asking_high.c_str(),
                            save.asking_low.c_str()};
    // The locks are read once, so that an asking is seen with its mark whenever it is seen with the save's
    // lock. A session that ended by itself after they were read cannot be ended again, and the server says
    // so as for one that would not end: it counts as ended once it holds the lock no more.
    if (ask("WITH seen AS MATERIALIZED (SELECT pid, database, classid, objid FROM pg_locks WHERE locktype = "
            "'advisory' AND granted AND objsubid = 1) "
            "SELECT coalesce(bool_and(pg_terminate_backend(held.pid, $3::bigint) OR NOT EXISTS (SELECT 1 "
            "FROM pg_locks still WHERE still.pid = held.pid AND still.locktype = 'advisory' AND "
            "still.granted AND still.database = held.database AND still.classid = held.classid AND "
            "still.objid = held.objid AND still.objsubid = 1)), true) FROM seen held "
            "WHERE held.pid <> pg_backend_pid() AND held.database = (SELECT oid FROM pg_database WHERE "
            "datname = current_database()) AND held.classid = $1::oid AND held.objid = $2::oid AND NOT "
            "EXISTS "
            "(SELECT 1 FROM seen asking WHERE asking.pid = held.pid AND asking.database = held.database AND "
            "asking.classid = $4::oid AND asking.objid = $5::oid)",
            values) == "t")
        return;
    throw wait_ran_out("数据库服务器上还有一个会话持有这次存盘，本机请服务器结束它，等了 " +
                           shown_seconds(server_bounds::idle_in_transaction) + " 秒它仍未结束。",
                       notices_);
}

ServerDatabase::MarkFound ServerDatabase::mark_under_lock(const SaveMark& save, const std::string& asked_as) {
    const char* values[] = {save.mark.c_str(), save.saved.c_str(), asked_as.c_str()};
    command("BEGIN");
    try {
        hold_as_asking(save);
        // In one statement, so that a start's deletion is seen whole or not at all; and by no clock but
        // the save's own time, since the server's may have been wrong when it deleted.
        const ResultHandle answer = command(
            "SELECT exists (SELECT 1 FROM server_saves WHERE mark = $1), "
            "coalesce(to_timestamp($2::bigint) - interval '1 second' > "
            "(SELECT max(through) FROM server_marks_gone), false), pg_is_in_recovery(), "
            "(SELECT floor(extract(epoch FROM answered))::bigint FROM server_saves_refused WHERE mark = $1), "
            "(SELECT asked_by FROM server_saves_refused WHERE mark = $1), "
            "coalesce((SELECT saved = to_timestamp($2::bigint) FROM server_saves_refused WHERE mark = $1), "
            "false), "
            "(SELECT floor(extract(epoch FROM told))::bigint FROM server_saves_refused WHERE mark = $1), "
            "coalesce((SELECT gone FROM server_saves_refused WHERE mark = $1), false)",
            std::span{values}.first(2));
        const auto yes = [&](int column) {
            return std::string_view{PQgetvalue(answer.get(), 0, column)} == "t";
        };
        MarkFound found{.there = yes(0),
                        .after_marks_gone = yes(1),
                        .in_recovery = yes(2),
                        .answered = PQgetvalue(answer.get(), 0, 3),
                        .answered_to = PQgetvalue(answer.get(), 0, 4),
                        .told = PQgetvalue(answer.get(), 0, 6),
                        .gone = yes(7),
                        .answered_this_ticket = yes(5)};
        if (!found.there && !found.answered.empty() && found.told.empty()) {
            // Under the mark's lock, which a telling kept holds until its commit, before its lease ends.
            if (found.answered_to != asked_as) {
                found.shown_now = leased(save);
            } else if (!take_lease(save)) {
                found.answered_to.clear();
                found.shown_now = true;
            }
        }
        if (found.there || !found.after_marks_gone || found.in_recovery || !found.answered.empty()) {
            command("ROLLBACK");
            return found;
        }
        const ResultHandle kept = command(
            "INSERT INTO server_saves_refused (mark, saved, answered, asked_by) "
            "VALUES ($1, to_timestamp($2::bigint), now(), $3) "
            "RETURNING floor(extract(epoch FROM answered))::bigint",
            values);
        // The asking that the answer is first given to tells it, unless a session still holds its lease,
        // as one may whose answer was deleted with the old marks while its desk was telling it.
        if (!take_lease(save)) {
            found.answered = PQgetvalue(kept.get(), 0, 0);
            found.shown_now = true;
        }
        require_committed(command("COMMIT").get());
        return found;
    } catch (const DatabaseError&) {
        try {
            if (connected()) command("ROLLBACK");
        } catch (const DatabaseError&) {
            // The first failure is the one to tell.
        }
        throw;
    }
}

ServerDatabase::SaveAnswer ServerDatabase::keep_gone(const std::string& ticket, const std::string& asked_as) {
    refuse_from_inside_a_wait();
    return keep_answer(ticket, asked_as, false, true);
}

void ServerDatabase::told_not_stored(const std::string& ticket, const std::string& asked_as, bool gone) {
    refuse_from_inside_a_wait();
    try {
        (void)keep_answer(ticket, asked_as, true, gone);
    } catch (const ConnectionLost& lost) {
        // Told once the box that told it was closed, which may have been open for as long as the server took
        // to restart, or to end an idle session: a connection that broke meanwhile is found only now, and is
        // made again for the telling, once. Kept twice, it is kept once; a server that stopped answering has
        // had its bound already.
        if (lost.timed_out) throw;
        (void)keep_answer(ticket, asked_as, true, gone);
    }
    // Kept, and so told to every later asking: the lease has nothing more to decide.
    if (const std::optional<SaveMark> save = read_ticket(ticket)) end_lease(*save);
}

ServerDatabase::SaveAnswer ServerDatabase::keep_answer(const std::string& ticket, const std::string& asked_as,
                                                       bool told, bool gone) {
    const std::optional<SaveMark> save = read_ticket(ticket);
    if (!save) throw DatabaseError("存盘的记号不对（" + ticket + "），无法在数据库里记下它的结果。");
    reconnect_if_lost();
    const char* values[] = {save->mark.c_str(), save->saved.c_str(), asked_as.c_str(), told ? "t" : "f",
                            gone ? "t" : "f"};
    command("BEGIN");
    try {
        hold_as_asking(*save);
        // A database that holds the save's mark holds the save: no answer of "not stored" belongs there.
        const ResultHandle kept = command(
            "INSERT INTO server_saves_refused AS kept (mark, saved, answered, asked_by, told, gone) "
            "SELECT $1::varchar, to_timestamp($2::bigint), now(), $3::varchar, CASE WHEN $4::boolean THEN "
            "now() END, $5::boolean "
            "WHERE NOT EXISTS (SELECT 1 FROM server_saves WHERE mark = $1::varchar) "
            "ON CONFLICT (mark) DO UPDATE SET told = coalesce(kept.told, excluded.told) "
            "RETURNING kept.asked_by, floor(extract(epoch FROM kept.answered))::bigint, "
            "floor(extract(epoch FROM kept.told))::bigint, kept.gone",
            values);
        SaveAnswer answer;
        if (PQntuples(kept.get()) == 0) {
            answer.stored = true;
        } else {
            answer.told = time_of(PQgetvalue(kept.get(), 0, 2));
            answer.gone = std::string_view{PQgetvalue(kept.get(), 0, 3)} == "t";
            const bool its_own = PQgetvalue(kept.get(), 0, 0) == asked_as;
            // Told now, the telling is kept and the lease ends after the commit; never told, it is told as
            // its own by the asking that holds its lease alone, taken under the mark's lock.
            if (!told && answer.told.empty()) answer.shown_now = its_own ? !take_lease(*save) : leased(*save);
            if (!its_own || answer.shown_now) answer.answered_before = time_of(PQgetvalue(kept.get(), 0, 1));
        }
        require_committed(command("COMMIT").get());
        return answer;
    } catch (const DatabaseError&) {
        try {
            if (connected()) command("ROLLBACK");
        } catch (const DatabaseError&) {
            // The first failure is the one to tell.
        }
        throw;
    }
}

}  // namespace rt::server_connection
