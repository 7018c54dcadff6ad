#include "host_interface/database/transaction.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "host_interface/objects/object.h"
#include "platform/database/kept_saves.h"
#include "platform/database/long_waits.h"
#include "platform/database/save_outcomes.h"
#include "platform/database/sql_tokens.h"

namespace rt {
namespace {

class Collector : public RowSink {
public:
    void columns(std::span<const std::string> names) override {
        names_ = std::make_shared<const std::vector<std::string>>(names.begin(), names.end());
    }
    void row(std::span<Value> values) override {
        rows.emplace_back(
            names_, std::vector<Value>{std::move_iterator{values.begin()}, std::move_iterator{values.end()}});
    }

    std::vector<Record> rows;

private:
    Record::Names names_;
};

std::vector<SqlArgument> named(std::string_view sql, std::vector<Value> values) {
    const auto names = sql::argument_names(sql);
    if (names.size() != values.size()) {
        throw Fault(std::to_string(values.size()) + " values for " + std::to_string(names.size()) +
                    " arguments in: " + std::string{sql});
    }
    std::vector<SqlArgument> arguments;
    for (std::size_t i = 0; i < names.size(); ++i) arguments.push_back({names[i], std::move(values[i])});
    return arguments;
}

/// The save as the operator knows it, between brackets.
std::string named(const Text& what) {
    return what.is_empty() ? "" : "「" + what.str() + "」";
}

}  // namespace

struct Transaction::Unsettled {
    Text what;
    std::weak_ptr<void> window_life;
    std::function<void()> release_window;
    std::function<void()> let_clock_run;
    std::function<void()> after_stored;
    std::function<void()> read_again;
    /// What the database asks the outcome after by.
    std::string ticket;
    /// The steps of the save's unit of work, waiting for its outcome.
    std::vector<OutcomeStep> stored_steps;
    std::vector<OutcomeStep> not_stored_steps;
    /// Its record on this machine, held until the outcome is known; none where nothing is recorded.
    std::unique_ptr<KeptSave> record;
    /// For a save of a desk before this one: when that desk sent it. Empty for this desk's own.
    std::string earlier_when;
    /// For this desk's own: when it was sent, as this machine's clock had it.
    std::string sent_at;
    /// Why its outcome can never be learnt, where the asking that followed its commit learnt so.
    std::string never_known;

    /// The save as the operator is told of it.
    std::string called() const {
        if (earlier_when.empty()) return "上一次存盘" + named(what);
        return "本机上次运行时（" + earlier_when + "）的存盘" + named(what);
    }
    /// Once its outcome is known, or can never be, no later desk is to ask after it.
    void forget_record() const {
        if (record) record->remove();
    }

    /// Whether a window holds the save, and is still open.
    bool window_open() const { return release_window && !window_life.expired(); }

    enum class Outcome { stored, not_stored, never_known };

    /// Does what the outcome calls for, as the commit would have, and lets the window go. What fails on
    /// the way is told after the outcome, never in its place.
    std::string follow(bool stored) const { return follow(stored ? Outcome::stored : Outcome::not_stored); }
    /// For an outcome that can never be known, none of the window's rows is surely stored: it is put back
    /// as before the press, and then shows what the database holds, which may hold the save.
    std::string follow(Outcome outcome) const {
        const bool stored = outcome == Outcome::stored;
        std::string trouble;
        const auto step = [&](const std::function<void()>& action) {
            if (!trouble.empty()) return;
            try {
                action();
            } catch (const std::exception& failed) {
                trouble = "\n\n窗口没能随之更新，请关闭后重新打开它：\n" + std::string{failed.what()};
            }
        };
        // The window's steps show the outcome in the window, whose grids and rows they may name: a window
        // closed in the meantime has nothing left to show it in. The desk's own follow it all the same.
        const bool open = window_open();
        const auto follow_step = [&](const OutcomeStep& kept) {
            if (open || kept.follows == Follows::desk) step(kept.action);
        };
        if (stored) {
            for (const auto& kept : stored_steps) follow_step(kept);
        } else {
            for (const auto& kept : not_stored_steps | std::views::reverse) follow_step(kept);
        }
        if (!open) return trouble;
        release_window();
        // Its grids show the moment that the save took, as stored, to what follows it, such as the offer to
        // print it; they read the clock again only after that.
        if (stored && after_stored) step(after_stored);
        if (outcome == Outcome::never_known && read_again) step(read_again);
        if (window_open()) let_clock_run();
        return trouble;
    }
};

/// A save whose outcome could never be learnt, as the next save that may store it again knows it.
struct Transaction::Doubtful {
    std::string what;
    std::weak_ptr<void> window_life;
    /// When it was sent, as this machine's clock had it; empty where that is not known.
    std::string when;

    bool is_made_again_by(const SavedByWindow& saving) const {
        const bool same_window = !window_life.expired() && !window_life.owner_before(saving.window_life_) &&
                                 !saving.window_life_.owner_before(window_life);
        return same_window || (!what.empty() && what == saving.what_.or_empty().str());
    }
};

Transaction& sqlca() {
    static Transaction transaction;
    return transaction;
}

void Transaction::connect(std::unique_ptr<Connection> connection) {
    rollback();
    // A save of another database's is no longer this desk's to ask after; its window shows what it did
    // before the save.
    // The records stay for the next desk that starts on that database.
    if (const auto dropped = std::exchange(unsettled_, nullptr)) (void)dropped->follow(false);
    earlier_.clear();
    connection_ = std::move(connection);
}

Connection& Transaction::connection() {
    if (!connection_) throw DatabaseError("not connected to a database");
    return *connection_;
}

void Transaction::begin() {
    if (!open_) {
        commit_failure_ = {};
        settle(Asking::for_a_save);
        // A unit of work has asked before it began.
        if (!work_) confirm_saving_again();
        try {
            connection().begin();
        } catch (const DatabaseError& error) {
            // Such as a server that takes no writes: no statement of the save has told it.
            commit_failure_ = error.what();
            throw;
        }
    }
    open_ = true;
}

void Transaction::ask_after_unsettled_save() {
    settle(Asking::for_the_window);
}

std::vector<std::string> Transaction::unsettled_saves() const {
    std::vector<std::string> saves;
    if (unsettled_) saves.push_back(named(unsettled_->what));
    for (const auto& earlier : earlier_) saves.push_back(named(earlier->what));
    return saves;
}

void Transaction::keep_save_records_in(std::filesystem::path folder) {
    records_folder_ = std::move(folder);
}

std::vector<EarlierSaveTold> Transaction::take_up_earlier_saves() {
    if (records_folder_.empty()) return {};
    const std::string shop = connection().shop_identity();
    if (shop.empty()) return {};
    const SaveRecords records{records_folder_, shop, connection().database_instance(),
                              connection().database_address()};
    LeftOver left = records.take_left_over(
        [this](const std::string& ticket) { return connection().is_commit_ticket(ticket); });
    std::vector<EarlierSaveTold> told;
    // What the desks before the shop's identity left holds none, and can be asked after no more: each is put
    // aside and told. They named the folder for the address as they were given it, however spelled.
    for (const DamagedRecord& damaged : put_aside_earlier_versions(
             records_folder_,
             [this](const std::string& address) { return connection().named_before_identity(address); }))
        told.push_back(told_of_damaged(damaged, true));
    for (const DamagedRecord& damaged : left.damaged) told.push_back(told_of_damaged(damaged, false));
    for (auto& record : left.records) {
        RecordAsked asked = ask_after_record(connection(), std::move(record));
        told.push_back(std::move(asked.told));
        if (!asked.unsettled) continue;
        // Asked again before anything is stored, behind this desk's own, should it have one.
        auto earlier = std::make_shared<Unsettled>();
        earlier->what = asked.unsettled->note().what;
        earlier->ticket = asked.unsettled->note().ticket;
        earlier->earlier_when =
            asked.unsettled->note().when.empty() ? "时间不明" : asked.unsettled->note().when;
        earlier->record = std::move(asked.unsettled);
        earlier_.push_back(std::move(earlier));
    }
    // Only once the records were asked: a mark that they need is not deleted first, even by a clock ahead.
    std::vector<std::string> still_asked;
    if (unsettled_) still_asked.push_back(unsettled_->ticket);
    for (const auto& earlier : earlier_) still_asked.push_back(earlier->ticket);
    connection().delete_old_marks(still_asked);
    return told;
}

void Transaction::settle(Asking asking) {
    if (!unsettled_ && !earlier_.empty()) {
        unsettled_ = earlier_.front();
        earlier_.erase(earlier_.begin());
    }
    if (!unsettled_) return;
    const std::string save = unsettled_->called();
    const bool for_a_save = asking == Asking::for_a_save;
    bool stored = false;
    try {
        if (!unsettled_->never_known.empty()) throw OutcomeNeverKnown(unsettled_->never_known);
        const SaveInWait naming{named(unsettled_->what)};
        stored = connection().stored_after_all(unsettled_->ticket);
    } catch (const UnknownOutcome& still_unknown) {
        const char* until_then =
            asking == Asking::for_a_save ? "查明之前本机不能存盘，这一次什么也没有存，请稍后再存。"
            : asking == Asking::for_the_window
                ? "查明之前这个窗口不能修改，请稍后再试。"
                : "查明之前本机不能存盘：每一次存盘都先向服务器查问，查明后告诉您是否已经存上。";
        throw UnknownOutcome(save + "的结果还在向数据库服务器查问。" + until_then + "\n\n" +
                             still_unknown.what());
    } catch (const std::exception& cannot_tell) {
        // No later asking would tell more: the desk stops waiting, and the window shows what the database
        // holds, which the operator compares with what the save was to store. Storing it again asks first.
        const auto given_up = std::exchange(unsettled_, nullptr);
        if (given_up->window_open() || !given_up->what.is_empty()) {
            doubtful_.push_back(std::make_shared<const Doubtful>(given_up->what.or_empty().str(),
                                                                 given_up->window_life, given_up->sent_at));
        }
        given_up->forget_record();
        const std::string trouble = given_up->follow(Unsettled::Outcome::never_known);
        // Its time, to look for in the shop, is named once: a save of a desk before this one names it
        // already.
        const std::string sent = given_up->earlier_when.empty() && !given_up->sent_at.empty()
                                     ? "（" + given_up->sent_at + " 发出）"
                                     : "";
        throw UnknownOutcome(save + sent + "的结果无法向数据库服务器查明，本机不再等它：\n" +
                             cannot_tell.what() +
                             "\n\n请先查看数据库里是否已经有这次存盘的内容，再决定是否重新存盘。" + trouble);
    }
    const auto settled = std::exchange(unsettled_, nullptr);
    settled->forget_record();
    const std::string trouble = settled->follow(stored);
    const std::string this_time = !for_a_save ? ""
                                  : stored    ? "这一次没有再存，以免存两次。"
                                              : "这一次也没有存，";
    throw OutcomeLearnt(
        (stored ? save + "已经存上了。" + this_time : save + "没有存上。" + this_time + "请重新存盘。") +
            trouble,
        stored);
}

void Transaction::confirm_saving_again() {
    if (!saving_window_) return;
    const auto doubtful = std::ranges::find_if(
        doubtful_, [this](const auto& save) { return save->is_made_again_by(*saving_window_); });
    if (doubtful == doubtful_.end()) return;
    const Doubtful& save = **doubtful;
    const std::string when = save.when.empty() ? "" : "（" + save.when + "）";
    const std::string question =
        "存盘" + named(Text{save.what}) + when +
        "无法知道是否已经存上：它可能已经存上了，再存一次就可能存了两次。\n\n"
        "请先查看数据库里是否已经有这次存盘的内容，确实没有时再存。\n\n仍要再存一次吗？";
    if (!saving_window_->confirm_(question)) throw SaveNotRepeated("the operator chose not to save again");
    doubtful_.erase(doubtful);
}

std::unique_ptr<KeptSave> Transaction::record_save(const std::string& ticket) {
    if (ticket.empty() || records_folder_.empty()) return nullptr;
    // A database that names itself no way is found again by no later desk.
    const std::string shop = connection().shop_identity();
    if (shop.empty()) return nullptr;
    SaveNote note{.ticket = ticket, .when = clock_now()};
    if (saving_window_) {
        note.what = saving_window_->what_.or_empty().str();
        note.window = saving_window_->window_class_;
    }
    return SaveRecords{records_folder_, shop, connection().database_instance(),
                       connection().database_address()}
        .write(note);
}

std::string Transaction::keep_unsettled(const UnknownOutcome& unknown, std::string ticket,
                                        std::unique_ptr<KeptSave> record, std::string sent_at) {
    unsettled_ = std::make_shared<Unsettled>();
    unsettled_->ticket = std::move(ticket);
    unsettled_->record = std::move(record);
    unsettled_->sent_at = std::move(sent_at);
    if (!saving_window_) return unknown.what();
    unsettled_->what = saving_window_->what_;
    unsettled_->window_life = saving_window_->window_life_;
    unsettled_->release_window = saving_window_->release_;
    unsettled_->let_clock_run = saving_window_->let_clock_run_;
    unsettled_->after_stored = saving_window_->after_stored_;
    unsettled_->read_again = saving_window_->read_again_;
    if (unsettled_->window_open()) saving_window_->hold_([this] { ask_after_unsettled_save(); });
    return "存盘" + named(saving_window_->what_) + "：" + unknown.what() +
           "\n\n查明之前，这个窗口保持存盘时的样子，不能修改。";
}

std::vector<OutcomeStep> Transaction::keep_steps(std::vector<OutcomeStep> stored,
                                                 std::vector<OutcomeStep> not_stored) {
    if (!unsettled_) return not_stored;
    if (!unsettled_->window_open()) {
        // No window holds what the window's steps follow, which shows what it did before at once.
        const auto of_a_window = [](const OutcomeStep& kept) { return kept.follows == Follows::window; };
        std::erase_if(stored, of_a_window);
        const auto desk_steps = std::ranges::stable_partition(not_stored, of_a_window);
        std::vector<OutcomeStep> put_back{not_stored.begin(), desk_steps.begin()};
        not_stored.erase(not_stored.begin(), desk_steps.begin());
        unsettled_->stored_steps = std::move(stored);
        unsettled_->not_stored_steps = std::move(not_stored);
        return put_back;
    }
    unsettled_->stored_steps = std::move(stored);
    unsettled_->not_stored_steps = std::move(not_stored);
    return {};
}

Changes Transaction::run(std::string_view sql, std::span<const SqlArgument> arguments, RowSink* rows) {
    if (work_ && work_->failed()) throw DatabaseError(work_->error_text().str());
    const bool was_open = open_;
    try {
        const SaveInWait naming{saving_window_ ? named(saving_window_->what_) : save_in_wait()};
        if (!sql::only_reads(sql)) begin();
        return connection().run(sql, arguments, rows);
    } catch (const DatabaseError& error) {
        if (work_) {
            work_->fail(error.what());
        } else if (!was_open) {
            rollback();
        }
        throw;
    }
}

Result Transaction::execute_with(std::string_view sql, std::vector<Value> values) {
    Collector collector;
    try {
        const Changes changes = run(sql, named(sql, std::move(values)), &collector);
        return {std::move(collector.rows), changes.rows};
    } catch (const DatabaseError& error) {
        return Result::failure(error.what(), work_ != nullptr);
    }
}

DateTime Transaction::server_time() {
    DateTime moment;
    // A clock that cannot be read ends the script rather than stamp a card, a statement or a number with
    // 1900; inside a unit of work that has failed, nothing it stamps is stored.
    const Result clock = select("select getdate ( ) from sysobjects");
    if (!clock.into(moment) && !(work_ && work_->failed())) {
        throw DatabaseError(clock.ok() ? "the server gave no time" : clock.error_text().str());
    }
    return moment;
}

Result Transaction::commit() {
    return commit_save(false);
}

Result Transaction::commit_save(bool handing_steps) {
    if (work_) throw Fault("a commit in the middle of a unit of work");
    std::string ticket;
    std::unique_ptr<KeptSave> record;
    // When the save was sent, as this machine's clock had it and its record says.
    std::string sent_at;
    try {
        if (open_) {
            ticket = connection().commit_ticket();
            // Written before the commit is sent, so that the desk that starts after this one, should this
            // one end before it learns the outcome, asks the database first.
            record = record_save(ticket);
            sent_at = record ? record->note().when : clock_now();
            const SaveInWait naming{saving_window_ ? named(saving_window_->what_) : ""};
            connection().commit();
            if (record) record->remove();
        }
        open_ = false;
        return {{}, 0};
    } catch (const OutcomeNeverKnown& never) {
        // The answer was lost, and the asking that followed learnt that it can never be told: the save is
        // kept as one of unknown outcome, with its window, and given up at once, once it holds the unit of
        // work's steps.
        open_ = false;
        const std::string held =
            keep_unsettled(UnknownOutcome(never.what()), std::move(ticket), std::move(record), sent_at);
        unsettled_->never_known = never.what();
        if (handing_steps) throw UnknownOutcome(held);
        settle(Asking::for_the_window);
        return {{}, 0};
    } catch (const DatabaseError& error) {
        rollback();
        if (record) record->remove();
        commit_failure_ = error.what();
        return Result::failure(error.what());
    } catch (const UnknownOutcome& unknown) {
        open_ = false;
        throw UnknownOutcome(keep_unsettled(unknown, std::move(ticket), std::move(record), sent_at));
    }
}

void Transaction::rollback() {
    if (work_ && !work_->failed()) return work_->fail("the transaction was rolled back");
    if (!std::exchange(open_, false)) return;
    try {
        connection().rollback();
    } catch (const DatabaseError&) {
        // Nothing was committed, and the caller is already reporting the failure that brought it here.
    }
}

void Transaction::fail_work(const Text& reason) {
    if (work_) work_->fail(reason);
}

UnitOfWork::UnitOfWork(Transaction& transaction) : transaction_(transaction) {
    if (transaction.work_) throw Fault("a unit of work inside another");
    transaction.settle(Transaction::Asking::for_a_save);
    transaction.confirm_saving_again();
    transaction.work_ = this;
    try {
        transaction.begin();
    } catch (const DatabaseError& error) {
        fail(error.what());
    }
}

UnitOfWork::~UnitOfWork() {
    rollback();
}

Transaction& UnitOfWork::transaction() {
    if (ended_) throw Fault("the unit of work has ended");
    return transaction_;
}

bool UnitOfWork::commit() {
    transaction().work_ = nullptr;
    ended_ = true;
    if (failed_) return false;
    Result outcome{{}, 0};
    try {
        outcome = transaction_.commit_save(true);
    } catch (const UnknownOutcome& unknown) {
        // What the operator sees stays what the save wrote, which may be stored; the transaction keeps it
        // with its steps, and stores nothing more until it has learnt which.
        failed_ = true;
        error_text_ = unknown.what();
        // A save that no window names has none to hold, and shows what it did before.
        const auto put_back =
            transaction_.keep_steps(std::exchange(on_commit_, {}), std::exchange(on_rollback_, {}));
        for (const auto& kept : put_back | std::views::reverse) kept.action();
        // One that can never be told is given up now that its steps are kept: it throws what tells it.
        if (transaction_.unsettled_ && !transaction_.unsettled_->never_known.empty())
            transaction_.settle(Transaction::Asking::for_the_window);
        throw;
    }
    if (!outcome.ok()) {
        failed_ = true;
        error_text_ = outcome.error_text();
        undo();
        return false;
    }
    for (const auto& kept : on_commit_) kept.action();
    return true;
}

void UnitOfWork::rollback() {
    if (std::exchange(ended_, true)) return;
    transaction_.work_ = nullptr;
    undo();
}

void UnitOfWork::fail(const Text& reason) {
    if (ended_ || std::exchange(failed_, true)) return;
    error_text_ = reason.or_empty();
    undo();
}

void UnitOfWork::on_rollback(std::function<void()> action, Follows follows) {
    if (failed_) return action();
    on_rollback_.push_back({std::move(action), follows});
}

SavedByWindow::~SavedByWindow() {
    transaction_.saving_window_ = outer_;
}

void UnitOfWork::undo() {
    transaction_.rollback();
    const auto steps = std::exchange(on_rollback_, {});
    for (const auto& kept : steps | std::views::reverse) kept.action();
}

}  // namespace rt
