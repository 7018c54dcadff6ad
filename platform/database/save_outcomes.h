#pragma once

#include <memory>

#include "host_interface/database/connection.h"
#include "host_interface/database/transaction.h"
#include "platform/database/kept_saves.h"

// Who may tell what became of a save that a desk before this one left unsettled, with its record on this
// machine (kept_saves.h), and in which words.
//
// Stored is proved by the save's mark wherever it is found: the mark is written in the save's own
// transaction, so any database of the shop's that holds it holds the save, be it a copy, the shop moved,
// restored or renamed. So every record of the shop's is first looked for in the desk's own database.
//
// Not stored is told by the database that the save was sent to alone, asked where it is now: the desk
// connects there itself (the record's host, port and database; on that server, the database of the record's
// oid under its name of today), with its own user, password file, certificates and settings. That database
// must prove to be the one that the record names, with the shop's identity; the asking there
// (server_marks.cpp) ends a session that still holds the save, takes the mark's lock, and tells not stored
// only on a primary that deleted marks only before the save. No other database may say it: a copy of any kind
// (a `pg_basebackup` has the same instance, but another address), nor a record without an instance, as the
// version before wrote them.
//
// A record that the database it was sent to cannot answer (its server off or moved, the database refused to
// the desk), and whose mark the desk's own database lacks, is told with where it was sent, why that cannot be
// asked and what to look for; the operator then may end its asking. Where that database is proved gone (no
// database of its oid on its server any more, the oid now another's, another server of the shop at its very
// address), the record ends by itself: stored where the mark is found there or here, and otherwise told as
// missing there and put aside.

namespace rt {

/// A record asked after.
struct RecordAsked {
    EarlierSaveTold told;
    /// A record of the desk's own database whose outcome cannot be asked yet: the desk keeps it as an
    /// unsettled save, asked again before anything is stored.
    std::unique_ptr<KeptSave> unsettled;
};

/// Asks after the save of a record taken up at the start of a desk on `here`, where the rule above allows,
/// and removes or puts aside the record once it has ended. Never throws for a database that cannot answer.
RecordAsked ask_after_record(Connection& here, std::unique_ptr<KeptSave> record);

/// What the operator is told of a file that could not be read as a record, or of a record of a desk before
/// the shop's identity (`of_an_earlier_version`), which can be asked after no more.
EarlierSaveTold told_of_damaged(const DamagedRecord& damaged, bool of_an_earlier_version);

}  // namespace rt
