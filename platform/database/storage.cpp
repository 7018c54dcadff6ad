/*
 * Moves values between `Value` and SQLite, and writes them as text for a statement or the server.
 * What goes out passes through `stored_form`, which brings it down to null, whole, real or text;
 * binding, function results and literals then differ in how they hand that over. Reading goes the
 * other way, choosing first by what is stored and then by the column's type. What does not fit is
 * thrown as `DatabaseError`.
 */
#include "platform/database/storage.h"

#include <sqlite3.h>

#include <array>
#include <charconv>

#include "host_interface/database/connection.h"

namespace rt::sql {
namespace {

// A text is quoted in the message, cut to 40 characters; of other values only the type is named.
[[noreturn]] void cannot_convert(const Value& value, ValueType target) {
    const std::string what = value.type() == ValueType::text ? "'" + left(value.text(), 40).str() + "'"
                                                             : std::string{type_name(value.type())};
    throw DatabaseError("cannot convert " + what + " to " + std::string{type_name(target)});
}

// A blank text passes for a whole number or a date without being parsed, while a decimal or real
// depends on `is_number` alone. For a whole number, "12" passes and "1.5" does not, as it has a
// decimal place.
bool reads_as(const Text& text, ValueType kind) {
    switch (kind) {
        case ValueType::whole: return is_blank(text) || (is_number(text) && to_decimal(text).places() == 0);
        case ValueType::decimal:
        case ValueType::real: return is_number(text);
        case ValueType::date:
        case ValueType::datetime: return is_blank(text) || DateTime::parse(text.str());
        default: return true;
    }
}

/// The value as one of SQLite's own: null, Long, Double or Text.
Value stored_form(const Value& value) {
    // Comes before the switch, so a null of any kind, even a blob, is stored as a plain null.
    if (value.is_null()) return {};
    switch (value.type()) {
        case ValueType::boolean: return value.whole();
        case ValueType::decimal: return value.text();
        case ValueType::date:
        case ValueType::time:
        case ValueType::datetime: return value.datetime().str();
        case ValueType::blob: throw DatabaseError("a blob cannot be stored");
        default: return value;
    }
}

template <class T>
T parsed(std::string_view text, ValueType kind) {
    if (const auto value = T::parse(text)) return *value;
    cannot_convert(text, kind);
}

}  // namespace

// Dates need no collation: written year first, their texts already sort by time, "2024-01-31"
// before "2024-02-01".
const char* collation_of(ValueType kind) {
    return kind == ValueType::text ? "server" : kind == ValueType::decimal ? "decimal" : nullptr;
}

Value server_converted(const Value& value, Type target) {
    if (value.is_null()) return {};
    // Only texts are checked beforehand; other kinds go straight to the conversion.
    if (const Text* text = value.get_if<Text>(); text && !reads_as(*text, target.kind)) {
        cannot_convert(value, target.kind);
    }
    try {
        if (target.kind == ValueType::decimal) return value.decimal().padded(target.places);
        return value.converted(target.kind);
    } catch (const Fault& fault) {
        // Turned into `DatabaseError`, so callers meet one kind of failure whether the check or
        // the conversion refused.
        throw DatabaseError(fault.what());
    }
}

Value read_value(sqlite3_value* stored, Type type) {
    // SQLite types each value, not the column, so a decimal column may hand over an integer or a
    // float; these are converted to the column's type.
    switch (sqlite3_value_type(stored)) {
        case SQLITE_NULL: return Value::null_of(type.kind);
        case SQLITE_INTEGER: {
            const Long whole = sqlite3_value_int64(stored);
            return type.kind == ValueType::whole ? whole : server_converted(whole, type);
        }
        case SQLITE_FLOAT: return server_converted(sqlite3_value_double(stored), type);
        default: break;
    }
    // The text is fetched before its length, because fetching may convert the value to UTF-8 and
    // the length must be that of the result.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(stored));
    const std::string_view text{bytes, static_cast<std::size_t>(sqlite3_value_bytes(stored))};
    switch (type.kind) {
        case ValueType::text: return text;
        case ValueType::decimal: return parsed<Decimal>(text, type.kind).padded(type.places);
        case ValueType::datetime: return parsed<DateTime>(text, type.kind);
        default: return server_converted(text, type);
    }
}

void read_value_into(Value& value, sqlite3_value* stored, Type type) {
    if (sqlite3_value_type(stored) == SQLITE_TEXT) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(stored));
        const std::string_view text{bytes, static_cast<std::size_t>(sqlite3_value_bytes(stored))};
        // `held` is set only if the column's type and the kind already in `value` agree; otherwise
        // the value is built anew at the end.
        if (Text* held = type.kind == ValueType::text ? value.get_if<Text>() : nullptr) {
            held->assign(text);
            return;
        }
        if (Decimal* held = type.kind == ValueType::decimal ? value.get_if<Decimal>() : nullptr) {
            if (!Decimal::parse_into(text, *held)) cannot_convert(text, type.kind);
            // Text "1.5" in a column of two places is padded to 1.50; with the places already
            // right, this step is skipped.
            if (held->places() != type.places) *held = held->padded(type.places);
            return;
        }
        if (DateTime* held = type.kind == ValueType::datetime ? value.get_if<DateTime>() : nullptr) {
            *held = parsed<DateTime>(text, type.kind);
            return;
        }
    }
    value = read_value(stored, type);
}

void bind_value(sqlite3_stmt* statement, int index, const Value& value) {
    const Value stored = stored_form(value);
    int status = SQLITE_OK;
    if (const auto* text = stored.get_if<Text>()) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes before returning; `stored` is gone when
        // this function ends, while the statement runs later.
        status = sqlite3_bind_text64(statement, index, text->str().data(), text->str().size(),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* whole = stored.get_if<Long>()) {
        status = sqlite3_bind_int64(statement, index, whole->value());
    } else if (const auto* real = stored.get_if<Double>()) {
        status = sqlite3_bind_double(statement, index, real->value());
    } else {
        status = sqlite3_bind_null(statement, index);
    }
    if (status != SQLITE_OK) throw DatabaseError(sqlite3_errstr(status));
}

void return_value(sqlite3_context* context, const Value& value) {
    const Value stored = stored_form(value);
    if (const auto* text = stored.get_if<Text>()) {
        // Copied for the same reason as in `bind_value`: SQLite uses the result after `stored` is
        // destroyed.
        sqlite3_result_text64(context, text->str().data(), text->str().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* whole = stored.get_if<Long>()) {
        sqlite3_result_int64(context, whole->value());
    } else if (const auto* real = stored.get_if<Double>()) {
        sqlite3_result_double(context, real->value());
    } else {
        sqlite3_result_null(context);
    }
}

std::string server_text(const Value& value) {
    const Value stored = stored_form(value);
    if (const auto* real = stored.get_if<Double>()) {
        std::array<char, 32> digits{};
        // Without a precision `to_chars` writes the shortest digits that read back as the same
        // double, so 0.1 goes as 0.1 and nothing is lost.
        const auto written = std::to_chars(digits.begin(), digits.end(), real->value());
        return {digits.data(), written.ptr};
    }
    return stored.text().str();
}

std::string sqlite_literal(const Value& value) {
    const Value stored = stored_form(value);
    if (stored.is_null()) return "NULL";
    // The parentheses keep a minus sign apart from an operator before it: 3-(-5), where 3--5 would
    // begin a comment.
    if (stored.type() == ValueType::whole) return "(" + stored.text().str() + ")";
    // The cast keeps a float a float even when its digits have no point, as 2 would otherwise be
    // read as an integer.
    if (stored.type() == ValueType::real) return "CAST(" + stored.text().str() + " AS REAL)";
    std::string quoted = "'";
    // Only text is left here, decimals and dates included. Each quote is doubled: it's becomes
    // 'it''s'.
    for (const char c : stored.get_if<Text>()->str()) quoted.append(c == '\'' ? 2 : 1, c);
    return quoted + "'";
}

}  // namespace rt::sql
