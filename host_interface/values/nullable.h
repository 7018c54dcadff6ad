#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "host_interface/values/fault.h"

namespace rt {

/// Converts to the null of any value type: `Text name = null;`.
struct Null {};
inline constexpr Null null;

/// Gives T its six comparisons from `is_null()` and `compare()`. Each is false when a side is null, `!=`
/// included, so `!(a == b)` and `a != b` are different questions.
template <class T>
class NullAwareOrder {
    friend bool operator==(const T& a, const T& b) { return order(a, b) == 0; }
    friend bool operator!=(const T& a, const T& b) { return !a.is_null() && !b.is_null() && !(a == b); }
    friend std::partial_ordering operator<=>(const T& a, const T& b) { return order(a, b); }

    static std::partial_ordering order(const T& a, const T& b) {
        return a.is_null() || b.is_null() ? std::partial_ordering::unordered : a.compare(b);
    }
};

/// A machine number that can be null. It starts as 0; null spreads through arithmetic.
template <class T>
class Number : NullAwareOrder<Number<T>> {
public:
    constexpr Number() = default;
    constexpr Number(Null) : null_(true) {}
    template <class U>
    requires(std::is_arithmetic_v<U> && !std::same_as<U, bool> &&
             (std::integral<U> || !std::integral<T>)) constexpr Number(U value)
        : value_(static_cast<T>(value)) {}

    constexpr bool is_null() const { return null_; }
    /// Faults on null.
    constexpr T value() const { return null_ ? throw Fault("null where a number is needed") : value_; }
    constexpr T value_or(T fallback) const { return null_ ? fallback : value_; }
    constexpr T or_zero() const { return value_or(0); }
    std::partial_ordering compare(Number other) const { return value_ <=> other.value_; }

    friend Number operator-(Number a) { return Number{} - a; }
    friend Number operator+(Number a, Number b) { return a.null_ || b.null_ ? null : sum(a, b); }
    friend Number operator-(Number a, Number b) { return a.null_ || b.null_ ? null : difference(a, b); }
    friend Number operator*(Number a, Number b) { return a.null_ || b.null_ ? null : product(a, b); }
    Number& operator+=(Number other) { return *this = *this + other; }
    Number& operator-=(Number other) { return *this = *this - other; }

private:
    using Wide = std::conditional_t<std::integral<T>, __int128, T>;

    static Number sum(Number a, Number b) { return narrowed(Wide{a.value_} + b.value_); }
    static Number difference(Number a, Number b) { return narrowed(Wide{a.value_} - b.value_); }
    static Number product(Number a, Number b) { return narrowed(Wide{a.value_} * b.value_); }
    static Number narrowed(Wide wide) {
        if (std::integral<T> && wide != static_cast<T>(wide)) throw Fault("whole number overflow");
        return static_cast<T>(wide);
    }

    T value_ = 0;
    bool null_ = false;
};

/// Any whole number. Overflow faults.
using Long = Number<std::int64_t>;
/// For measures and spreadsheet cells; never for money.
using Double = Number<double>;

/// A truth value that can be null. It starts as false; a null condition is false.
class Boolean : NullAwareOrder<Boolean> {
public:
    constexpr Boolean() = default;
    constexpr Boolean(Null) : value_(std::nullopt) {}
    constexpr Boolean(std::same_as<bool> auto value) : value_(value) {}

    constexpr bool is_null() const { return !value_; }
    constexpr explicit operator bool() const { return value_.value_or(false); }
    std::partial_ordering compare(Boolean other) const { return value_ <=> other.value_; }

private:
    std::optional<bool> value_ = false;
};

}  // namespace rt
