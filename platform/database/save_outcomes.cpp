#include "platform/database/save_outcomes.h"

#include <utility>

#include "platform/database/long_waits.h"

namespace rt {
namespace {

using Kind = EarlierSaveTold::Kind;

/// The save as the operator knows it, between brackets.
std::string named(const std::string& what) {
    return what.empty() ? "" : "「" + what + "」";
}

/// A save of a desk before this one, with the one time that the operator is told of it.
std::string earlier_save(const SaveNote& note) {
    return "本机上次运行时（" + (note.when.empty() ? std::string{"时间不明"} : note.when) + "）的存盘" +
           named(note.what);
}

/// The one request to look, after the save and its time have been named.
constexpr const char* look = "\n\n请在店里查看这次存盘是否已经存上，再决定是否重新存盘。";

/// Where a record put aside lies, `kept_at`, or why it still lies at `file`, which the next start tells
/// again.
std::string where_kept(const std::string& it, const std::filesystem::path& file,
                       const std::filesystem::path& kept_at, const std::string& failure) {
    return kept_at.empty()
               ? it + "仍在 " + file.string() + "，没能改名（" + failure + "），下次启动时还会提到它。"
               : it + "已改名留在 " + kept_at.string() + "，以后不再提到它。";
}

std::string put_aside(KeptSave& record) {
    std::string failure;
    const std::filesystem::path kept = record.put_aside(failure);
    return where_kept("它的记录", record.file(), kept, failure);
}

/// The words of a database that the desk reached, or could not, without the line break that a wait's begin
/// with.
std::string own_line(std::string_view words) {
    while (words.starts_with('\n')) words.remove_prefix(1);
    return std::string{words};
}

/// The value of `key` in a database's address ("host=… port=… dbname=…"): dbname is its last part.
std::string name_in(const std::string& address) {
    const std::size_t at = address.rfind(" dbname=");
    return at == std::string::npos ? "" : address.substr(at + 8);
}

/// The address of the same server with the database of today's `name` in place of the record's.
std::string renamed(const std::string& address, const std::string& name) {
    const std::size_t at = address.rfind(" dbname=");
    return at == std::string::npos ? address : address.substr(0, at + 8) + name;
}

class Asking {
public:
    Asking(Connection& here, std::unique_ptr<KeptSave> record)
        : here_(here), record_(std::move(record)), note_(record_->note()), save_(earlier_save(note_)) {}

    RecordAsked ask() {
        // Reached at its very address, the database that the save was sent to is this desk's own; so is every
        // record of a database that names itself by no instance.
        if (note_.instance == here_.database_instance() && note_.address == here_.database_address())
            return asked_where_sent(here_, true);
        try {
            if (here_.holds_mark(note_.ticket)) return stored();
        } catch (const DatabaseError& failed) {
            return told(Kind::unknown, save_ + "：这里的数据库读不出它的记号，下次启动时再查问：\n" +
                                           own_line(failed.what()));
        }
        if (note_.instance.empty() || note_.address.empty()) {
            return cannot_be_asked(
                "是本机较早版本的程序记下的，没有记下它发往哪个数据库。这里的数据库里没有它的记号，"
                "而只有它发往的那个数据库能说它没有存上，所以无法查明它是否存上。");
        }
        return asked_at_its_address();
    }

private:
    /// The server at the record's address: its database, or where that is no more, the one of the desk's
    /// name on that server.
    RecordAsked asked_at_its_address() {
        const std::string sent_to = "是发往 " + note_.address + " 的";
        std::unique_ptr<Connection> there;
        std::string failure;
        try {
            there = here_.reach(note_.address);
        } catch (const DatabaseError& refused) {
            failure = own_line(refused.what());
        }
        std::unique_ptr<Connection> on_its_server;
        if (!there) {
            try {
                on_its_server = here_.reach(note_.address, name_in(here_.database_address()));
            } catch (const DatabaseError&) {
                // The server at that address is told by the first refusal.
            }
        }
        Connection* const server = there ? there.get() : on_its_server.get();
        if (!server) return cannot_be_asked(sent_to + "，本机连不上那个数据库，无法向它查问：\n" + failure);
        const std::optional<std::string> today = server->name_on_this_server(note_.instance);
        if (!today) {
            // Another server at its address: the shop's own there has taken its place, as a restore onto a
            // new server or an upgrade in place leaves it.
            if (there && there->shop_identity() == here_.shop_identity()) return replaced_at_address(*there);
            return cannot_be_asked(sent_to + "，那个地址上现在是另一台数据库服务器" +
                                   (failure.empty() ? "，上面没有它发往的那个数据库" : "：\n" + failure) +
                                   "\n无法向它查问。");
        }
        if (today->empty()) {
            if (there && there->shop_identity() == here_.shop_identity()) {
                return gone(sent_to +
                            "，那个数据库已经不在了，它的名字下现在是本店的另一个数据库（比如从备份"
                            "恢复的），里面没有这次存盘，这里的数据库里也没有。");
            }
            return gone(sent_to + "，那个数据库已经从服务器上删除了，这里的数据库里也没有这次存盘。");
        }
        std::unique_ptr<Connection> asked;
        if (there && there->database_instance() == note_.instance) {
            asked = std::move(there);
        } else {
            try {
                asked = here_.reach(note_.address, *today);
            } catch (const DatabaseError& refused) {
                const std::string now_called =
                    *today == name_in(note_.address)
                        ? ""
                        : "那个数据库现在叫 " + renamed(note_.address, *today) + "，";
                return cannot_be_asked(sent_to + "，" + now_called + "本机连不上它，无法向它查问：\n" +
                                       own_line(refused.what()));
            }
        }
        if (asked->database_instance() != note_.instance || asked->shop_identity() != here_.shop_identity()) {
            return gone(sent_to + "，那个数据库已经不在了：服务器上它原来的编号现在是另一个数据库（" +
                        asked->database_address() + "）的，这里的数据库里也没有这次存盘。");
        }
        return asked_where_sent(*asked, false);
    }

    /// Asks the database that the save was sent to; `is_here` where that is the desk's own connection.
    RecordAsked asked_where_sent(Connection& sent_to, bool is_here) {
        const std::string asked_at =
            is_here ? "" : "（已向它发往的数据库 " + sent_to.database_address() + " 查明）";
        Connection::SaveAnswer answer;
        try {
            const SaveInWait naming{named(note_.what)};
            answer = sent_to.ask_after(note_.ticket);
        } catch (const UnknownOutcome& still_unknown) {
            const std::string why = own_line(still_unknown.what());
            if (!is_here) {
                return cannot_be_asked("是发往 " + sent_to.database_address() +
                                       " 的，那个数据库现在还不能回答是否存上：\n" + why);
            }
            RecordAsked kept =
                told(Kind::unknown, save_ +
                                        "的结果还在向数据库服务器查问。查明之前本机不能存盘："
                                        "每一次存盘都先向服务器查问，查明后告诉您是否已经存上。\n\n" +
                                        why);
            kept.unsettled = std::move(record_);
            return kept;
        } catch (const DatabaseError& cannot_tell) {
            // No later asking tells more.
            record_->remove();
            return told(Kind::unknown, save_ + "的结果无法向数据库服务器查明" + asked_at + "：" +
                                           own_line(cannot_tell.what()) + look);
        }
        record_->remove();
        if (answer.stored) return told(Kind::stored, save_ + "已经存上了。");
        if (!answer.answered_before.empty()) {
            return told(Kind::not_stored,
                        save_ + "没有存上" + asked_at + "。这个结果已在 " + answer.answered_before +
                            " 告诉过用这次存盘的另一份记录启动的程序（记录被复制过），那时也许已经重新存过。"
                            "请不要照这里再存一次，先在店里查看它是否已经重新存上。");
        }
        return told(Kind::not_stored, save_ + "没有存上" + asked_at + "。请重新存盘。");
    }

    /// Another server of the shop's stands at the record's very address: what it holds is all that is left
    /// of the save.
    RecordAsked replaced_at_address(Connection& there) {
        bool found = false;
        try {
            found = there.holds_mark(note_.ticket);
        } catch (const DatabaseError& failed) {
            return cannot_be_asked("是发往 " + note_.address + " 的，那里的数据库读不出它的记号：\n" +
                                   own_line(failed.what()));
        }
        if (found) return stored();
        return gone("是发往 " + note_.address +
                    " 的，那个地址上的数据库已经换过了（从备份恢复到了另一台服务器上，或者服务器升级过），"
                    "现在的数据库里没有这次存盘，这里的数据库里也没有。");
    }

    RecordAsked stored() {
        record_->remove();
        return told(Kind::stored, save_ + "已经存上了。");
    }

    /// The database that the save was sent to is no more, and holds nothing that this one lacks.
    RecordAsked gone(const std::string& why) {
        return told(Kind::not_stored, save_ + why + put_aside(*record_) + look);
    }

    /// Told with what to look for; the operator may end the asking, and otherwise the next start asks again.
    RecordAsked cannot_be_asked(const std::string& why) {
        RecordAsked asked = told(Kind::unknown, save_ + why + look);
        asked.told.end_asking = [record = std::shared_ptr<KeptSave>{std::move(record_)}] {
            return put_aside(*record);
        };
        return asked;
    }

    static RecordAsked told(Kind kind, std::string words) { return {{kind, std::move(words), {}}, nullptr}; }

    Connection& here_;
    std::unique_ptr<KeptSave> record_;
    const SaveNote note_;
    const std::string save_;
};

}  // namespace

RecordAsked ask_after_record(Connection& here, std::unique_ptr<KeptSave> record) {
    return Asking{here, std::move(record)}.ask();
}

EarlierSaveTold told_of_damaged(const DamagedRecord& damaged, bool of_an_earlier_version) {
    const std::string kept = where_kept("它", damaged.file, damaged.kept_at, damaged.failure);
    const std::string save = (damaged.when.empty() ? "本机上次运行时" : " " + damaged.when + " 前后") +
                             "的存盘" + named(damaged.what);
    const std::string record = of_an_earlier_version
                                   ? "本机较早版本的程序记下的一次存盘" +
                                         (damaged.sent_to.empty() ? "" : "（发往 " + damaged.sent_to + "）") +
                                         "无法再向数据库服务器查问它是否存上："
                                   : "本机记下的一次存盘已经损坏，无法向数据库服务器查问它是否存上：";
    return {
        Kind::unknown, record + kept + "\n\n请在店里查看" + save + "是否已经存上，再决定是否重新存盘。", {}};
}

}  // namespace rt
