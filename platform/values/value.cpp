/*
 * Converts a value between the types it can hold, compares values and prints them. Numeric
 * conversions meet in `decimal()` and those of days and times in `datetime()`, so a rule changed
 * there also changes the getters built on it. The getters look for a null before they pick a
 * conversion by type, and a pair of types without a conversion ends in a `Fault`. `converted`
 * merely picks the getter for a type known at run time.
 */
#include "host_interface/values/value.h"

#include <array>
#include <charconv>
#include <ostream>

namespace rt {
namespace {

[[noreturn]] void cannot_convert(const Value& value, ValueType target) {
    throw Fault("a " + std::string{type_name(value.type())} + " cannot be used as a " +
                std::string{type_name(target)});
}

std::string double_text(double number) {
    std::array<char, 32> text{};
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 gives 0.3, not
    // 0.30000000000000004. The longest result, with sign, point and an exponent such as e-308,
    // takes 22 characters, so the buffer suffices.
    return {text.data(), std::to_chars(text.begin(), text.end(), number, std::chars_format::general, 15).ptr};
}

}  // namespace

std::string_view type_name(ValueType type) {
    constexpr std::array names{"any",     "string", "long", "decimal",  "double",
                               "boolean", "date",   "time", "datetime", "blob"};
    // The type's number is the index, so the names must stand in the order of `ValueType`. `at`
    // throws for a number past the list.
    return names.at(static_cast<std::size_t>(type));
}

Value Value::null_of(ValueType type) {
    // Relies on the getters passing null on, each as a null of its own type.
    return Value{}.converted(type);
}

bool Value::is_null() const {
    return std::visit(
        []<class T>(const T& held) {
            // The empty alternative has no `is_null()` to call, so the choice must be made at
            // compile time.
            if constexpr (std::same_as<T, std::monostate>) {
                return true;
            } else {
                return held.is_null();
            }
        },
        held_);
}

Text Value::text() const {
    // Comes before the switch because a value can have a type and still be null.
    if (is_null()) return null;
    switch (type()) {
        case ValueType::text: return *get_if<Text>();
        case ValueType::whole: return std::to_string(get_if<Long>()->value());
        case ValueType::decimal: return get_if<Decimal>()->str();
        case ValueType::real: return double_text(get_if<Double>()->value());
        case ValueType::boolean: return *get_if<Boolean>() ? "true" : "false";
        case ValueType::date: return get_if<Date>()->str();
        case ValueType::time: return get_if<Time>()->str();
        case ValueType::datetime: return get_if<DateTime>()->str();
        default: cannot_convert(*this, ValueType::text);
    }
}

Long Value::whole() const {
    if (const auto* held = get_if<Long>()) return *held;
    // Goes by way of a decimal, so text, doubles and booleans follow the rules of `decimal()`.
    return decimal().to_long();
}

Decimal Value::decimal() const {
    if (const auto* held = get_if<Decimal>()) return *held;
    if (is_null()) return null;
    switch (type()) {
        // Text that is not a number counts as 0 and raises no fault: "abc" gives 0.
        case ValueType::text: return Decimal::parse(get_if<Text>()->str()).value_or(0);
        case ValueType::whole: return *get_if<Long>();
        case ValueType::real: return Decimal::from_double(get_if<Double>()->value());
        case ValueType::boolean: return *get_if<Boolean>() ? 1 : 0;
        default: cannot_convert(*this, ValueType::decimal);
    }
}

Double Value::real() const {
    if (const auto* held = get_if<Double>()) return *held;
    return decimal().to_double();
}

Boolean Value::boolean() const {
    if (const auto* held = get_if<Boolean>()) return *held;
    if (is_null()) return null;
    // Stands after the test for null, so a null of any type gives a null boolean and not a fault.
    if (!is_numeric(type())) cannot_convert(*this, ValueType::boolean);
    // Any number other than 0 is true, negative ones and fractions included.
    return decimal() != 0;
}

Date Value::date() const {
    return datetime().date();
}

Time Value::time() const {
    if (const auto* held = get_if<Time>()) return *held;
    if (const auto* text = get_if<Text>()) {
        // A bare time is tried first; text that is not one is read below as a whole moment, of
        // which the time is kept.
        if (const auto parsed = Time::parse(text->str())) return *parsed;
    }
    return datetime().time();
}

DateTime Value::datetime() const {
    if (is_null()) return null;
    switch (type()) {
        // Unreadable text gives `DateTime{}` and not a fault, as unreadable numbers give 0 in
        // `decimal()`.
        case ValueType::text: return DateTime::parse(get_if<Text>()->str()).value_or(DateTime{});
        case ValueType::date: return *get_if<Date>();
        case ValueType::time: return {Date{}, *get_if<Time>()};
        case ValueType::datetime: return *get_if<DateTime>();
        default: cannot_convert(*this, ValueType::datetime);
    }
}

Blob Value::blob() const {
    if (const auto* held = get_if<Blob>()) return *held;
    if (is_null()) return null;
    cannot_convert(*this, ValueType::blob);
}

Value Value::converted(ValueType type) const {
    switch (type) {
        // Asking for no particular type leaves the value as it is.
        case ValueType::none: break;
        case ValueType::text: return text();
        case ValueType::whole: return whole();
        case ValueType::decimal: return decimal();
        case ValueType::real: return real();
        case ValueType::boolean: return boolean();
        case ValueType::date: return date();
        case ValueType::time: return time();
        case ValueType::datetime: return datetime();
        case ValueType::blob: return blob();
    }
    return *this;
}

bool identical(const Value& a, const Value& b) {
    // Two nulls are identical whatever their types; a null and a held value never are.
    if (a.is_null() || b.is_null()) return a.is_null() == b.is_null();
    if (is_numeric(a.type()) && is_numeric(b.type())) {
        // One double is enough to compare both sides as doubles. Otherwise both are compared as
        // decimals, so a long 1 equals a decimal 1.
        const bool inexact = a.type() == ValueType::real || b.type() == ValueType::real;
        return inexact ? a.real() == b.real() : a.decimal() == b.decimal();
    }
    if (is_dated(a.type()) && is_dated(b.type())) return a.datetime() == b.datetime();
    if (a.type() != b.type()) return false;
    // Blobs need their own comparison, since `text()` faults on them.
    return a.type() == ValueType::blob ? a.blob() == b.blob() : a.text() == b.text();
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    if (value.is_null()) return out << "null";
    if (value.type() == ValueType::blob) return out << "blob of " << value.blob().size() << " bytes";
    return value.type() == ValueType::text ? out << value.text() : out << value.text().str();
}

}  // namespace rt
