#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "host_interface/database/connection.h"
#include "host_interface/database/result.h"

namespace rt {

class UnitOfWork;

/// A connection with its open transaction. Reading needs no transaction and holds no lock. The first write
/// opens one, which lasts until `commit` or `rollback`; library code writes through a `UnitOfWork` instead.
class Transaction {
public:
    /// Replaces the connection; nullptr disconnects, after which every statement fails.
    void connect(std::unique_ptr<Connection> connection);

    /// Runs a statement. The values are bound to its `:names` in the order in which the names first appear.
    template <class... A>
    [[nodiscard]] Result execute(std::string_view sql, const A&... values) {
        return execute_with(sql, {Value{values}...});
    }
    /// The same as `execute`, for statements that read.
    template <class... A>
    [[nodiscard]] Result select(std::string_view sql, const A&... values) {
        return execute(sql, values...);
    }

    /// Runs a statement with arguments by name and streams its rows: what grids use. Throws `DatabaseError`.
    /// A failure also fails the unit of work that is open.
    Changes run(std::string_view sql, std::span<const SqlArgument> arguments, RowSink* rows = nullptr);

    /// The server's clock. Throws `DatabaseError` when it cannot be read, except in a unit of work that has
    /// failed, where it gives null.
    DateTime server_time();

    /// After a failed commit the transaction has been rolled back and nothing of it is stored. Throws
    /// `UnknownOutcome` when the database cannot tell whether it was stored; the transaction has ended then
    /// too.
    [[nodiscard]] Result commit();
    void rollback();
    bool is_open() const { return open_; }
    /// Fails the unit of work that is open, if there is one.
    void fail_work(const Text& reason);

private:
    friend class UnitOfWork;

    Result execute_with(std::string_view sql, std::vector<Value> values);
    Connection& connection();
    void begin();

    std::unique_ptr<Connection> connection_;
    bool open_ = false;
    UnitOfWork* work_ = nullptr;
};

/// The host's one connection, which all grids and statements share.
Transaction& sqlca();

/// One save: all of it is stored or none.
///
/// It holds the database from its construction, so what it reads stays true until it commits. The first
/// statement on the transaction that fails, a read or a grid's included, rolls everything back at once and
/// makes all later ones fail unrun, so a save can be written straight down and tested once, at `commit`.
/// Leaving the scope without a commit rolls back. It does not nest. Show no message until it has ended:
/// whatever waits for the operator fails it first, so that no other desk is kept waiting.
class UnitOfWork {
public:
    explicit UnitOfWork(Transaction& transaction);
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    ~UnitOfWork();

    template <class... A>
    Result execute(std::string_view sql, const A&... values) {
        return transaction().execute(sql, values...);
    }
    template <class... A>
    [[nodiscard]] Result select(std::string_view sql, const A&... values) {
        return transaction().execute(sql, values...);
    }

    /// True when everything is stored, false when nothing is. Either way the work has ended. Throws
    /// `UnknownOutcome`, after the work's `on_rollback` actions, when the database cannot tell which.
    [[nodiscard]] bool commit();
    /// Gives the work up, as before showing a refusal.
    void rollback();
    /// Fails the work for a reason of the caller's, such as an UPDATE that had to find a row.
    void fail(const Text& reason);

    bool failed() const { return failed_; }
    /// The words of the first failure.
    const Text& error_text() const { return error_text_; }

    /// For state in memory that must follow the outcome. Undoing runs in reverse order.
    void on_commit(std::function<void()> action) { on_commit_.push_back(std::move(action)); }
    void on_rollback(std::function<void()> action);

    /// Faults once the work has ended.
    Transaction& transaction();

private:
    void undo();

    Transaction& transaction_;
    bool ended_ = false;
    bool failed_ = false;
    Text error_text_;
    std::vector<std::function<void()>> on_commit_;
    std::vector<std::function<void()>> on_rollback_;
};

}  // namespace rt
