#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "host_interface/database/connection.h"
#include "host_interface/database/transaction.h"
#include "platform/database/kept_saves.h"

// The one asking after a save whose commit was sent and whose outcome this desk does not know: a save whose
// answer was lost in this desk, or one that a desk before it left a record of (kept_saves.h). A desk's start
// and a running desk ask by the same rule, here, and only the words around the outcome differ.
//
// Stored is proved by the save's mark wherever it is found: the mark is written in the save's own
// transaction, so any database of the shop's that holds it holds the save, be it a copy, the shop moved,
// restored or renamed. So every save is first looked for in the desk's own database, reading only.
//
// Not stored is told by the database that the save was sent to alone, asked where it is now: reached at the
// very address and instance that the save was sent to, that is the desk's own connection; otherwise the desk
// connects there itself (the address's host, port and database; on that server, the database of the
// instance's oid under its name of today), with its own user, password file, certificates and settings.
// That database must prove to be the one that the save was sent to, with the shop's identity; the asking
// there (server_marks.cpp) ends a session that still holds the save, takes the mark's lock, and tells not
// stored only on a primary that deleted marks only before the save. An answer "not stored" that database
// gave before, kept under the mark, is honoured wherever the mark's absence is read, a copy or a restore
// made later included: it names the asking that it was given to, so that the same record asked again, whose
// telling never ended, hears it as its own, and any other record of the save learns that it was answered.
// Since every file of a record holds its name, the database that holds the answer decides under the mark's
// lock which one asking tells it at a time: the one whose session holds its lease (`Connection::SaveAnswer`),
// which the desk keeps connected there until the telling is kept.
//
// A database is said to lack a save only once its mark was looked for there and that database deleted marks
// only before the save; otherwise the save is stored, or its outcome cannot be known.

namespace rt {

/// What the asking learnt of a save.
struct SaveLearnt {
    enum class Outcome {
        /// Its mark was found: in the desk's own database, or in the one that it was sent to.
        stored,
        /// The database that it was sent to proved that it was not stored, now or before.
        not_stored,
        /// The database that it was sent to is the desk's own, and cannot answer yet: asked again before
        /// anything is stored.
        not_yet,
        /// The database that it was sent to is another, and cannot answer now; the operator may end the
        /// asking once told what to look for.
        cannot_be_asked,
        /// No database can ever tell.
        unknowable,
        /// The database that it was sent to is no more, and no database of the shop that could be looked in
        /// holds it.
        gone,
    };
    Outcome outcome = Outcome::not_yet;
    /// What the operator is told after the save's name, such as "已经存上了。".
    std::string words;
    /// Stored where it was sent, which is not the database that the desk works on, and lacks it or may lack
    /// it.
    bool stored_elsewhere = false;
    /// For a save not stored that was answered so before to another asking: when, by the server's clock.
    std::string answered_before;
    /// The words tell the operator to save it again (not stored, or gone): once they have been read, that
    /// is kept where every record of the save reads it (`acknowledge_told`).
    bool tells_to_save_again = false;
    /// Where the answer is kept, where that is not the desk's own database: as `Connection::reach` takes it,
    /// and the connection there that read it, which holds the lease of telling it until the telling is kept
    /// there (`acknowledge_told`).
    std::string answer_address;
    std::shared_ptr<Connection> answer_kept_by;
};

/// One round of asking, on the desk's connection `here`: a start's, over all its records, or a running
/// desk's, over its one unsettled save. A server that took no connection is tried once in a round, and the
/// round reaches other servers until `reach_until` at the latest.
class SaveAsking {
public:
    using Clock = std::chrono::steady_clock;
    explicit SaveAsking(Connection& here, Clock::time_point reach_until = Clock::time_point::max());

    /// Asks after the save that `sent` names, as the asking `asked_as`. Never throws for a database that
    /// cannot answer: that is an outcome.
    SaveLearnt ask(const SaveNote& sent, const std::string& asked_as);

private:
    class Round;
    Connection& here_;
    Clock::time_point reach_until_;
    /// The servers of this round that took no connection, by "host port", with what they said.
    std::map<std::string, std::string> silent_;
};

/// Whether a telling was kept where the answer is, and, a line each, what could not keep it.
struct TellingKept {
    bool where_answered = false;
    std::string failures;
};

/// The operator has read the words of `learnt`, which told that the save `sent` was not stored, to save it
/// again, or that its database was gone: kept, for the asking `asked_as`, as that verdict, in the database
/// that holds the answer and in the desk's own (`Connection::told_not_stored`), so that no later asking of
/// the save tells so again. A record of the save ends only once it was kept where the answer is.
TellingKept acknowledge_told(Connection& here, const SaveNote& sent, const std::string& asked_as,
                             const SaveLearnt& learnt);

/// The words for a save whose operator was told, at `when`, that it was not stored, to save it again.
std::string told_to_save_again_before(const std::string& when);

/// The database that an address ("host=… port=… dbname=…") names, in the operator's words.
std::string database_in_words(const std::string& address);

/// What the operator is told of a file that could not be read as a record, or of a record of a desk before
/// the shop's identity (`of_an_earlier_version`), which can be asked after no more; of one that is no plain
/// file, that it holds no save.
EarlierSaveTold told_of_damaged(const DamagedRecord& damaged, bool of_an_earlier_version);

}  // namespace rt
