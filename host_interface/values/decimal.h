#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "host_interface/values/nullable.h"

namespace rt {

/// An exact decimal of up to 36 digits, 18 of them after the point, that can be null. It starts as 0 and
/// remembers its places (1.50 equals 1.5 but prints as "1.50"). Null spreads through arithmetic. A sum,
/// difference or product that does not fit faults; only a quotient is ever rounded.
class Decimal : NullAwareOrder<Decimal> {
public:
    static constexpr int max_places = 18;
    static constexpr int quotient_places = 12;

    constexpr Decimal() = default;
    constexpr Decimal(Null) : null_(true) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T whole) : units_(whole) {}
    constexpr Decimal(Long whole) : units_(whole.or_zero()), null_(whole.is_null()) {}

    /// Reads [sign] digits [. digits] [e [sign] digits], with blanks around it. Nothing for any other text
    /// and for a number that does not fit.
    static std::optional<Decimal> parse(std::string_view text);
    /// The same into `number`, which is left as it was when the text is none; for readers of many values, as
    /// it builds no copy.
    static bool parse_into(std::string_view text, Decimal& number);
    /// The shortest decimal that reads back as `number`, rounded to 18 places. Faults when it does not fit.
    static Decimal from_double(double number);
    /// `units` in the last of `places` places, from 0 to `max_places`: (150, 2) is 1.50.
    static constexpr Decimal from_units(std::int64_t units, int places) {
        Decimal number{units};
        number.places_ = static_cast<std::int8_t>(places);
        return number;
    }
    /// The way back, for compact storage; nothing for null and for a number with too many digits.
    constexpr std::optional<std::int64_t> small_units() const {
        const auto units = static_cast<std::int64_t>(units_);
        return null_ || units != units_ ? std::nullopt : std::optional{units};
    }

    constexpr bool is_null() const { return null_; }
    constexpr Decimal or_zero() const { return null_ ? Decimal{} : *this; }
    constexpr int places() const { return places_; }
    std::partial_ordering compare(const Decimal& other) const;

    /// Without exponent or separators; empty for null.
    std::string str() const;
    Double to_double() const;
    /// Cut towards zero. Faults when it does not fit.
    Long to_long() const;

    /// The same number with at least that many places, and no trailing zero beyond them. Never rounds.
    Decimal padded(int places) const;
    /// Exactly that many places; halves go away from zero.
    Decimal rounded(int places) const;
    /// Exactly that many places, cut towards zero.
    Decimal truncated(int places) const;
    /// The next whole number towards minus infinity.
    Decimal floor() const;
    Decimal abs() const { return units_ < 0 ? -*this : *this; }

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other) { return *this += -other; }
    Decimal& operator*=(const Decimal& other);
    /// The product, where it needs more places than a number keeps, rounded to `max_places`; for an amount
    /// worked out from what is being typed. Faults only where the product does not fit at all.
    Decimal times_rounded(const Decimal& other) const;
    /// Rounds to `quotient_places`. Faults on division by zero.
    Decimal& operator/=(const Decimal& other);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }

private:
    // Aligned like a pointer, so that a grid of a million cells does not pay for padding.
    using Units [[gnu::aligned(8)]] = __int128;

    static Decimal of(__int128 units, int places);

    Units units_ = 0;
    std::int8_t places_ = 0;
    bool null_ = false;
};

std::ostream& operator<<(std::ostream& out, const Decimal& number);

/// `12.50_dec`
inline Decimal operator""_dec(const char* digits) {
    return Decimal::parse(digits).value();
}

}  // namespace rt
