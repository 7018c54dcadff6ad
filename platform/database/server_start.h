#pragma once

// What a desk asks of a server's database before it works on it, and the mark that it leaves there.

#include <string>
#include <utility>

#include "platform/database/server_database.h"

namespace rt::server_start {

/// The names of the shop's own tables, each column of which holds its description in the dialect, that lack
/// the column that numbers their rows ($1) or an index of it.
extern const char* const unordered_tables;

/// What a desk asks of a database before it works on it, in one statement: whether it holds the support,
/// the support's mark, whether it holds tables besides the support's, the server's names of what it holds
/// of its own outside the shop, a few of them, and whether the server is in recovery and the session
/// read-only. Of its own is what stands in a schema that is not the server's own, and an empty schema,
/// except what an extension brought; outside the shop is all of it in a database without the support, and
/// what stands outside the shop's schema in one with it.
extern const std::string contents_question;

/// What the desk tells after words that say that the server takes no writes.
extern const char* const primary_needed;

/// What `contents_question` finds.
struct Contents {
    bool supported = false;
    /// The versions that the mark names; 0 where it names none.
    int support = 0;
    int schema = 0;
    bool holds_tables = false;
    std::string foreign;
    /// A standby, which replays its primary's transactions and writes none of its own.
    bool in_recovery = false;
    /// Its sessions' transactions are read-only (`default_transaction_read_only`, a standby's too).
    bool read_only = false;
};

/// The support's mark: its version, and that of the program's tables where a program gave them.
std::string mark(int support, int schema);

/// Reads a mark that `mark` wrote; one that it did not write, or none, is older than every desk.
std::pair<int, int> versions_of(const std::string& mark);

/// A version as the operator is told it: the support's, and the program's tables' after a point.
std::string shown_version(int support, const ServerSchema* schema, int tables);

/// Whether a desk of `schema` has something to write on a database that holds `found`. Throws, in Chinese,
/// where it may not work on the database: its server is a standby or read-only, a newer desk's mark stands
/// there, or another program's objects.
bool needs_preparing(const Contents& found, const ServerSchema* schema);

}  // namespace rt::server_start
