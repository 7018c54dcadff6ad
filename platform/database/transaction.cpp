#include "host_interface/database/transaction.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>

#include "host_interface/objects/object.h"
#include "host_interface/windows/message_box.h"
#include "platform/database/kept_saves.h"
#include "platform/database/long_waits.h"
#include "platform/database/save_outcomes.h"
#include "platform/database/server_database.h"
#include "platform/database/sql_tokens.h"
#include "platform/objects/scheduler.h"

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

/// What the operator is to do about a record that could not be ended once told: where it is and why, with
/// whether a later start may tell the save again, and what makes its folder writable.
std::string record_left(const KeptSave& record, const RecordLeft& left, const std::string& following) {
    return "本机没能删去这次存盘的记录（" + left.reason + "），它仍在：\n" + record.file().string() + "\n" +
           following + left.remedy + "\n";
}

/// What keeps in the shop that the operator was told to save a save again (`acknowledge_told`).
using Acknowledging = std::function<TellingKept()>;

/// Ends the records of a save once its outcome has been told: removes them, or puts them aside where no
/// database can tell any more. Where the operator was told to save it again, `acknowledge` keeps that in
/// the shop first, and each record says so before it ends, so that neither a copy or a link of one nor one
/// that cannot be removed is told so again; where the database that holds the answer did not keep it, the
/// records stay, marked told, and the next start keeps it there first. Gives a line for each that could not
/// be ended, ended by a line break.
std::string end_records(const std::vector<std::shared_ptr<KeptSave>>& records, bool aside,
                        const Acknowledging& acknowledge) {
    std::string trouble;
    const std::optional<TellingKept> kept = acknowledge ? std::optional{acknowledge()} : std::nullopt;
    const bool kept_in_the_shop = kept && kept->where_answered && kept->failures.empty();
    const std::string now = clock_now();
    for (const auto& record : records) {
        std::string unwritten;
        if (acknowledge) unwritten = record->told_to_save_again(now);
        if (kept && !kept->where_answered) {
            std::string why = kept->failures;
            while (why.ends_with('\n')) why.pop_back();
            trouble +=
                "这个结果已经告诉过您，可是给出它的数据库没能记下" +
                (why.empty() ? std::string{"（本机没有连着数据库）"} : "：\n" + why + "\n") +
                "这次存盘的记录留在：\n" + record->file().string() + "\n" +
                (unwritten.empty()
                     ? "里面记下了已经告诉过您。下次启动时本机先在那个数据库里记下，不会再请您重新存盘。"
                     : "里面也没能记下已经告诉过您（" + unwritten +
                           "），下次启动时还会请您重新存盘：那时请不要照它再存一次，先在店里查看。") +
                "\n";
            continue;
        }
        if (!aside) {
            if (const RecordLeft left = record->remove(); !left.empty()) {
                trouble += record_left(
                    *record, left,
                    !acknowledge ? "下次启动时会再告诉您它的结果。"
                    : kept_in_the_shop || unwritten.empty()
                        ? "这个结果已经告诉过您，已经记下了，以后不会再请您重新存盘。"
                        : "本机也没能记下这个结果已经告诉过您（" + unwritten +
                              "），下次启动时还会请您重新存盘：那时请不要照它再存一次，先在店里查看。");
            } else if (acknowledge && !kept_in_the_shop && !unwritten.empty()) {
                // Removed, but neither the shop nor the record kept that it was told: a copy or a link of the
                // record elsewhere, such as in a backup, would be told to save it again.
                trouble += "本机没能在这次存盘的记录里记下这个结果已经告诉过您（" + unwritten + "，文件夹 " +
                           record->file().parent_path().string() +
                           "），数据库里也没能记下。记录已经删去；如果别处还有它的副本或链接（比如备份），"
                           "用它启动时还会请您重新存盘：那时请不要照它再存一次，先在店里查看。\n";
            }
            continue;
        }
        std::string failure;
        if (record->put_aside(failure).empty())
            trouble += "本机没能把这次存盘的记录改名留下（" + failure + "），它仍在 " +
                       record->file().string() + "，下次启动时还会提到它。\n";
    }
    return trouble;
}

/// What keeps in the shop, through the desk's connection `here` as it is then, that the operator has read
/// `learnt` of the save `sent`; none where it did not tell to save it again.
Acknowledging acknowledging(const std::unique_ptr<Connection>& here, SaveNote sent, std::string asked_as,
                            SaveLearnt learnt) {
    if (!learnt.tells_to_save_again) return {};
    return [&here, sent = std::move(sent), asked_as = std::move(asked_as), learnt = std::move(learnt)] {
        // Without a connection, only the records say it.
        return here ? acknowledge_told(*here, sent, asked_as, learnt) : TellingKept{};
    };
}

/// Ends the record of a save whose outcome the commit, or the asking that followed it, learnt and the save's
/// own result tells. A record of a save refused first says that it was told so, so that one that cannot be
/// removed is never told to be saved again; one left behind is asked after by the next start, and says the
/// same as the result did, so nothing more is told of it now.
void end_told_by_the_save(KeptSave& record, bool refused) {
    if (refused) (void)record.told_to_save_again(clock_now());
    (void)record.remove();
}

/// Ends the record of a save whose outcome the asking that followed its commit learnt, once the window that
/// made the save has told it: posted work runs once the script that saved has ended, and never while a box
/// is open. A desk that ends before, such as one killed with the window's box open, leaves the record, and
/// its next start tells the save again. `acknowledge` keeps in the shop that it was told to save again,
/// where that is what it told.
void end_once_told(std::unique_ptr<KeptSave> record, Acknowledging acknowledge) {
    if (!record) return;
    post_work([record = std::shared_ptr<KeptSave>{std::move(record)}, acknowledge = std::move(acknowledge)] {
        const std::string trouble = end_records({record}, false, acknowledge);
        if (!trouble.empty())
            message_box("存盘结果", trouble.substr(0, trouble.size() - 1), Icon::exclamation);
    });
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
    std::function<void(std::function<void()>)> post_to_window;
    /// What the database asks the outcome after by, and where the save was sent: the database's instance
    /// and address as the session that sent it had them.
    std::string ticket;
    std::string sent_instance;
    std::string sent_address;
    /// The name of this desk's asking after a save without a record; with one, the record's.
    std::string asked_as;
    /// The steps of the save's unit of work, waiting for its outcome.
    std::vector<OutcomeStep> stored_steps;
    std::vector<OutcomeStep> not_stored_steps;
    /// Its records on this machine, held until the outcome has been told; none where nothing is recorded.
    /// A save of a desk before this one may have several, such as a record kept twice.
    std::vector<std::shared_ptr<KeptSave>> records;
    /// For a save of a desk before this one: when that desk sent it. Empty for this desk's own.
    std::string earlier_when;
    /// For this desk's own: when it was sent, as this machine's clock had it.
    std::string sent_at;
    /// Why its outcome can never be learnt, where the asking that followed its commit learnt so.
    std::string never_known;
    /// What the operator is told of it, once the asking has learnt its outcome.
    SaveLearnt told;
    /// What the asking that followed its commit learnt, where it is to be told as an outcome learnt later:
    /// stored, in the database that it was sent to, which the desk is no longer on.
    std::optional<SaveLearnt> learnt_by_its_asking;

    /// The save as the operator is told of it.
    std::string called() const {
        if (earlier_when.empty()) return "上一次存盘" + named(what);
        return "本机上次运行时（" + earlier_when + "）的存盘" + named(what);
    }
    /// The save as the one asking knows it.
    SaveNote sent() const {
        return {.ticket = ticket,
                .what = what.or_empty().str(),
                .when = earlier_when.empty() ? sent_at : earlier_when,
                .instance = sent_instance,
                .address = sent_address};
    }
    /// The name of the asking, written to the record first where there is one.
    const std::string& asking_name() {
        if (asked_as.empty()) {
            std::string name;
            for (const auto& record : records)
                if (!record->note().asked_as.empty()) name = record->note().asked_as;
            if (name.empty()) name = KeptSave::new_asking_name();
            for (const auto& record : records) (void)record->asked_as(name);
            asked_as = name;
        }
        return asked_as;
    }
    /// Once its outcome has been told, or the operator told that it can never be, no later desk is to ask
    /// after it: removed, or put aside where no database can tell any more.
    /// `here` keeps in the shop that the operator was told to save it again, where that is what was told.
    std::string end_record(bool aside, const std::unique_ptr<Connection>& here) const {
        std::string trouble = end_records(records, aside, acknowledging(here, sent(), asked_as, told));
        if (trouble.empty()) return trouble;
        trouble.pop_back();
        return "\n\n" + trouble;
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
        // What follows a save told stored, such as the offer to print it, comes after the operator has read
        // that it was: once the script that learnt it, and the box that tells it, have ended. Its grids show
        // the moment that the save took until then, and read the clock again only after it.
        if (stored && after_stored && post_to_window) {
            post_to_window([after = after_stored, clock = let_clock_run] {
                const struct ClockRuns {
                    const std::function<void()>& clock;
                    ~ClockRuns() { clock(); }
                } runs{clock};
                try {
                    after();
                } catch (const std::exception& failed) {
                    throw DatabaseError("窗口没能随之更新，请关闭后重新打开它：\n" +
                                        std::string{failed.what()});
                }
            });
            return trouble;
        }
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

namespace {

/// A save of a desk before this one, with the one time that the operator is told of it.
std::string earlier_save(const SaveNote& note) {
    return "本机上次运行时（" + (note.when.empty() ? std::string{"时间不明"} : note.when) + "）的存盘" +
           named(Text{note.what});
}

/// Puts the records of a save aside once the operator chose to hear of it no more, and says where they lie.
std::string put_aside(const std::vector<std::shared_ptr<KeptSave>>& records) {
    std::string said;
    for (const auto& record : records) {
        std::string failure;
        const std::filesystem::path kept = record->put_aside(failure);
        said += kept.empty() ? "本机没能把它的记录改名留下（" + failure + "），它仍在 " +
                                   record->file().string() + "，下次启动时还会提到它。"
                             : "本机已把它的记录改名留下，以后不再提到它。\n（记录在 " + kept.string() + "）";
    }
    return said;
}

/// How long a start reaches other servers for its records, all of them together: an address that takes no
/// connection is tried once, and the desk's window waits no longer than this on all of them.
constexpr std::chrono::seconds reaching_records_for{15};
/// How long the asking after a commit whose answer was lost tries to reach the server again.
constexpr std::chrono::seconds lost_answer_patience = server_bounds::answer;

}  // namespace

std::vector<EarlierSaveTold> Transaction::take_up_earlier_saves() {
    if (records_folder_.empty()) return {};
    const std::string shop = connection().shop_identity();
    if (shop.empty()) return {};
    const SaveRecords records{records_folder_, shop, connection().database_instance(),
                              connection().database_address()};
    // What the desks before the shop's identity left holds none, and can be asked after no more: each is put
    // aside and told. They named the folder for the address as they were given it, however spelled.
    LeftOver left = records.take_left_over(
        [this](const std::string& ticket) { return connection().is_commit_ticket(ticket); },
        [this](const std::string& address) { return connection().named_before_identity(address); });
    std::vector<EarlierSaveTold> told;
    for (const DamagedRecord& damaged : left.damaged) {
        // Its save may be stored or not, as any that can never be told: where it is named, storing the same
        // again asks first.
        if (!damaged.what.empty())
            doubtful_.push_back(std::make_shared<const Doubtful>(
                damaged.what, std::weak_ptr<void>{}, damaged.when.empty() ? "" : damaged.when + " 前后"));
        told.push_back(told_of_damaged(damaged, !damaged.sent_to.empty()));
    }

    // Two records of one save, such as a file kept twice in the folder, are one save to tell once.
    std::vector<std::vector<std::shared_ptr<KeptSave>>> saves;
    for (auto& record : left.records) {
        const auto same = std::ranges::find_if(
            saves, [&](const auto& save) { return save.front()->note().ticket == record->note().ticket; });
        if (same != saves.end()) {
            same->push_back(std::move(record));
        } else {
            saves.push_back({std::shared_ptr<KeptSave>{std::move(record)}});
        }
    }
    // Every mark that a record of this start names stays until the record has ended, even under a clock
    // ahead.
    std::vector<std::string> still_asked;
    if (unsettled_) still_asked.push_back(unsettled_->ticket);
    SaveAsking round{connection(), SaveAsking::Clock::now() + reaching_records_for};
    for (auto& save : saves) {
        const SaveNote& note = save.front()->note();
        still_asked.push_back(note.ticket);
        told.push_back(asked_at_start(round, std::move(save)));
    }
    connection().delete_old_marks(still_asked);
    return told;
}

EarlierSaveTold Transaction::asked_at_start(SaveAsking& round,
                                            std::vector<std::shared_ptr<KeptSave>> records) {
    using Kind = EarlierSaveTold::Kind;
    const SaveNote note = records.front()->note();
    const std::string save = earlier_save(note);
    // Its operator was told to save it again, and the record outlived the telling, such as one that could not
    // be removed, or a link to it elsewhere: never told so again. The shop learns it too, where it can.
    if (const auto told =
            std::ranges::find_if(records, [](const auto& record) { return !record->note().told.empty(); });
        told != records.end()) {
        const SaveNote& told_note = (*told)->note();
        // The record says when it was told, not what: the answer, asked after as any, says whether it was
        // "not stored" or the verdict that its database was gone, and where it is kept; the telling is kept
        // there first, and the record ends only once it is.
        SaveLearnt learnt{.outcome = SaveLearnt::Outcome::unknowable};
        TellingKept kept{.where_answered = true};
        if (!told_note.asked_as.empty()) {
            learnt = round.ask(note, told_note.asked_as);
            if (learnt.outcome == SaveLearnt::Outcome::not_stored ||
                learnt.outcome == SaveLearnt::Outcome::gone)
                kept = acknowledge_told(connection(), note, told_note.asked_as, learnt);
            else if (learnt.outcome == SaveLearnt::Outcome::not_yet ||
                     learnt.outcome == SaveLearnt::Outcome::cannot_be_asked)
                kept = {};
        }
        const bool not_stored = learnt.outcome == SaveLearnt::Outcome::not_stored;
        std::string words = not_stored ? save + "没有存上。" + told_to_save_again_before(told_note.told)
                                       : save + "的结果已在 " + told_note.told +
                                             " 告诉过操作员，那时也许已经重新存过。请不要照这里再存一次"
                                             "，先在店里查看它是否已经存上。";
        if (!kept.where_answered) {
            std::string why = kept.failures;
            while (why.ends_with('\n')) why.pop_back();
            words += "\n\n本机这一次没能在给出这个结果的数据库里记下已经告诉过操作员" +
                     (why.empty() ? std::string{"（现在无法向它查问）"} : "：\n" + why + "\n") +
                     "记录留着，下次启动时先在那里记下。";
            EarlierSaveTold kept_for_later{Kind::not_stored, words, {}, {}};
            kept_for_later.end_asking = [records] { return put_aside(records); };
            return kept_for_later;
        }
        return {Kind::not_stored, words, {}, [records] { return end_records(records, false, {}); }};
    }
    // One name for the asking of all the records of the save: the one that a record holds, should one.
    std::string name;
    for (const auto& record : records)
        if (!record->note().asked_as.empty()) name = record->note().asked_as;
    try {
        if (name.empty()) name = records.front()->asked_as();
        for (const auto& record : records) (void)record->asked_as(name);
    } catch (const DatabaseError& cannot_write) {
        return {Kind::unknown,
                save + "这一次没有查问：" + std::string{cannot_write.what()} + "下次启动时再查问。",
                {},
                {}};
    }
    const SaveLearnt learnt = round.ask(note, name);
    const auto ended = [&](bool aside) {
        return [records, aside, acknowledge = acknowledging(connection_, note, name, learnt)] {
            return end_records(records, aside, acknowledge);
        };
    };
    // Storing the same again asks first, as after a save of this desk that can never be told.
    const auto doubtful = [&] {
        if (!note.what.empty())
            doubtful_.push_back(
                std::make_shared<const Doubtful>(note.what, std::weak_ptr<void>{}, note.when));
    };
    switch (learnt.outcome) {
        case SaveLearnt::Outcome::stored:
            return {learnt.stored_elsewhere ? Kind::stored_elsewhere : Kind::stored,
                    save + learnt.words,
                    {},
                    ended(false)};
        case SaveLearnt::Outcome::not_stored:
            return {Kind::not_stored, save + learnt.words, {}, ended(false)};
        case SaveLearnt::Outcome::gone:
            doubtful();
            return {Kind::not_stored,
                    save + learnt.words + "\n\n本机把它的记录改名留下，以后不再提到它。",
                    {},
                    ended(true)};
        case SaveLearnt::Outcome::unknowable:
            doubtful();
            return {Kind::unknown, save + learnt.words, {}, ended(false)};
        case SaveLearnt::Outcome::cannot_be_asked: {
            doubtful();
            EarlierSaveTold asked{Kind::unknown, save + learnt.words, {}, {}};
            asked.end_asking = [records] { return put_aside(records); };
            return asked;
        }
        case SaveLearnt::Outcome::not_yet: break;
    }
    // Asked again before anything is stored, behind this desk's own, should it have one; the other records of
    // the save end with it.
    auto earlier = std::make_shared<Unsettled>();
    earlier->what = note.what;
    earlier->ticket = note.ticket;
    earlier->sent_instance = note.instance;
    earlier->sent_address = note.address;
    earlier->earlier_when = note.when.empty() ? "时间不明" : note.when;
    earlier->records = std::move(records);
    earlier->asked_as = name;
    earlier_.push_back(earlier);
    return {Kind::unknown,
            save +
                "的结果还在向数据库服务器查问。查明之前本机不能存盘：每一次存盘都先向服务器查问，查明后告诉您"
                "是否已经存上。\n\n" +
                learnt.words,
            {},
            {}};
}

void Transaction::settle(Asking asking) {
    if (!unsettled_ && !earlier_.empty()) {
        unsettled_ = earlier_.front();
        earlier_.erase(earlier_.begin());
    }
    if (!unsettled_) return;
    const std::string save = unsettled_->called();
    const bool for_a_save = asking == Asking::for_a_save;
    const char* until_then =
        asking == Asking::for_a_save ? "查明之前本机不能存盘，这一次什么也没有存，请稍后再存。"
        : asking == Asking::for_the_window
            ? "查明之前这个窗口不能修改，请稍后再试。"
            : "查明之前本机不能存盘：每一次存盘都先向服务器查问，查明后告诉您是否已经存上。";
    SaveLearnt learnt;
    if (unsettled_->learnt_by_its_asking) {
        learnt = *unsettled_->learnt_by_its_asking;
    } else if (!unsettled_->never_known.empty()) {
        learnt = {.outcome = SaveLearnt::Outcome::unknowable,
                  .words = "的结果无法向数据库服务器查明，本机不再等它：\n" + unsettled_->never_known +
                           "\n\n请先查看数据库里是否已经有这次存盘的内容，再决定是否重新存盘。"};
    } else {
        std::string name;
        try {
            name = unsettled_->asking_name();
        } catch (const DatabaseError& cannot_write) {
            throw UnknownOutcome(save + "的结果还在向数据库服务器查问。" + until_then + "\n\n" +
                                 cannot_write.what());
        }
        learnt = SaveAsking{connection()}.ask(unsettled_->sent(), name);
    }
    // The asking may have connected again, to another host of the connection string.
    note_address();
    using Outcome = SaveLearnt::Outcome;
    switch (learnt.outcome) {
        case Outcome::not_yet:
            throw UnknownOutcome(save + "的结果还在向数据库服务器查问。" + until_then + "\n\n" +
                                 learnt.words);
        case Outcome::cannot_be_asked:
            // The connection leads to another database now, and the one that the save was sent to does not
            // answer: still being asked, as where no server answers.
            throw UnknownOutcome(save + learnt.words + "\n\n" + until_then);
        case Outcome::unknowable:
        case Outcome::gone: {
            // No later asking would tell more: the desk stops waiting, and the window shows what the database
            // holds, which the operator compares with what the save was to store. Storing it again asks
            // first.
            const auto given_up = std::exchange(unsettled_, nullptr);
            if (given_up->window_open() || !given_up->what.is_empty()) {
                doubtful_.push_back(std::make_shared<const Doubtful>(
                    given_up->what.or_empty().str(), given_up->window_life, given_up->sent_at));
            }
            const std::string trouble = given_up->follow(Unsettled::Outcome::never_known);
            given_up->told = learnt;
            told_pending_.push_back({given_up, learnt.outcome == Outcome::gone});
            // Its time, to look for in the shop, is named once: a save of a desk before this one names it
            // already.
            const std::string sent = given_up->earlier_when.empty() && !given_up->sent_at.empty()
                                         ? "（" + given_up->sent_at + " 发出）"
                                         : "";
            throw UnknownOutcome(save + sent + learnt.words + (for_a_save ? "\n\n这一次什么也没有存。" : "") +
                                 trouble);
        }
        case Outcome::stored:
        case Outcome::not_stored: break;
    }
    const bool stored = learnt.outcome == Outcome::stored;
    const auto settled = std::exchange(unsettled_, nullptr);
    // Stored where it was sent, which the desk's own database lacks or may lack: the window shows what the
    // desk's own holds, as after an outcome never known, and offers nothing of the save, such as its receipt.
    const std::string trouble = settled->follow(!stored                   ? Unsettled::Outcome::not_stored
                                                : learnt.stored_elsewhere ? Unsettled::Outcome::never_known
                                                                          : Unsettled::Outcome::stored);
    settled->told = learnt;
    told_pending_.push_back({settled, false});
    std::string words = learnt.words;
    constexpr std::string_view again = "请重新存盘。";
    if (for_a_save && stored) words += "这一次没有再存，以免存两次。";
    if (for_a_save && !stored && words.ends_with(again))
        words = words.substr(0, words.size() - again.size()) + "这一次也没有存，" + std::string{again};
    throw OutcomeLearnt(save + words + trouble, stored, learnt.stored_elsewhere);
}

bool Transaction::when_settled(std::function<void()> action) {
    if (!unsettled_) return false;
    // Whatever it proves: an outcome never known follows the steps of one not stored.
    unsettled_->stored_steps.push_back({action, Follows::desk});
    unsettled_->not_stored_steps.insert(unsettled_->not_stored_steps.begin(),
                                        {std::move(action), Follows::desk});
    return true;
}

std::string Transaction::outcome_told() {
    std::string trouble;
    for (const auto& [settled, aside] : std::exchange(told_pending_, {}))
        trouble += settled->end_record(aside, connection_);
    return trouble;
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

std::string Transaction::keep_unsettled(const UnknownOutcome& unknown, const SaveNote& sent,
                                        std::unique_ptr<KeptSave> record, std::string asked_as) {
    unsettled_ = std::make_shared<Unsettled>();
    unsettled_->ticket = sent.ticket;
    unsettled_->sent_instance = sent.instance;
    unsettled_->sent_address = sent.address;
    unsettled_->asked_as = std::move(asked_as);
    if (record) unsettled_->records.push_back(std::move(record));
    unsettled_->sent_at = sent.when;
    if (!saving_window_) return unknown.what();
    unsettled_->what = saving_window_->what_;
    unsettled_->window_life = saving_window_->window_life_;
    unsettled_->release_window = saving_window_->release_;
    unsettled_->let_clock_run = saving_window_->let_clock_run_;
    unsettled_->after_stored = saving_window_->after_stored_;
    unsettled_->post_to_window = saving_window_->post_;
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
        const Changes changes = connection().run(sql, arguments, rows);
        note_address();
        return changes;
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
    // When the save was sent, as this machine's clock had it and its record says, and where.
    std::string sent_at;
    SaveNote sent;
    // The commit and, should its answer be lost, the asking that follows are one wait to the operator.
    const ServerWait one_wait{""};
    try {
        if (open_) {
            ticket = connection().commit_ticket();
            // Written before the commit is sent, so that the desk that starts after this one, should this
            // one end before it learns the outcome, asks the database first.
            record = record_save(ticket);
            sent_at = record ? record->note().when : clock_now();
            sent = {.ticket = ticket,
                    .what = saving_window_ ? saving_window_->what_.or_empty().str() : "",
                    .when = sent_at,
                    .instance = connection().database_instance(),
                    .address = connection().database_address()};
            const SaveInWait naming{saving_window_ ? named(saving_window_->what_) : ""};
            connection().commit();
            if (record) end_told_by_the_save(*record, false);
        }
        open_ = false;
        return {{}, 0};
    } catch (const CommitAnswerLost& lost) {
        open_ = false;
        return asked_after_lost_commit(lost, sent, std::move(record), handing_steps);
    } catch (const OutcomeNeverKnown& never) {
        // The answer was lost, and the asking that followed learnt that it can never be told: the save is
        // kept as one of unknown outcome, with its window, and given up at once, once it holds the unit of
        // work's steps.
        open_ = false;
        const std::string held = keep_unsettled(UnknownOutcome(never.what()), sent, std::move(record), {});
        unsettled_->never_known = never.what();
        if (handing_steps) throw UnknownOutcome(held);
        settle(Asking::for_the_window);
        return {{}, 0};
    } catch (const DatabaseError& error) {
        rollback();
        if (record) end_told_by_the_save(*record, true);
        commit_failure_ = error.what();
        return Result::failure(error.what());
    } catch (const UnknownOutcome& unknown) {
        open_ = false;
        throw UnknownOutcome(keep_unsettled(unknown, sent, std::move(record), {}));
    }
}

Result Transaction::asked_after_lost_commit(const CommitAnswerLost& lost, const SaveNote& sent,
                                            std::unique_ptr<KeptSave> record, bool handing_steps) {
    const auto own_line = [](std::string_view words) {
        while (words.starts_with('\n')) words.remove_prefix(1);
        return std::string{words};
    };
    const auto unknown = [&](const std::string& why) {
        return UnknownOutcome(
            "不知道刚才的存盘是否已经完成：提交之后与数据库服务器的连接中断了，也无法再向服务器查明。"
            "查明之前本机不再存盘；下一次存盘时会再向服务器查问，查明后告诉您是否已经存上。\n\n" +
            own_line(lost.what()) + "\n" + own_line(why));
    };
    const SaveInWait naming{named(Text{sent.what})};
    std::string name;
    try {
        name = record ? record->asked_as() : KeptSave::new_asking_name();
    } catch (const DatabaseError& cannot_write) {
        throw UnknownOutcome(keep_unsettled(unknown(cannot_write.what()), sent, std::move(record), {}));
    }
    // Asked where the connection now leads, within an answer's bound, and by the one rule: a connection that
    // came back to another server than the one the save was sent to cannot say that it was not stored.
    SaveLearnt learnt;
    try {
        connection().reconnect_within(lost_answer_patience);
        learnt = SaveAsking{connection()}.ask(sent, name);
    } catch (const DatabaseError& unreachable) {
        // The reconnection's own words name its failure, with the server's below them.
        learnt = {.outcome = SaveLearnt::Outcome::not_yet, .words = own_line(unreachable.what())};
    }
    note_address();
    switch (learnt.outcome) {
        case SaveLearnt::Outcome::stored:
            if (learnt.stored_elsewhere) {
                // Stored where it was sent, which the reconnection left for a database that lacks it: told
                // as an outcome learnt later, so that the operator reads where it is and what to look into.
                const std::string held =
                    keep_unsettled(UnknownOutcome(learnt.words), sent, std::move(record), name);
                unsettled_->learnt_by_its_asking = learnt;
                if (handing_steps) throw UnknownOutcome(held);
                settle(Asking::for_the_window);
                return {{}, 0};
            }
            // The window tells it stored, as after any save, in the script that called the commit.
            end_once_told(std::move(record), {});
            return {{}, 0};
        case SaveLearnt::Outcome::not_stored: {
            rollback();
            // The window tells it not stored, in its box of a failed save.
            end_once_told(std::move(record), acknowledging(connection_, sent, name, learnt));
            const std::string words = std::string{lost.what()} + "\n已向数据库服务器查明：这次存盘没有存上。";
            commit_failure_ = words;
            return Result::failure(words);
        }
        case SaveLearnt::Outcome::unknowable: {
            const std::string held =
                keep_unsettled(UnknownOutcome(learnt.words), sent, std::move(record), name);
            unsettled_->never_known = own_line(learnt.words);
            if (handing_steps) throw UnknownOutcome(held);
            settle(Asking::for_the_window);
            return {{}, 0};
        }
        default: {
            // Words of a database that cannot be asked begin where the save was sent, of which they tell.
            const std::string why = learnt.outcome == SaveLearnt::Outcome::cannot_be_asked
                                        ? "这次存盘" + learnt.words
                                        : learnt.words;
            throw UnknownOutcome(keep_unsettled(unknown(why), sent, std::move(record), name));
        }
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

void Transaction::follow_address(std::function<void(const std::string&)> moved) {
    address_moved_ = std::move(moved);
    address_ = connection_ ? connection_->database_address() : "";
}

void Transaction::note_address() {
    if (!address_moved_ || !connection_) return;
    std::string now = connection_->database_address();
    if (now == address_) return;
    address_ = std::move(now);
    address_moved_(address_);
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
        // One that can never be told is given up now that its steps are kept, and one that its asking found
        // stored elsewhere is told so: each throws what tells it.
        if (transaction_.unsettled_ &&
            (!transaction_.unsettled_->never_known.empty() || transaction_.unsettled_->learnt_by_its_asking))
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
