/*
 * Registers on a SQLite connection the scalar functions, the aggregate and the collations by which
 * a local database computes, sorts and compares. Each scalar call runs from SQLite through
 * `scalar`, which hands the arguments to a plain function returning a `Value` and passes that back
 * as the result; `guarded` turns an exception into an SQL error. The aggregate keeps its running
 * total in memory that SQLite holds for each group. Registration belongs to one connection, so
 * `add_server_functions` must run on a connection before its statements use these names.
 */
#include "platform/database/server_functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "host_interface/database/connection.h"
#include "host_interface/values/encoding.h"
#include "platform/database/like.h"
#include "platform/database/pinyin.h"
#include "platform/database/storage.h"
#include "platform/values/clock.h"

namespace rt::sql {
namespace {

std::string_view view(int size, const void* bytes) {
    return {static_cast<const char*>(bytes), static_cast<std::size_t>(size)};
}

// An unordered result is neither below nor above 0, and so counts as equal.
int sign(std::partial_ordering order) {
    return order < 0 ? -1 : order > 0;
}

// Compares without regard to letter case or trailing spaces. An index built under this collation
// stores its entries in this order, so a change here needs such indexes rebuilt.
int compare_texts(void*, int size_a, const void* a, int size_b, const void* b) {
    const auto unpadded = [](std::string_view text) {
        // For a text that is empty or all spaces the search gives `npos`, and `npos` + 1 wraps to
        // 0: both become the empty text and compare equal.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    return sign(encoding::gbk_order(unpadded(view(size_a, a)), unpadded(view(size_b, b)),
                                    encoding::LetterCase::ignored));
}

// Orders by number, not by spelling, so "9" comes before "10". Texts that do not parse come after
// the numbers, in byte order among themselves.
int compare_decimals(void*, int size_a, const void* a, int size_b, const void* b) {
    const auto first = Decimal::parse(view(size_a, a)), second = Decimal::parse(view(size_b, b));
    if (first && second) return sign(*first <=> *second);
    // An index needs a total order even over what another program may have stored.
    return first ? -1 : second ? 1 : sign(view(size_a, a) <=> view(size_b, b));
}

Value argument(sqlite3_value* stored, ValueType kind) {
    return read_value(stored, {kind});
}

ValueType kind_in(sqlite3_value* stored) {
    return static_cast<ValueType>(sqlite3_value_int(stored));
}

Value convert(sqlite3_value** arguments) {
    return server_converted(argument(arguments[0], kind_in(arguments[1])),
                            {kind_in(arguments[2]), sqlite3_value_int(arguments[3])});
}

Value arithmetic(sqlite3_value** arguments) {
    const ValueType kind = kind_in(arguments[3]);
    const Decimal a = argument(arguments[0], kind).decimal(), b = argument(arguments[1], kind).decimal();
    // Only the first character of the operator counts, and one other than +, - or * divides.
    const auto operation = sqlite3_value_text(arguments[2])[0];
    const Decimal result = operation == '+'   ? a + b
                           : operation == '-' ? a - b
                           : operation == '*' ? a.times_rounded(b)
                                              : a / b;
    return Value{result}.converted(kind);
}

Value like_pattern(sqlite3_value** arguments) {
    const Text text = argument(arguments[0], ValueType::text).text();
    const Text pattern = argument(arguments[1], ValueType::text).text();
    return text.is_null() || pattern.is_null() ? Value{} : Value{like(text.str(), pattern.str())};
}

Value add_seconds(sqlite3_value** arguments) {
    constexpr int day = 24 * 60 * 60;
    const DateTime moment = argument(arguments[0], ValueType::datetime).datetime();
    const Long seconds = argument(arguments[1], ValueType::whole).whole();
    if (moment.is_null() || seconds.is_null()) return {};
    // Counts from midnight of the moment's own day, so the total may be negative or exceed a day.
    const std::int64_t total = (seconds + moment.time().seconds_of_day()).value();
    // C++'s remainder takes the sign of the total, so a day is added to bring it into 0 to 86399.
    // For 00:00:10 less 20 seconds the total is -10 and the rest 86390, 23:59:50; the quotient 0
    // less 1 then gives the day before.
    const int rest = static_cast<int>((total % day + day) % day);
    return DateTime{moment.date() + (total / day - (total % day < 0)),
                    Time{rest / 3600, rest / 60 % 60, rest % 60, moment.time().microsecond()}};
}

Value add_months(sqlite3_value** arguments) {
    const DateTime moment = argument(arguments[0], ValueType::datetime).datetime();
    const Long months = argument(arguments[1], ValueType::whole).whole();
    if (moment.is_null() || months.is_null()) return {};
    // Months are counted from January of year 0: 31 January 2023 plus one month is 1 + 24276 + 0 =
    // 24277, which divides back into year 2023, month 2.
    const Long total = months + moment.date().year() * 12 + (moment.date().month() - 1);
    if (total < 0 || total >= 10000 * 12) throw DatabaseError("date out of range");
    const int year = static_cast<int>(total.value() / 12), month = static_cast<int>(total.value() % 12) + 1;
    // A day that the new month lacks falls back to its last one, so 31 January becomes 28 February
    // in 2023.
    int day = moment.date().day();
    while (!Date::exists(year, month, day)) --day;
    return DateTime{Date{year, month, day}, moment.time()};
}

/// As the server does under its collation, a letter matches itself in either case.
Value replace_all(sqlite3_value** arguments) {
    const Text text = argument(arguments[0], ValueType::text).text();
    const Text find = argument(arguments[1], ValueType::text).text();
    const Text with = argument(arguments[2], ValueType::text).text();
    if (text.is_null() || find.is_null() || with.is_null()) return {};
    // An empty needle would match at every position without moving `from` on, and the loop would
    // not end.
    if (find.str().empty()) return text;
    // Places found in the folded copy cut the original text, so folding must keep each character
    // at its byte offset.
    const std::string haystack = folded(text.str()), needle = folded(find.str());
    std::string replaced;
    std::size_t from = 0;
    for (std::size_t at; (at = haystack.find(needle, from)) != std::string::npos; from = at + needle.size())
        replaced.append(text.str(), from, at - from).append(with.str());
    // The rest after the last match is kept as it was; inserted text is not searched again.
    return Text{replaced.append(text.str(), from)};
}

Value initials(sqlite3_value** arguments) {
    const Text text = argument(arguments[0], ValueType::text).text();
    return text.is_null() ? Value{} : Value{Text{pinyin_initials(text.str())}};
}

Value server_now(sqlite3_value**) {
    return server_clock().now();
}

/// No exception may unwind through SQLite.
template <class F>
void guarded(sqlite3_context* context, F body) {
    try {
        body();
    } catch (const std::exception& error) {
        // SQLite copies the message, so it may go when the exception does.
        sqlite3_result_error(context, error.what(), -1);
    }
}

// The function is a template argument because SQLite takes a plain function pointer. The argument
// count is ignored here, so the arity registered must cover each index that the function reads.
template <Value (*function)(sqlite3_value**)>
void scalar(sqlite3_context* context, int, sqlite3_value** arguments) {
    guarded(context, [&] { return_value(context, function(arguments)); });
}

/// Lives in memory that SQLite hands out zeroed, which is a total of 0 with nothing added yet.
struct Sum {
    Decimal total;
    // Tells a sum of nothing, which is null, from a sum that came to 0.
    bool any;
};
// SQLite frees this memory without running a destructor, and no constructor runs on it either.
static_assert(std::is_trivially_copyable_v<Sum>);

void sum_step(sqlite3_context* context, int, sqlite3_value** arguments) {
    guarded(context, [&] {
        const Decimal term = argument(arguments[0], ValueType::decimal).decimal();
        // The first call for a group allocates the memory, and later calls get the same block
        // back.
        auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(context, sizeof(Sum)));
        if (!sum) throw std::bad_alloc{};
        if (!term.is_null()) *sum = {sum->total + term, true};
    });
}

void sum_final(sqlite3_context* context) {
    // A size of 0 allocates nothing: a group without a single step gives a null pointer, and so a
    // null sum.
    const auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(context, 0));
    guarded(context, [&] { return_value(context, sum && sum->any ? Value{sum->total} : Value{}); });
}

}  // namespace

void add_server_functions(sqlite3* database) {
    const auto add = [&](const char* name, int arity, auto function,
                         int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC) {
        sqlite3_create_function(database, name, arity, flags, nullptr, function, nullptr, nullptr);
    };
    add("server_convert", 4, scalar<convert>);
    add("server_arithmetic", 4, scalar<arithmetic>);
    add("server_like", 2, scalar<like_pattern>);
    add("server_add_seconds", 2, scalar<add_seconds>);
    add("server_add_months", 2, scalar<add_months>);
    add("server_replace", 3, scalar<replace_all>);
    add("pinyin_initials", 1, scalar<initials>);
    // Not marked deterministic, since its answer changes with the time and SQLite may reuse the
    // result of a deterministic call.
    add("server_now", 0, scalar<server_now>, SQLITE_UTF8);
    // An aggregate has no scalar function, only a step and a final one, so it cannot go through
    // `add`.
    sqlite3_create_function(database, "server_sum", 1, SQLITE_UTF8, nullptr, nullptr, sum_step, sum_final);
    sqlite3_create_collation(database, collation_of(ValueType::text), SQLITE_UTF8, nullptr, compare_texts);
    sqlite3_create_collation(database, collation_of(ValueType::decimal), SQLITE_UTF8, nullptr,
                             compare_decimals);
}

}  // namespace rt::sql
