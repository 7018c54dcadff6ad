#pragma once

struct sqlite3;

namespace rt::sql {

/// Adds the collations and functions that translated statements use:
///
///     server_convert(value, from kind, to kind, places)
///     server_arithmetic(a, b, operator, kind)
///     server_sum(decimal)
///     server_like(text, pattern)
///     server_add_seconds(datetime, seconds)
///     server_add_months(datetime, months)
///     server_replace(text, find, with)
///     pinyin_initials(text)
///     server_now()
void add_server_functions(sqlite3* database);

}  // namespace rt::sql
