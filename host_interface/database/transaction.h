#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/database/connection.h"
#include "host_interface/database/result.h"

namespace rt {

class UnitOfWork;
class SavedByWindow;
class KeptSave;
struct SaveNote;
class SaveAsking;
class Window;

/// What a unit of work's `on_commit` or `on_rollback` step keeps in line with the save's outcome, which
/// decides whether it still runs when the desk learns an outcome that was unknown at the commit.
enum class Follows {
    /// What the saving window shows: its grids, rows and fields. Such a step runs then only if that window
    /// is still open, for a closed one has nothing left to show it in; a save that names no window puts
    /// them back at once.
    window,
    /// State of the desk's own that outlives the window, such as switches that other windows read: such a
    /// step runs on the outcome whether or not the window that saved is still open.
    desk,
};

/// What a desk's start tells the operator of a save that a desk before it on this machine left unsettled.
struct EarlierSaveTold {
    enum class Kind {
        /// It proved stored.
        stored,
        /// It proved stored in the database that it was sent to, which the desk's own no longer is, and lacks
        /// it or cannot be shown to hold it.
        stored_elsewhere,
        /// It proved not stored, or was answered so before, or its database is gone without it.
        not_stored,
        /// Its outcome cannot be known, or not yet, or a file of the records could not be read as one.
        unknown,
    };
    Kind kind = Kind::unknown;
    std::string words;
    /// For a record that the database it was sent to cannot answer, which the operator may end once told
    /// what to look for: puts the record aside, and gives the words that say where it lies. Empty where the
    /// record ends by itself or the next start asks again; dropped, it leaves the record for the next start.
    std::function<std::string()> end_asking;
    /// Ends the record once the operator has been shown the words (the box closed): removes it, or puts it
    /// aside. Gives what still is to be said, such as a record that could not be renamed; "" for nothing.
    /// Dropped, the record stays, and the next start tells it again.
    std::function<std::string()> after_told;
};

/// A step of a unit of work that follows its outcome.
struct OutcomeStep {
    std::function<void()> action;
    Follows follows = Follows::window;
};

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
    /// too, and the transaction keeps the save as unsettled.
    ///
    /// While a save is unsettled nothing more is stored: the first write and every unit of work first ask
    /// the database again. While it still cannot tell they throw `UnknownOutcome`, saying that the earlier
    /// save's outcome is still being asked. Once it tells, the save's unit of work follows its outcome, as
    /// it would have at the commit, and the window that made a save that proves stored does what it does
    /// after a stored save; then they throw `OutcomeLearnt` once, which tells the outcome. Reads go on.
    ///
    /// Where the database proves unable ever to tell, the desk stops waiting: the window that made the save
    /// reads again what the database holds (`SavedByWindow`), and the next save of that window, or of the
    /// same name, first asks the operator whether to store it again; `SaveNotRepeated` where the answer is
    /// no.
    [[nodiscard]] Result commit();
    /// Why the last transaction failed at its beginning or its commit, such as the server's refusal of
    /// either or this machine's record of the save that could not be written: words that no statement has
    /// told, which a window adds to its message of a failed save. Empty when the last transaction failed in
    /// a statement, or did not fail; emptied as the next one begins.
    const Text& commit_failure() const { return commit_failure_; }
    void rollback();
    bool is_open() const { return open_; }
    /// Whether a save's outcome is still to be learnt.
    bool has_unsettled_save() const { return unsettled_ != nullptr || !earlier_.empty(); }
    /// Those saves as the operator knows them, between brackets: "「…」".
    std::vector<std::string> unsettled_saves() const;
    /// Runs `action` once the outcome of this desk's save that is still being asked after has been learnt,
    /// or given up, whatever it proved, before the operator is told: for a window that shows what the save
    /// changed, where the window that held the save was closed in the meantime. What it throws is told after
    /// the outcome. False, and nothing kept, where no save of this desk's is being asked after.
    bool when_settled(std::function<void()> action);

    /// Where this machine keeps a record of each save whose commit is sent to a database that can lose its
    /// answer (`Connection::commit_ticket`), in a folder of that database's own: written and synced before
    /// the commit is sent, removed once its outcome is known. A save whose record cannot be written stores
    /// nothing and fails with the disk's reason. Empty, as at first: no records.
    void keep_save_records_in(std::filesystem::path folder);
    /// At a desk's start on the database connected: takes up the records of the shop's saves that desks
    /// before it on this machine left, which no desk that still runs holds, and asks after each: a mark found
    /// here tells it stored, and only the database that it was sent to, reached by this desk, tells it not
    /// stored; then deletes the database's old marks but those still asked. Gives
    /// what to tell of each; a save of this database's that cannot be asked after yet is kept as unsettled,
    /// as this desk's own would be, with words that say so. Throws `DatabaseError` when the records cannot be
    /// read or the marks deleted.
    std::vector<EarlierSaveTold> take_up_earlier_saves();
    /// Asks the database after the unsettled save, as a save would, with nothing to store: returns when
    /// there is none, and otherwise throws as a save would.
    void ask_after_unsettled_save();
    /// The host has shown the operator what the last `OutcomeLearnt` or `UnknownOutcome` told of a save that
    /// has ended (its box closed): only now are its records on this machine removed, or put aside, so that a
    /// desk that ends before tells it again at its next start. Gives what still is to be said, such as a
    /// record that could not be renamed; "" for nothing.
    std::string outcome_told();
    /// Fails the unit of work that is open, if there is one.
    void fail_work(const Text& reason);
    /// Calls `moved` with the connection's `database_address` whenever a request finds the connection made
    /// again to another address than before, such as another host of a connection string of several.
    void follow_address(std::function<void(const std::string& address)> moved);

private:
    friend class UnitOfWork;
    friend class SavedByWindow;
    struct Unsettled;
    struct Doubtful;
    struct Told {
        std::shared_ptr<Unsettled> save;
        /// Put aside rather than removed, where no database can tell any more.
        bool aside = false;
    };

    Result execute_with(std::string_view sql, std::vector<Value> values);
    Connection& connection();
    void begin();
    enum class Asking { for_a_save, for_the_window, at_start };
    /// Asks after the unsettled save, if there is one, for a save, for a press in the window that holds it
    /// or at the desk's start; returns only when there is none.
    void settle(Asking asking);
    /// Where the window that is saving, or the save by its name, is one whose outcome could never be learnt,
    /// asks the operator whether to store it again: once, for yes; throws `SaveNotRepeated` for no.
    void confirm_saving_again();
    /// The record of the save that is to be committed, kept until its outcome is known; none where the
    /// database always knows it.
    std::unique_ptr<KeptSave> record_save(const std::string& ticket);
    /// Commits; `handing_steps` where a unit of work hands its steps to a save of unknown outcome before the
    /// desk may give it up.
    Result commit_save(bool handing_steps);
    /// Keeps the save whose commit threw `unknown`, with the ticket that it is asked after by, its record and
    /// when it was sent, holds its window until the outcome is known, and gives the words that tell it.
    std::string keep_unsettled(const UnknownOutcome& unknown, const SaveNote& sent,
                               std::unique_ptr<KeptSave> record, std::string asked_as);
    /// The one asking after a commit whose answer was lost, where the connection now leads, within the
    /// answer's bound: a result as the commit's, or `UnknownOutcome` with the save kept.
    Result asked_after_lost_commit(const CommitAnswerLost& lost, const SaveNote& sent,
                                   std::unique_ptr<KeptSave> record, bool handing_steps);
    /// Asks after a save of a desk before this one, known by its records here, and gives what to tell.
    EarlierSaveTold asked_at_start(SaveAsking& round, std::vector<std::shared_ptr<KeptSave>> records);
    /// Hands the steps of the unit of work whose commit proved of unknown outcome to the unsettled save: all
    /// of them while its window is open to hold what they follow, and otherwise those of the desk's own.
    /// Gives the `on_rollback` steps that are to put a window back at once, in the order given.
    std::vector<OutcomeStep> keep_steps(std::vector<OutcomeStep> stored, std::vector<OutcomeStep> not_stored);

    std::unique_ptr<Connection> connection_;
    bool open_ = false;
    UnitOfWork* work_ = nullptr;
    SavedByWindow* saving_window_ = nullptr;
    std::shared_ptr<Unsettled> unsettled_;
    /// Saves of desks before this one, taken up at its start, asked after in turn once `unsettled_` is
    /// settled.
    std::vector<std::shared_ptr<Unsettled>> earlier_;
    /// Saves whose outcome could never be learnt, which the operator has not chosen to store again.
    std::vector<std::shared_ptr<const Doubtful>> doubtful_;
    std::filesystem::path records_folder_;
    Text commit_failure_;
    /// Saves whose outcome has been learnt or given up, and is being told: their records end once it was.
    std::vector<Told> told_pending_;
    std::function<void(const std::string&)> address_moved_;
    std::string address_;
    /// Tells `address_moved_` where the connection leads now, if that has changed.
    void note_address();
};

/// Names the saves made in its scope by a window, which the operator recognises should the outcome of one
/// prove unknown: `what` says which save it is, such as the window's title and what it stores;
/// `after_stored` is what the window does after a save told stored beyond what its unit of work's
/// `on_commit` steps do (it closes, disables its button, or reads again what the database made of it);
/// `read_again` what it does to show what the database holds after a save whose outcome can never be learnt,
/// which may be stored or not: as after a stored save, it closes or reads again, but offers nothing of the
/// save, such as a receipt to print.
///
/// Should the outcome of such a save prove unknown, the window keeps what it showed at the press and takes
/// no input until the desk learns the outcome (`Window::hold_until_outcome`): so what the operator sees is
/// what that save wrote, with the numbers and identities that it took. Once the desk learns that it was
/// stored, the unit of work's `on_commit` steps run and the window takes input again; `after_stored` runs
/// once the script that learnt the outcome has ended and the operator has been told it, its grids' clock
/// standing at the save's moment until `after_stored` is done, so that what it offers to print shows what
/// was stored; once it learns that it was
/// not, the `on_rollback` steps put the window back as before the press. Once it learns that it can never
/// know, the `on_rollback` steps put the window back, since none of its grids' rows is surely stored, and
/// then `read_again` shows what the database holds; a later save of the window, or of the same `what`,
/// asks the operator first whether to store it again, with no as the answer that Enter gives. All that only
/// if the window is still open, the steps being the window's (`Follows::window`): they name its grids and
/// rows. Those that keep the desk's own state (`Follows::desk`) run on the outcome all the same, as for a
/// save not stored where it is not known. A save that names no window is put back at once, as before, but
/// for the desk's own steps, which wait for the outcome.
class SavedByWindow {
public:
    /// Made with the windows, which the transaction knows only by what this keeps of one.
    SavedByWindow(Transaction& transaction, Window& window, Text what, std::function<void()> after_stored,
                  std::function<void()> read_again = {});
    SavedByWindow(const SavedByWindow&) = delete;
    SavedByWindow& operator=(const SavedByWindow&) = delete;
    ~SavedByWindow();

private:
    friend class Transaction;

    Transaction& transaction_;
    SavedByWindow* outer_;
    std::weak_ptr<void> window_life_;
    std::string window_class_;
    /// Hold the window, let it go, and let its grids' clock run again; only while it is open.
    std::function<void(std::function<void()> ask)> hold_;
    std::function<void()> release_;
    std::function<void()> let_clock_run_;
    /// Runs work on the window once the script that is running has ended, unless it has closed by then.
    std::function<void(std::function<void()> work)> post_;
    /// Asks the operator the question, over the window, with no as the answer that Enter gives; true for
    /// yes.
    std::function<bool(const Text& question)> confirm_;
    Text what_;
    std::function<void()> after_stored_;
    std::function<void()> read_again_;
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
    /// Throws `UnknownOutcome` or `OutcomeLearnt` while the transaction holds an unsettled save, and
    /// `SaveNotRepeated` where the operator chooses not to store again a save whose outcome could never be
    /// learnt.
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
    /// `UnknownOutcome` when the database cannot tell which: the transaction then keeps the save with its
    /// `on_commit` and `on_rollback` steps, and runs the ones that its outcome calls for once it learns it.
    [[nodiscard]] bool commit();
    /// Gives the work up, as before showing a refusal.
    void rollback();
    /// Fails the work for a reason of the caller's, such as an UPDATE that had to find a row.
    void fail(const Text& reason);

    bool failed() const { return failed_; }
    /// The words of the first failure.
    const Text& error_text() const { return error_text_; }

    /// For state in memory that must follow the outcome, at the commit or, should its outcome prove unknown,
    /// once the desk learns it: the saving window's by default, or the desk's own (`Follows`). Undoing runs
    /// in reverse order.
    void on_commit(std::function<void()> action, Follows follows = Follows::window) {
        on_commit_.push_back({std::move(action), follows});
    }
    void on_rollback(std::function<void()> action, Follows follows = Follows::window);

    /// Faults once the work has ended.
    Transaction& transaction();

private:
    void undo();

    Transaction& transaction_;
    bool ended_ = false;
    bool failed_ = false;
    Text error_text_;
    std::vector<OutcomeStep> on_commit_;
    std::vector<OutcomeStep> on_rollback_;
};

}  // namespace rt
