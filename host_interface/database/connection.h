#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/values/fault.h"
#include "host_interface/values/value.h"

namespace rt {

/// The value for one `:name` of a statement.
struct SqlArgument {
    std::string name;
    Value value;
};

/// What the server knows of a result column's type.
struct ResultType {
    ValueType type = ValueType::none;
    /// The decimal places that it shows at least.
    int places = 0;
};

/// Takes the rows of a SELECT as they are read.
class RowSink {
public:
    virtual ~RowSink() = default;
    /// Called once, before any row. An unnamed select item has the name "".
    virtual void columns(std::span<const std::string> names) = 0;
    /// Called after `columns`, one for each, where the database knows them.
    virtual void column_types(std::span<const ResultType> /*types*/) {}
    /// The sink may move from the values. It must not run a statement.
    virtual void row(std::span<Value> values) = 0;
};

struct Changes {
    std::int64_t rows = 0;
    /// The identity value that an INSERT gave its last row.
    Long identity = null;
};

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A server that took no connection within the bound for connecting, such as one that accepts and never
/// answers: trying it again at once only waits as long again.
class ServerNotAnswering : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// A commit whose answer was lost and whose outcome the database could not be asked afterwards: the changes
/// may be stored or not. Also a save refused because such a commit's outcome is still being asked. It is no
/// `DatabaseError`, so that no save takes it for a failure and offers to be done again; like a fault it ends
/// the script, and the host tells the operator.
class UnknownOutcome : public Fault {
public:
    using Fault::Fault;
};

/// A commit whose answer was lost, of a database whose saves can be asked after (`commit_ticket`): the
/// changes may be stored or not, and the caller asks, where the connection now leads, before it tells
/// anything. Its words say what became of the connection.
class CommitAnswerLost : public UnknownOutcome {
public:
    using UnknownOutcome::UnknownOutcome;
};

/// A database that can never tell whether a save was stored, such as one that no longer keeps its mark: no
/// later asking mends it. A commit throws it where its answer was lost and the asking that followed learnt
/// so; the save may be stored or not, as after `UnknownOutcome`.
class OutcomeNeverKnown : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// Ends a save that learnt, before it began, the outcome of an earlier one that had been unknown: the words
/// tell which save that was and whether it was stored. This save stored nothing, so that nothing is stored
/// twice; the host tells the operator, who saves again if there is still something to save.
class OutcomeLearnt : public Fault {
public:
    OutcomeLearnt(const std::string& words, bool stored, bool calls_for_a_look = false)
        : Fault(words), stored(stored), calls_for_a_look(calls_for_a_look) {}
    bool stored;
    /// Stored, but not in the database that the desk is on now: the operator has something to look into.
    bool calls_for_a_look;
};

/// Ends a save that would store again what an earlier save, whose outcome could never be learnt, may have
/// stored, once the operator has answered not to store it again: this save stored nothing, and the operator,
/// who chose so, is told nothing more.
class SaveNotRepeated : public Fault {
public:
    using Fault::Fault;
};

/// All that the run time asks of a database. Statements are in the server's dialect. Every function throws
/// `DatabaseError` when it fails; a failed statement changes nothing. The calls that a save of unknown
/// outcome is asked after and told by have no defaults: a database that gives no tickets says so by
/// deriving from `ConnectionKnowingOutcomes`, and a wrapper forwards every one of them, or does not compile.
class Connection {
public:
    virtual ~Connection() = default;

    /// Argument names ignore case; surplus arguments are ignored and a missing one is an error.
    virtual Changes run(std::string_view sql, std::span<const SqlArgument> arguments, RowSink* rows) = 0;
    /// Starts a transaction that no other desk can write into, waiting a bounded time for its turn.
    virtual void begin() = 0;
    /// The changes are on disk when it returns; when it throws `DatabaseError`, none of them is stored.
    /// Throws `UnknownOutcome` when it cannot tell which: `CommitAnswerLost` where the answer was lost,
    /// and nothing has been asked yet.
    virtual void commit() = 0;
    virtual void rollback() = 0;
    /// Names the open transaction so that a later connection to the same database, this desk's or one that
    /// starts after it on this machine, can ask whether its commit was stored. Empty for a database whose
    /// commit always knows its outcome. Good between `begin` and `commit`.
    virtual std::string commit_ticket() = 0;
    /// Whether `ticket` is one that this database gives, and so can be asked after.
    virtual bool is_commit_ticket(const std::string& ticket) = 0;
    /// What the database is, however a connection names it: for a server, an identity that its database holds
    /// from its making, and keeps through a backup and its restore. What this machine keeps of its saves is
    /// found by it, by every later desk that reaches a database of the shop by any name. Empty where
    /// `commit_ticket` is.
    virtual std::string shop_identity() = 0;
    /// The database itself: a database made from it as a template, or a backup of it restored beside it,
    /// holds the same `shop_identity` but not the same instance; a standby that follows it does, and so does
    /// a copy of the server's files started as a server of its own, which only its address tells apart. For a
    /// server, "<system identifier>/<oid of the database>". Empty where `shop_identity` is.
    virtual std::string database_instance() = 0;
    /// The database as the operator knows it, to name it by in what the desk tells: for a server its host,
    /// port and name ("host=… port=… dbname=…"), never a password.
    virtual std::string database_address() = 0;

    /// What a database shows of a save's mark, read now, ending no session that may still hold the save.
    struct MarkSeen {
        /// The mark is written in the save's own transaction: where it is found the save is stored, in any
        /// database of the shop's.
        bool there = false;
        /// The save is later than every mark that this database has deleted, so that a mark missing here
        /// was never here.
        bool after_marks_gone = false;
        /// The answer "not stored" that the database the save was sent to gave, where this database holds
        /// it (that one, or a copy of it made later): when, by that server's clock; empty where none.
        std::string answered;
        /// Whether that answer is the asking's named `asked_as`, to tell as its own: given to it and told
        /// already, or never told and its telling leased to this connection's session now (`SaveAnswer`).
        bool answered_to_this = false;
        /// When an operator was told that answer, to save again (`told_not_stored`), by the server's clock;
        /// empty where nobody is known to have been.
        std::string told;
        /// That answer is not the word of the database the save was sent to but the verdict that it was
        /// gone and that the desk's own lacked the save (`keep_gone`).
        bool gone = false;
        /// That answer, never told yet, is being told now by a desk that is still connected here: its
        /// operator may be reading it.
        bool shown_now = false;
    };
    /// What this database holds of the save that `ticket` names, for the asking named `asked_as`, taking
    /// the lease of its telling where its answer is that asking's and never told (`SaveAnswer`). A mark
    /// missing here proves nothing unless this is the database that the save was sent to. Throws
    /// `DatabaseError` when it cannot be read.
    virtual MarkSeen look_for_mark(const std::string& ticket, const std::string& asked_as) = 0;
    /// A connection of this desk's own, with its user, password file, certificates, settings and bounds, to
    /// the database at `address` (`database_address`), or to the one of that server named `name` in its place
    /// where given: to ask a save after there, and to write nothing else. Throws `DatabaseError`, with the
    /// server's words, when it cannot be made, and `ServerNotAnswering` where the server took no connection
    /// within the bound.
    virtual std::unique_ptr<Connection> reach(const std::string& address, const std::string& name = {}) = 0;
    /// The name today of the database that `instance` (`database_instance`) names, where it is one of this
    /// database's server: "" where the server has no database of it any more, and nullopt where `instance`
    /// is of another server.
    virtual std::optional<std::string> name_on_this_server(const std::string& instance) = 0;

    /// What the database tells of a save that was sent to it.
    struct SaveAnswer {
        bool stored = false;
        /// For a save not stored that was answered so before to another asking than this one: when, by the
        /// server's clock, as "2026-12-30 20:03:18". Empty where this asking learnt it first, or learnt it
        /// before and was perhaps never told.
        std::string answered_before;
        /// For a save not stored whose answer an operator was told (`told_not_stored`): when, by the
        /// server's clock. An asking that hears it tells that it was told, never to save again.
        std::string told;
        /// The answer kept is the verdict that the save's database was gone (`keep_gone`), not "not stored".
        bool gone = false;
        /// For an answer never told: another session of this database holds the lease of its telling, and
        /// its operator may be reading it now.
        bool shown_now = false;
    };
    // Of all the askings of one save, one at a time tells an answer never told as its own, to save it again:
    // the one that holds its lease, which the database gives under the mark's lock to an asking of the name
    // that the answer was given to, and which ends with the session that took it (`told_not_stored` ends it
    // sooner). Any other asking, of that name too, hears that it was answered before, and whether a desk may
    // be showing it now. A name is held by every file of the record, so it is only a hint.
    /// Asks after the save as `stored_after_all` does, and keeps the answer "not stored" under the save's
    /// mark with the name of the asking, `asked_as`, so that the save's commit, should it still arrive,
    /// stores nothing, and a later asking learns that it was answered, when, and whether to itself. Throws
    /// as `stored_after_all` does.
    virtual SaveAnswer ask_after(const std::string& ticket, const std::string& asked_as) = 0;
    /// Keeps in this database, under the save's mark and its lock, the answer "not stored" for a save whose
    /// database is gone and that this one lacks, as `ask_after` keeps one but marked as that verdict, where
    /// it holds no answer for the save yet; gives what it holds then, as `ask_after` would. Throws
    /// `DatabaseError` where the answer cannot be kept (a database that takes no writes, such as a standby):
    /// the save cannot be told gone.
    virtual SaveAnswer keep_gone(const std::string& ticket, const std::string& asked_as) = 0;
    /// An operator has been told that the save was not stored, to save it again, or, where `gone`, that its
    /// database was gone: kept under its mark and its lock with its answer, which is kept too, as that
    /// verdict, where this database lacks it (a copy, the desk's own), so that every later asking of the
    /// save, from any record of it, hears that it was told, and when; and the lease of its telling ends.
    /// Where this database holds the save's mark, it keeps nothing. Throws `DatabaseError` when it cannot be
    /// kept.
    virtual void told_not_stored(const std::string& ticket, const std::string& asked_as, bool gone) = 0;
    /// Connects again where the connection was lost, trying for as long as `trying_for`, so that an asking
    /// reads where the connection now leads: `database_instance` and `database_address` then name that
    /// database. Throws `DatabaseError` when no connection can be made.
    virtual void reconnect_within(std::chrono::seconds trying_for) = 0;
    /// Deletes the marks of saves that are older than the database keeps them, but those of `kept` (tickets
    /// of saves whose outcome this desk still asks). A start does it once its records are asked, or else the
    /// first save. Throws `DatabaseError` when the database refuses it.
    virtual void delete_old_marks(std::span<const std::string> kept) = 0;

    /// Whether `address`, as desks before `shop_identity` named a database in this machine's records of its
    /// saves ("host=… port=… dbname=… user=…", the host as that desk was given it), names this one, however
    /// its host was spelled.
    virtual bool named_before_identity(const std::string& address) = 0;
    /// Asks the database whether the transaction that `ticket` names was stored, without waiting longer than
    /// a connection takes. Throws `UnknownOutcome` while it cannot be asked, which a later try may mend, and
    /// `DatabaseError` when the database cannot tell at all, which no later try mends (`OutcomeNeverKnown`
    /// where it no longer keeps the save's mark).
    virtual bool stored_after_all(const std::string& ticket) = 0;
};

/// A database whose every commit knows its outcome, such as a file on this machine: it gives no tickets, so
/// no save of it is ever recorded or asked after, and it keeps no marks or answers.
class ConnectionKnowingOutcomes : public Connection {
public:
    std::string commit_ticket() override { return {}; }
    bool is_commit_ticket(const std::string& ticket) override { return !ticket.empty(); }
    std::string shop_identity() override { return {}; }
    std::string database_instance() override { return {}; }
    std::string database_address() override { return {}; }
    MarkSeen look_for_mark(const std::string& /*ticket*/, const std::string& /*asked_as*/) override {
        return {};
    }
    std::unique_ptr<Connection> reach(const std::string& /*address*/, const std::string& /*name*/) override {
        throw DatabaseError("这个数据库不能连到别的数据库");
    }
    std::optional<std::string> name_on_this_server(const std::string& /*instance*/) override {
        return std::nullopt;
    }
    SaveAnswer ask_after(const std::string& ticket, const std::string& /*asked_as*/) override {
        return {.stored = stored_after_all(ticket)};
    }
    SaveAnswer keep_gone(const std::string& ticket, const std::string& /*asked_as*/) override {
        throw DatabaseError("这个数据库不能记下存盘的结果（" + ticket + "）");
    }
    void told_not_stored(const std::string& ticket, const std::string& /*asked_as*/, bool /*gone*/) override {
        throw DatabaseError("这个数据库不能记下存盘的结果（" + ticket + "）");
    }
    /// It never loses its connection.
    void reconnect_within(std::chrono::seconds /*trying_for*/) override {}
    /// It keeps none.
    void delete_old_marks(std::span<const std::string> /*kept*/) override {}
    bool named_before_identity(const std::string& /*address*/) override { return false; }
    bool stored_after_all(const std::string& ticket) override {
        throw DatabaseError("这个数据库没有可查问的存盘（" + ticket + "）");
    }
};

}  // namespace rt
