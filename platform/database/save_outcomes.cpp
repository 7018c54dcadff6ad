#include "platform/database/save_outcomes.h"

#include <optional>
#include <utility>

#include "platform/database/long_waits.h"
#include "platform/database/server_address.h"

namespace rt {
namespace {

using Outcome = SaveLearnt::Outcome;

/// The save as the operator knows it, between brackets.
std::string named(const std::string& what) {
    return what.empty() ? "" : "「" + what + "」";
}

/// The words of a database that the desk reached, or could not, without the line break that a wait's begin
/// with.
std::string own_line(std::string_view words) {
    while (words.starts_with('\n')) words.remove_prefix(1);
    return std::string{words};
}

/// The parts of an address, none of them there for a text that is no address.
ServerAddress parts_of(const std::string& address) {
    return address_parts(address).value_or(ServerAddress{});
}

std::string name_in(const std::string& address) {
    return parts_of(address).dbname;
}

/// The server of an address, "host port", as a round remembers a silent one.
std::string server_of(const std::string& address) {
    const ServerAddress parts = parts_of(address);
    return parts.host + " " + parts.port;
}

/// The address of the same server with the database of today's `name` in place of the record's.
std::string renamed(const std::string& address, const std::string& name) {
    const std::optional<ServerAddress> parts = address_parts(address);
    if (!parts) return address;
    return written_address({.host = parts->host, .port = parts->port, .dbname = name});
}

/// What to look for once the outcome is not known.
constexpr const char* look = "\n\n请在店里查看这次存盘是否已经存上，再决定是否重新存盘。";

/// For the technician, on a line of its own at the end: where the save was sent, as libpq names it.
std::string technical(const std::string& address) {
    return address.empty() ? "" : "\n\n（供技术人员查看：它发往 " + address + "）";
}

SaveLearnt learnt(Outcome outcome, std::string words) {
    return {.outcome = outcome, .words = std::move(words)};
}

/// Told not stored for the first time, to save again.
SaveLearnt to_save_again(std::string words) {
    SaveLearnt told = learnt(Outcome::not_stored, std::move(words) + "请重新存盘。");
    told.tells_to_save_again = true;
    return told;
}

}  // namespace

std::string database_in_words(const std::string& address) {
    const ServerAddress parts = parts_of(address);
    if (parts.host.empty() || parts.dbname.empty()) return address;
    return server_in_words(parts.host, parts.port) + "上的数据库 " + parts.dbname;
}

std::string told_to_save_again_before(const std::string& when) {
    return "这个结果已在 " + when +
           " 告诉过操作员，请他重新存盘，那时也许已经重新存过。请不要照这里再存一次，先在店里查看它是否已经"
           "重新存上。";
}

TellingKept acknowledge_told(Connection& here, const SaveNote& sent, const std::string& asked_as,
                             const SaveLearnt& learnt) {
    TellingKept kept;
    const bool gone = learnt.outcome == Outcome::gone;
    const auto keep = [&](Connection& in) {
        try {
            in.told_not_stored(sent.ticket, asked_as, gone);
            return true;
        } catch (const DatabaseError& failed) {
            kept.failures += own_line(failed.what()) + "\n";
            return false;
        }
    };
    // An answer "not stored" that the desk's own database holds as a copy of another's is kept by that
    // other, which gave it; a verdict "gone", by the one that kept it.
    std::string address = learnt.answer_address;
    if (!learnt.answer_kept_by && address.empty() && !gone && !sent.instance.empty() &&
        sent.instance != here.database_instance())
        address = sent.address;
    bool kept_there = false;
    if (learnt.answer_kept_by) {
        kept_there = keep(*learnt.answer_kept_by);
    } else if (!address.empty()) {
        try {
            kept_there = keep(*here.reach(address));
        } catch (const DatabaseError& unreachable) {
            kept.failures += own_line(unreachable.what()) + "\n";
        }
    }
    const bool kept_here = keep(here);
    kept.where_answered = learnt.answer_kept_by || !address.empty() ? kept_there : kept_here;
    return kept;
}

/// The asking of one save, in a round.
class SaveAsking::Round {
public:
    Round(SaveAsking& round, const SaveNote& sent, const std::string& asked_as)
        : round_(round), here_(round.here_), sent_(sent), asked_as_(asked_as) {}

    SaveLearnt ask() {
        // Every wait of it names the save, from the first, connecting to another server included.
        const SaveInWait naming{named(sent_.what)};
        const ServerWait asking{"查问存盘" + named(sent_.what) + "的结果"};
        // A connection lost since its last request names the session before; made again, it may lead to
        // another host of the connection string, which the asking must know before it compares.
        try {
            here_.reconnect_within(std::chrono::seconds{0});
        } catch (const DatabaseError& failed) {
            return learnt(Outcome::not_yet, own_line(failed.what()));
        }
        // Reached at its very address and instance, the database that the save was sent to is this desk's
        // own; so is every save of a database that names itself by no instance.
        if (sent_.instance == here_.database_instance() && sent_.address == here_.database_address())
            return asked_where_sent(here_, nullptr);
        try {
            here_seen_ = here_.look_for_mark(sent_.ticket, asked_as_);
        } catch (const DatabaseError& failed) {
            return learnt(Outcome::not_yet, "这里的数据库读不出它的记号：\n" + own_line(failed.what()));
        }
        if (here_seen_.there) return learnt(Outcome::stored, "已经存上了。");
        if (!here_seen_.answered.empty()) {
            if (const std::optional<SaveLearnt> there = told_where_given()) return *there;
            return answered_here();
        }
        if (sent_.instance.empty() || sent_.address.empty()) {
            return cannot_be_asked(
                "是本机较早版本的程序记下的，没有记下它发往哪个数据库。这里的数据库里没有它的记号，"
                "而没有存上这件事只有存盘发往的那个数据库才能说，所以无法查明它是否存上。");
        }
        return asked_at_its_address();
    }

private:
    /// The database that the save was sent to answered "not stored" before, and the desk's own holds that
    /// answer: it is that database, or a copy of it made later.
    SaveLearnt answered_here() { return answer_kept(here_seen_, nullptr); }

    /// An answer "not stored" never told that the desk's own database holds as a copy of the one that gave
    /// it: a desk on that one, with another file of the save, may be asking too, and the lease is taken
    /// there, so that one of the two is told to save again. Nothing where that database cannot be reached as
    /// itself, or holds no such answer: the copy's answer is told, as the only one left.
    std::optional<SaveLearnt> told_where_given() {
        if (!here_seen_.told.empty() || here_seen_.gone || sent_.instance.empty() || sent_.address.empty() ||
            sent_.instance == here_.database_instance())
            return std::nullopt;
        std::string refused;
        const std::shared_ptr<Connection> given = reach({}, refused);
        if (!given || given->database_instance() != sent_.instance ||
            given->shop_identity() != here_.shop_identity())
            return std::nullopt;
        Connection::MarkSeen seen;
        try {
            seen = given->look_for_mark(sent_.ticket, asked_as_);
        } catch (const DatabaseError&) {
            return std::nullopt;
        }
        if (seen.there || seen.answered.empty()) return std::nullopt;
        return answer_kept(seen, given);
    }

    /// The answer that `seen` holds, "not stored" or the verdict that the save's database was gone; kept in
    /// the database of `there`, where that is not the desk's own.
    SaveLearnt answer_kept(const Connection::MarkSeen& seen, const std::shared_ptr<Connection>& there) const {
        const std::string answered_before = seen.answered_to_this ? "" : seen.answered;
        SaveLearnt told;
        if (seen.gone) {
            told = gone_told(gone_kept(), answered_before, seen.told, seen.shown_now);
        } else if (!answered_before.empty()) {
            told = told_to_another("没有存上。", answered_before, seen.told, seen.shown_now);
        } else if (!seen.told.empty()) {
            told = learnt(Outcome::not_stored, "没有存上。" + told_to_save_again_before(seen.told));
        } else {
            told = to_save_again("没有存上。");
        }
        return kept_by(std::move(told), there);
    }

    /// `learnt` of an answer that the database of `there` holds, where that is not the desk's own.
    static SaveLearnt kept_by(SaveLearnt learnt, const std::shared_ptr<Connection>& there) {
        if (there) {
            learnt.answer_address = there->database_address();
            learnt.answer_kept_by = there;
        }
        return learnt;
    }

    /// What became of the answer given to another record of the save at `answered`: told to its operator at
    /// `told`, or, where nobody is known to have read it yet, only given, and perhaps being shown now.
    static std::string told_before(const std::string& answered, const std::string& told, bool shown_now) {
        if (!told.empty()) {
            return "这个结果已在 " + told +
                   " 告诉过用这次存盘的另一份记录启动的程序（记录被复制过），那时也许已经重新存过。" +
                   dont_save_again;
        }
        return "这个结果已在 " + answered + " 答复过用这次存盘的另一份记录启动的程序（记录被复制过），" +
               (shown_now ? "那个程序还开着，也许正在告诉它的操作员，" : "那边也许还没有看到，") +
               "也许已经重新存过。" + dont_save_again;
    }
    /// The verdict "gone" told to this record's operator at `told`, who was to look in the shop and decide.
    static std::string told_to_this(const std::string& told) {
        return "这个结果已在 " + told + " 告诉过操作员，那时也许已经重新存过。" + dont_save_again;
    }
    static constexpr const char* dont_save_again = "请不要照这里再存一次，先在店里查看它是否已经重新存上。";

    /// Not stored, as answered before to another record of the save.
    static SaveLearnt told_to_another(const std::string& not_stored, const std::string& answered,
                                      const std::string& told, bool shown_now) {
        SaveLearnt learnt_before =
            learnt(Outcome::not_stored, not_stored + told_before(answered, told, shown_now));
        learnt_before.answered_before = answered;
        return learnt_before;
    }

    /// The verdict "gone" as a database kept it.
    std::string gone_kept() const {
        return sent_to() + "，查问时那个数据库已经不在了，本机现在用的" +
               database_in_words(here_.database_address()) + " 里也没有这次存盘。";
    }

    /// The save's database gone, as `gone` says, and the verdict kept in the shop: given to another record of
    /// the save at `answered_before`, or to this one, told to its operator at `told`. Only this record,
    /// never told yet, is told to look and decide.
    SaveLearnt gone_told(const std::string& gone, const std::string& answered_before, const std::string& told,
                         bool shown_now) const {
        SaveLearnt verdict = learnt(
            Outcome::gone, gone +
                               (!answered_before.empty() ? told_before(answered_before, told, shown_now)
                                : !told.empty()          ? told_to_this(told)
                                                         : std::string{look}) +
                               technical(sent_.address));
        verdict.answered_before = answered_before;
        verdict.tells_to_save_again = answered_before.empty() && told.empty();
        return verdict;
    }

    /// Where the save was sent, in the operator's words.
    std::string sent_to() const { return "是发往" + database_in_words(sent_.address) + " 的"; }

    /// A connection to the server of the save's address, to its database of `name` or of the address's
    /// own; none where it cannot be made, and `failure` says why. A server that took no connection is tried
    /// once in the round.
    std::unique_ptr<Connection> reach(const std::string& name, std::string& failure) {
        const std::string server = server_of(sent_.address);
        if (const auto silent = round_.silent_.find(server); silent != round_.silent_.end()) {
            failure = silent->second;
            return nullptr;
        }
        if (Clock::now() >= round_.reach_until_) {
            failure = "本机这一次查问别的数据库服务器的时间已经用完，下一次再向它查问。";
            return nullptr;
        }
        try {
            return here_.reach(sent_.address, name);
        } catch (const ServerNotAnswering& silent) {
            failure = own_line(silent.what());
            round_.silent_.emplace(server, failure);
        } catch (const DatabaseError& refused) {
            failure = own_line(refused.what());
        }
        return nullptr;
    }

    /// The server at the save's address: its database, or where that is no more, the one of the desk's
    /// name on that server.
    SaveLearnt asked_at_its_address() {
        std::string failure;
        std::shared_ptr<Connection> there = reach({}, failure);
        std::unique_ptr<Connection> on_its_server;
        if (!there && !round_.silent_.contains(server_of(sent_.address))) {
            std::string ignored;
            // The server at that address is told by the first refusal.
            on_its_server = reach(name_in(here_.database_address()), ignored);
        }
        Connection* const server = there ? there.get() : on_its_server.get();
        if (!server) return cannot_be_asked(sent_to() + "，本机连不上那个数据库，无法向它查问：\n" + failure);
        std::optional<std::string> today;
        try {
            today = server->name_on_this_server(sent_.instance);
        } catch (const DatabaseError& failed) {
            return cannot_be_asked(sent_to() + "，那台数据库服务器没能回答：\n" + own_line(failed.what()));
        }
        const bool shops_own_there = there && there->shop_identity() == here_.shop_identity();
        if (!today) {
            // Another server at its address: the shop's own there has taken its place, as a restore onto a
            // new server or an upgrade in place leaves it.
            if (shops_own_there) return replaced(there);
            return cannot_be_asked(sent_to() + "，那个地址上现在是另一台数据库服务器" +
                                   (failure.empty() ? "，上面没有它发往的那个数据库" : "：\n" + failure) +
                                   "\n无法向它查问。");
        }
        if (today->empty()) {
            if (shops_own_there) {
                return replaced(
                    there, "那个数据库已经不在了，它的名字下现在是本店的另一个数据库（比如从备份恢复的）");
            }
            return lacking(nullptr, {}, "那个数据库已经从服务器上删除了");
        }
        std::shared_ptr<Connection> asked;
        if (there && there->database_instance() == sent_.instance) {
            asked = std::move(there);
        } else {
            std::string refused;
            asked = reach(*today, refused);
            if (!asked) {
                const std::string now_called =
                    *today == name_in(sent_.address) ? "" : "那个数据库现在叫 " + *today + "，";
                return cannot_be_asked(sent_to() + "，" + now_called + "本机连不上它，无法向它查问：\n" +
                                       refused + technical_of(renamed(sent_.address, *today)));
            }
        }
        if (asked->database_instance() != sent_.instance || asked->shop_identity() != here_.shop_identity()) {
            return lacking(nullptr, {}, "那个数据库已经不在了：服务器上它原来的编号现在是另一个数据库的");
        }
        return asked_where_sent(*asked, asked);
    }

    static std::string technical_of(const std::string& address) {
        return "\n\n（供技术人员查看：那个数据库现在是 " + address + "）";
    }

    /// Asks the database that the save was sent to: the desk's own connection, or the one that the round
    /// `reached` there, which holds the lease of telling its answer.
    SaveLearnt asked_where_sent(Connection& sent_to, const std::shared_ptr<Connection>& reached) {
        const bool is_here = !reached;
        Connection::SaveAnswer answer;
        try {
            answer = sent_to.ask_after(sent_.ticket, asked_as_);
        } catch (const UnknownOutcome& still_unknown) {
            const std::string why = own_line(still_unknown.what());
            if (is_here) return learnt(Outcome::not_yet, why);
            return cannot_be_asked(this->sent_to() + "，那个数据库现在还不能回答是否存上：\n" + why);
        } catch (const DatabaseError& cannot_tell) {
            // No later asking tells more.
            return learnt(Outcome::unknowable,
                          "的结果无法向" + (is_here ? std::string{"数据库服务器"} : "它发往的数据库") +
                              "查明，本机不再等它：\n" + own_line(cannot_tell.what()) + look +
                              (is_here ? "" : technical(sent_.address)));
        }
        if (answer.stored) {
            if (is_here) return learnt(Outcome::stored, "已经存上了。");
            return stored_there(sent_to);
        }
        const std::string asked_at =
            is_here ? "" : "（已向它发往的" + database_in_words(sent_.address) + " 查明）";
        // A record of the save was told that its database was gone: so it is told again, never "not stored",
        // however this database came to answer for it.
        if (answer.gone)
            return kept_by(gone_told(gone_kept(), answer.answered_before, answer.told, answer.shown_now),
                           reached);
        if (!answer.answered_before.empty())
            return kept_by(told_to_another("没有存上" + asked_at + "。", answer.answered_before, answer.told,
                                           answer.shown_now),
                           reached);
        if (!answer.told.empty())
            return kept_by(learnt(Outcome::not_stored,
                                  "没有存上" + asked_at + "。" + told_to_save_again_before(answer.told)),
                           reached);
        return kept_by(to_save_again("没有存上" + asked_at + "。"), reached);
    }

    /// Stored in the database that the save was sent to, which is not the desk's own, and lacks its mark:
    /// the two have parted, and the operator is told where to look. Where the desk's own deleted marks after
    /// the save, it may hold the save all the same, and is named as one that may lack it.
    SaveLearnt stored_there(Connection& sent_to) {
        const std::string here = "本机现在用的" + database_in_words(here_.database_address());
        const std::string lacks =
            here_seen_.after_marks_gone
                ? here +
                      " 里没有这次存盘：两个数据库已经不一样了（比如备用服务器在主服务器还在运行时启用了，"
                      "或者换上了存盘之前的备份或副本）。"
                : here +
                      " 是另一个数据库，里面没有找到这次存盘的记号；可是它删去过较早的存盘记号（记号只保留 "
                      "90 "
                      "天，服务器的时钟调快过也会删去），所以无法知道里面是否也有这次存盘（比如它是存盘之前"
                      "的备份或副本）。";
        SaveLearnt told = learnt(Outcome::stored,
                                 "已经存上了，存在它发往的" + database_in_words(sent_to.database_address()) +
                                     " 里。但" + lacks +
                                     "\n\n请在本机现在用的数据库里查看这次存盘的内容，缺少的请重新录入，并告"
                                     "诉管理数据库服务器的人。" +
                                     technical(sent_.address));
        told.stored_elsewhere = true;
        return told;
    }

    /// Another database of the shop's stands where the one that the save was sent to stood: what it holds
    /// is all that is left of that one.
    SaveLearnt replaced(
        const std::shared_ptr<Connection>& there,
        const std::string& what_happened =
            "那个地址上的数据库已经换过了（从备份恢复到了另一台服务器上，或者服务器升级过）") {
        Connection::MarkSeen seen;
        try {
            seen = there->look_for_mark(sent_.ticket, asked_as_);
        } catch (const DatabaseError& failed) {
            return cannot_be_asked(sent_to() + "，" + what_happened + "，那里的数据库读不出它的记号：\n" +
                                   own_line(failed.what()));
        }
        if (seen.there) {
            if (there->database_instance() == here_.database_instance())
                return learnt(Outcome::stored, "已经存上了。");
            return stored_there(*there);
        }
        // Where it is the desk's own database, at another address, the lease that its reading took is
        // held by the connection there all the same.
        if (!seen.answered.empty()) return answer_kept(seen, there);
        return lacking(there.get(), seen, what_happened);
    }

    /// The database that the save was sent to is gone; `there`, where given, stands in its place and was
    /// looked in, as was the desk's own. Each lacks the save only where it deleted marks only before it.
    SaveLearnt lacking(Connection* there, const Connection::MarkSeen& there_seen,
                       const std::string& what_happened) {
        const bool there_is_here = there && there->database_instance() == here_.database_instance();
        const std::string here_words = "本机现在用的" + database_in_words(here_.database_address()) + " 里";
        const bool known = here_seen_.after_marks_gone && (!there || there_seen.after_marks_gone);
        // Where marks were deleted after the save, a database without its mark may have stored it all the
        // same: only the mark is said to be missing.
        const std::string missing = known ? "没有这次存盘" : "没有找到这次存盘的记号";
        std::string lacks;
        if (there_is_here) {
            lacks = "，本机现在用的就是它，里面" + missing;
        } else if (!there) {
            lacks = "，" + here_words + "也" + missing;
        } else {
            lacks = "，那里的数据库里" + missing + "，" + here_words + "也没有";
        }
        if (!known) {
            return learnt(
                Outcome::unknowable,
                sent_to() + "，" + what_happened + lacks +
                    "；可是数据库删去过较早的存盘记号（记号只保留 90 天，服务器的时钟调快过也会删去），"
                    "所以无法知道它是否存上。" +
                    look + technical(sent_.address));
        }
        // Kept in the desk's own database as an answer "not stored" is, so that any other record of the save
        // hears that it was told.
        const std::string gone = sent_to() + "，" + what_happened + lacks + "。";
        Connection::SaveAnswer kept;
        try {
            kept = here_.keep_gone(sent_.ticket, asked_as_);
        } catch (const DatabaseError& failed) {
            return cannot_be_asked(gone + "可是" + here_words + "记不下这个结果：\n" +
                                   own_line(failed.what()));
        }
        if (kept.stored) return learnt(Outcome::stored, "已经存上了。");
        return gone_told(gone, kept.answered_before, kept.told, kept.shown_now);
    }

    SaveLearnt cannot_be_asked(const std::string& why) const {
        return learnt(Outcome::cannot_be_asked, why + look + technical(sent_.address));
    }

    SaveAsking& round_;
    Connection& here_;
    const SaveNote& sent_;
    const std::string& asked_as_;
    Connection::MarkSeen here_seen_;
};

SaveAsking::SaveAsking(Connection& here, Clock::time_point reach_until)
    : here_(here), reach_until_(reach_until) {}

SaveLearnt SaveAsking::ask(const SaveNote& sent, const std::string& asked_as) {
    return Round{*this, sent, asked_as}.ask();
}

EarlierSaveTold told_of_damaged(const DamagedRecord& damaged, bool of_an_earlier_version) {
    const std::string kept = damaged.kept_at.empty() ? "它仍在 " + damaged.file.string() + "，没能改名（" +
                                                           damaged.failure + "），下次启动时还会提到它。"
                                                     : "本机已把它改名留下，以后不再提到它。\n（" +
                                                           damaged.kept_at.string() + "）";
    // Not even a file: it holds no save to look for.
    if (!damaged.not_a_file.empty()) {
        return {EarlierSaveTold::Kind::unknown,
                "本机记下存盘的文件夹里的 " + damaged.file.filename().string() + " 是一个" +
                    damaged.not_a_file + "，不是存盘的记录，里面没有要查问的存盘：" + kept,
                {},
                {}};
    }
    const std::string save = (damaged.when.empty() ? "本机上次运行时" : " " + damaged.when + " 前后") +
                             "的存盘" + named(damaged.what);
    const std::string record = of_an_earlier_version
                                   ? "本机较早版本的程序记下的一次存盘" +
                                         (damaged.sent_to.empty() ? "" : "（发往 " + damaged.sent_to + "）") +
                                         "无法再向数据库服务器查问它是否存上："
                                   : "本机记下的一次存盘已经损坏，无法向数据库服务器查问它是否存上：";
    return {EarlierSaveTold::Kind::unknown,
            record + kept + "\n\n请在店里查看" + save + "是否已经存上，再决定是否重新存盘。",
            {},
            {}};
}

}  // namespace rt
