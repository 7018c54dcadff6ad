#pragma once

#include <iosfwd>
#include <string_view>
#include <variant>

#include "host_interface/values/blob.h"
#include "host_interface/values/date_time.h"
#include "host_interface/values/decimal.h"
#include "host_interface/values/text.h"

namespace rt {

enum class ValueType { none, text, whole, decimal, real, boolean, date, time, datetime, blob };

/// "string", "long", "decimal", "double", "boolean", "date", "time", "datetime", "blob"; "any" for none.
std::string_view type_name(ValueType type);

constexpr bool is_numeric(ValueType type) {
    return type == ValueType::whole || type == ValueType::decimal || type == ValueType::real;
}
constexpr bool is_dated(ValueType type) {
    return type == ValueType::date || type == ValueType::datetime;
}

/// A value of any type: a cell, a field of a result row, an argument. A null keeps its type; a value that was
/// given nothing, or plain `null`, is a null of type `none`.
class Value {
public:
    Value() = default;
    Value(Null) {}
    Value(Text text) : held_(std::move(text)) {}
    Value(const char* text) : held_(Text{text}) {}
    Value(std::string text) : held_(Text{std::move(text)}) {}
    Value(std::string_view text) : held_(Text{text}) {}
    Value(Long whole) : held_(whole) {}
    Value(Decimal number) : held_(number) {}
    Value(Double number) : held_(number) {}
    Value(Boolean truth) : held_(truth) {}
    Value(Date date) : held_(date) {}
    Value(Time time) : held_(time) {}
    Value(DateTime moment) : held_(moment) {}
    Value(Blob bytes) : held_(std::move(bytes)) {}
    template <class T>
    requires std::is_arithmetic_v<T> Value(T number)
        : held_(std::conditional_t<std::same_as<T, bool>, Boolean,
                                   std::conditional_t<std::integral<T>, Long, Double>>{number}) {}

    static Value null_of(ValueType type);

    ValueType type() const { return static_cast<ValueType>(held_.index()); }
    bool is_null() const;
    /// The held value when it has exactly that type.
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&held_);
    }
    /// The same, to be changed in place.
    template <class T>
    T* get_if() {
        return std::get_if<T>(&held_);
    }

    // The conversions are the run time's lenient ones. Null stays null; a text that is no number gives 0, one
    // that is no date 1900-01-01; a fraction is cut to make a whole number; a datetime gives its date or
    // time. What makes no sense (a date as a number) faults.
    Text text() const;
    Long whole() const;
    Decimal decimal() const;
    Double real() const;
    Boolean boolean() const;
    Date date() const;
    Time time() const;
    DateTime datetime() const;
    Blob blob() const;
    Value converted(ValueType type) const;

    /// The conversion to T, which is one of the value types, `Value` or a plain number, bool or enum. The
    /// plain ones take null as 0.
    template <class T>
    T as() const;

private:
    std::variant<std::monostate, Text, Long, Decimal, Double, Boolean, Date, Time, DateTime, Blob> held_;
};

/// Whether two values are the same, where null equals null, numbers of different types are compared by amount
/// and a date equals its midnight. This is the test for "has it changed?".
bool identical(const Value& a, const Value& b);

std::ostream& operator<<(std::ostream& out, const Value& value);

inline Text to_text(const Value& value) {
    return value.text();
}
inline Decimal to_decimal(const Text& text) {
    return Value{text}.decimal();
}
inline Long to_long(const Text& text) {
    return Value{text}.whole();
}
/// Also takes the text of a datetime.
inline Date to_date(const Text& text) {
    return Value{text}.date();
}
inline bool is_number(const Text& text) {
    return Decimal::parse(text.str()).has_value();
}

template <class T>
T Value::as() const {
    // clang-format off
    if constexpr (std::same_as<T, Value>) return *this;
    else if constexpr (std::same_as<T, Text>) return text();
    else if constexpr (std::same_as<T, Long>) return whole();
    else if constexpr (std::same_as<T, Decimal>) return decimal();
    else if constexpr (std::same_as<T, Double>) return real();
    else if constexpr (std::same_as<T, Boolean>) return boolean();
    else if constexpr (std::same_as<T, Date>) return date();
    else if constexpr (std::same_as<T, Time>) return time();
    else if constexpr (std::same_as<T, DateTime>) return datetime();
    else if constexpr (std::same_as<T, Blob>) return blob();
    else if constexpr (std::same_as<T, bool>) return static_cast<bool>(boolean());
    else if constexpr (std::floating_point<T>) return static_cast<T>(real().or_zero());
    else return static_cast<T>(whole().or_zero());
    // clang-format on
}

}  // namespace rt
