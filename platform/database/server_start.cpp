/*
 * Decides whether a desk may work on a database and whether it must write there first. The row
 * that `contents_question` returns becomes a `Contents`, with `versions_of` parsing the mark in
 * it, and `needs_preparing` either throws or answers from that snapshot without touching the
 * server. `mark` and `versions_of` are two halves of one text format and have to change together.
 */
#include "platform/database/server_start.h"

#include <regex>

namespace rt::server_start {

namespace {

/// The support's tables, as SQL's list of their names.
std::string support_table_list() {
    std::string list;
    // Names a and b give 'a', 'b'. Nothing is escaped, so a name must hold no single quote.
    for (const std::string_view table : server_support_tables)
        (list += list.empty() ? "'" : ", '").append(table) += '\'';
    return list;
}

}  // namespace

// The numbering column is exempt from the description test because `create_table` leaves it
// without a comment. Dropped columns keep their catalog rows, so they are skipped too. An index
// counts only where that column leads it.
const char* const unordered_tables =
    "select c.relname from pg_class c "
    "join pg_namespace n on n.oid = c.relnamespace where n.nspname = current_schema() and c.relkind = 'r' "
    "and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attnum > 0 "
    "and col_description(c.oid, a.attnum) is not null) "
    "and not exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attnum > 0 "
    "and not a.attisdropped and a.attname <> $1 and col_description(c.oid, a.attnum) is null) "
    "and not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid "
    "and a.attnum = i.indkey[0] where i.indrelid = c.oid and a.attname = $1) "
    "order by c.relname";

// `ServerDatabase::look` reads the six results by position, so their order is fixed.
// `current_schema()` can be null, which leaves `here` empty; `is distinct from` still gives true
// or false then, where `<>` would give null and drop the rows.
const std::string contents_question =
    "with here as (select oid from pg_namespace where nspname = current_schema()), "
    "support as (select c.oid from pg_class c join here on c.relnamespace = here.oid "
    "where c.relname = 'server_definitions' and c.relkind = 'r'), "
    "own as (select d.classid, d.objid, d.refobjid as schema from pg_depend d "
    "join pg_namespace n on n.oid = d.refobjid where d.refclassid = 'pg_namespace'::regclass "
    "and d.classid <> 'pg_extension'::regclass and n.nspname <> 'information_schema' and n.nspname !~ '^pg_' "
    "and not exists (select 1 from pg_depend e where e.classid = d.classid and e.objid = d.objid "
    "and e.deptype = 'e') "
    "union all select 'pg_namespace'::regclass::oid, n.oid, n.oid from pg_namespace n "
    "where n.nspname not in ('public', 'information_schema') and n.nspname !~ '^pg_' "
    "and n.oid is distinct from (select oid from here) and not exists (select 1 from pg_depend e "
    "where e.classid = 'pg_namespace'::regclass and e.objid = n.oid and e.deptype = 'e')), "
    "foreign_objects as (select pg_describe_object(classid, objid, 0) as name from own "
    "where not exists (select 1 from support) or schema is distinct from (select oid from here) "
    "order by 1 limit 5) "
    "select exists (select 1 from support), "
    "coalesce((select obj_description(oid, 'pg_class') from support), ''), "
    "exists (select 1 from pg_class c join here on c.relnamespace = here.oid "
    "where c.relkind in ('r', 'p', 'v', 'm', 'f') and c.relname not in (" +
    support_table_list() +
    ")), "
    "coalesce((select string_agg(name, ', ') from foreign_objects), ''), "
    "pg_is_in_recovery(), current_setting('transaction_read_only') = 'on'";

const char* const primary_needed = "各台电脑都要连接商店的主服务器，请检查本机的连接串。";

// A `schema` of 0 is left out: 3 and 0 give "shop support 3", 3 and 7 give "shop support 3 schema
// 7".
std::string mark(int support, int schema) {
    return "shop support " + std::to_string(support) + (schema ? " schema " + std::to_string(schema) : "");
}

std::pair<int, int> versions_of(const std::string& mark) {
    // Nine digits at most keep `std::stoi` within a 32-bit int; a longer number fails the match
    // and reads as no mark.
    static const std::regex written{R"(shop support (\d{1,9})(?: schema (\d{1,9}))?)"};
    std::smatch parts;
    if (!std::regex_match(mark, parts, written)) return {0, 0};
    return {std::stoi(parts[1].str()), parts[2].matched ? std::stoi(parts[2].str()) : 0};
}

std::string shown_version(int support, const ServerSchema* schema, int tables) {
    return std::to_string(support) + (schema ? "." + std::to_string(tables) : "");
}

bool needs_preparing(const Contents& found, const ServerSchema* schema) {
    // Whatever the shop lacks, nothing can be written there, not even what a start writes of itself.
    if (found.in_recovery) {
        throw DatabaseError(std::string{"连上的数据库服务器是备用服务器（它跟着主服务器恢复数据，只能读取），"
                                        "本程序不能在上面存盘。"} +
                            primary_needed);
    }
    // A standby's sessions are read-only as well, so this test comes second, or the standby's own
    // message would never be told.
    if (found.read_only) {
        throw DatabaseError(
            std::string{"连上的数据库服务器只许读取（它的会话都是只读的），本程序不能在上面存盘。"} +
            primary_needed);
    }
    // One newer part is enough to refuse: a mark of 3.8 stops a desk of 4.7, although its support
    // is older.
    if (found.support > server_support_version || (schema && found.schema > schema->version)) {
        throw DatabaseError("数据库已由较新版本（" + shown_version(found.support, schema, found.schema) +
                            "）的程序升级，本程序的版本是 " +
                            shown_version(server_support_version, schema, schema ? schema->version : 0) +
                            "，不能使用它。请先更新本程序。");
    }
    const bool makes_tables = schema && !found.holds_tables;
    // Foreign objects matter only while something is still to be created; a shop that has its
    // support and tables may stand beside other schemas.
    if ((!found.supported || makes_tables) && !found.foreign.empty())
        throw DatabaseError("数据库中已有不属于商店的内容，不能在其中建立商店：" + found.foreign);
    return !found.supported || found.support < server_support_version || makes_tables ||
           (schema && found.schema < schema->version);
}

}  // namespace rt::server_start
