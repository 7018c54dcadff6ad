/*
 * Does exact decimal arithmetic on 128-bit integers: a number is its units divided by ten to the
 * power of its places, so 12.50 is 1250 with 2 places. Operations align or scale the units, work
 * in whole numbers and pass the result through `of`, which checks the range and faults on
 * overflow. `padded` then settles how many trailing zeros are kept. A null operand makes the
 * result of arithmetic null.
 */
#include "host_interface/values/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include "platform/values/ascii.h"

namespace rt {
namespace {

using Wide = __int128;

// Ten to the 36th leaves room below the 128-bit limit of about 1.7 times ten to the 38th, so units
// in range can be multiplied by ten once more before they are checked.
constexpr int max_digits = 36;

constexpr auto powers_of_ten = [] {
    std::array<Wide, max_digits + 1> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();
constexpr Wide limit = powers_of_ten[max_digits];

[[noreturn]] void overflow() {
    throw Fault("decimal overflow");
}

Wide magnitude(Wide units) {
    return units < 0 ? -units : units;
}

Wide times(Wide a, Wide b) {
    Wide product = 0;
    // Catches only what 128 bits cannot hold; the tighter limit of 36 digits is left to `of`,
    // which may first drop zeros.
    if (__builtin_mul_overflow(a, b, &product)) overflow();
    return product;
}

// Rounds halves away from zero: 25 by 10 gives 2 with remainder 5, and twice 5 is not below 10, so
// the result is 3; -25 gives -3. The divisor must not be 0.
Wide rounded_quotient(Wide dividend, Wide divisor) {
    const Wide quotient = dividend / divisor;
    if (magnitude(dividend % divisor) * 2 < magnitude(divisor)) return quotient;
    // The sign comes from the operands because the quotient may be 0: -6 by 10 has quotient 0 and
    // must become -1.
    return quotient + ((dividend < 0) == (divisor < 0) ? 1 : -1);
}

/// Takes a leading sign off the text; true for a minus.
bool take_sign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return negative;
}

/// Reads "", "e5" or "E-12".
std::optional<int> parse_exponent(std::string_view text) {
    if (text.empty()) return 0;
    if (text.front() != 'e' && text.front() != 'E') return {};
    text.remove_prefix(1);
    const bool negative = take_sign(text);
    // Three digits at most, so the conversion cannot overflow. An "e" without digits is refused.
    if (text.empty() || text.size() > 3 || !std::ranges::all_of(text, is_digit)) return {};
    int exponent = 0;
    std::from_chars(text.begin(), text.end(), exponent);
    return negative ? -exponent : exponent;
}

}  // namespace

Decimal Decimal::of(Wide units, int places) {
    const auto fits = [&] { return places <= max_places && units > -limit && units < limit; };
    // Sheds trailing zeros only while the number does not fit, which leaves its value as it was:
    // ten to the 36th with 2 places becomes ten to the 35th with 1. It never rounds; a digit other
    // than 0 ends the loop.
    for (; !fits() && places > 0 && units % 10 == 0; --places) units /= 10;
    if (!fits()) overflow();
    Decimal number;
    number.units_ = units;
    number.places_ = static_cast<std::int8_t>(places);
    return number;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::optional<Decimal> number{std::in_place};
    if (!parse_into(text, *number)) number.reset();
    return number;
}

// Writes to `number` only when it succeeds, so a refused text leaves it unchanged.
bool Decimal::parse_into(std::string_view text, Decimal& number) {
    // What the database and most entries hold, [-]digits[.digits] of no more digits than 64 bits carry, is
    // read straight into the number.
    constexpr std::size_t most_plain_digits = 18;
    const bool plain_negative = text.starts_with('-');
    const char* next = text.data() + (plain_negative ? 1 : 0);
    const char* const end = text.data() + text.size();
    // Unsigned, so a very long text may wrap without harm; the value is used only when the digits
    // were few enough.
    std::uint64_t plain_units = 0;
    const auto take_digits = [&] {
        const char* const first = next;
        for (; next != end && is_digit(*next); ++next)
            plain_units = plain_units * 10 + static_cast<unsigned>(*next - '0');
        return static_cast<std::size_t>(next - first);
    };
    const std::size_t whole_digits = take_digits();
    std::size_t plain_places = 0;
    if (next != end && *next == '.') {
        ++next;
        plain_places = take_digits();
    }
    // "-12.50" arrives with units 1250 and 2 places and is stored as -1250. Blanks, a plus, an
    // exponent or more digits go on to the slower way below, as does a text without digits.
    if (next == end && whole_digits + plain_places > 0 && whole_digits + plain_places <= most_plain_digits) {
        const auto units = static_cast<std::int64_t>(plain_units);
        number.units_ = plain_negative ? -units : units;
        number.places_ = static_cast<std::int8_t>(plain_places);
        number.null_ = false;
        return true;
    }

    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    const bool negative = take_sign(text);

    Wide units = 0;
    int places = 0;
    bool any_digit = false, after_point = false;
    for (; !text.empty(); text.remove_prefix(1)) {
        if (text.front() == '.' && !after_point) {
            after_point = true;
        } else if (is_digit(text.front())) {
            units = units * 10 + (text.front() - '0');
            // Checked at each digit, so that the next multiplication by ten cannot overflow. The
            // bound on places stops an endless row of zeros after the point, which would never
            // raise the units.
            if (units >= limit || (after_point && ++places > 2 * max_digits)) return false;
            any_digit = true;
        } else {
            break;
        }
    }
    const auto exponent = parse_exponent(text);
    if (!any_digit || !exponent) return false;

    // The exponent moves the point: "1.5e3" has units 15 and 1 - 3 = -2 places, and two rounds
    // make it 1500 with 0 places.
    for (places -= *exponent; places < 0; ++places) {
        if ((units *= 10) >= limit) return false;
    }
    for (; places > max_places; --places, units /= 10) {
        // Surplus places may go only if they are zeros; parsing refuses a text rather than round
        // it.
        if (units % 10 != 0) return false;
    }
    number = of(negative ? -units : units, places);
    return true;
}

Decimal Decimal::from_double(double number) {
    // Written as a negation so that NaN, which fails every comparison, faults as well.
    if (!(std::abs(number) < 1e36)) overflow();
    std::array<char, 64> text{};
    // Gives the shortest text that reads back as the same double, so 0.1 becomes 0.1 and not its
    // long binary expansion.
    const char* end = std::to_chars(text.begin(), text.end(), number).ptr;
    if (const auto exact = parse({text.data(), end})) return *exact;
    // Reached by numbers with too many places, such as 1e-300; they are rounded to `max_places`
    // and lose their trailing zeros.
    end = std::to_chars(text.begin(), text.end(), number, std::chars_format::fixed, max_places).ptr;
    return parse({text.data(), end}).value().padded(0);
}

std::partial_ordering Decimal::compare(const Decimal& other) const {
    // Brings both to the larger number of places: 1.5 against 1.25 compares 150 with 125.
    Wide mine = units_, theirs = other.units_;
    if (places_ != other.places_) {
        // A side that overflows when it is aligned with the other is by far the larger.
        if (places_ < other.places_) {
            if (__builtin_mul_overflow(mine, powers_of_ten[other.places_ - places_], &mine))
                return units_ <=> 0;
        } else if (__builtin_mul_overflow(theirs, powers_of_ten[places_ - other.places_], &theirs)) {
            return 0 <=> other.units_;
        }
    }
    return mine <=> theirs;
}

std::string Decimal::str() const {
    std::string text;
    if (null_) return text;
    Wide rest = magnitude(units_);
    // Collects digits from the right and turns them round at the end. Running up to `places_`
    // itself ensures a digit before the point: 5 with 2 places gives "50.0", which becomes "0.05".
    for (int place = 0; rest > 0 || place <= places_; ++place, rest /= 10) {
        if (place == places_ && place > 0) text += '.';
        text += static_cast<char>('0' + static_cast<int>(rest % 10));
    }
    if (units_ < 0) text += '-';
    std::ranges::reverse(text);
    return text;
}

Double Decimal::to_double() const {
    if (null_) return null;
    // Both operands are exact up to 2^53, so the one division is correctly rounded.
    if (magnitude(units_) < Wide{1} << 53) {
        return static_cast<double>(static_cast<std::int64_t>(units_)) /
               static_cast<double>(static_cast<std::int64_t>(powers_of_ten[places_]));
    }
    // Larger units would be rounded once on conversion and again by the division; reading the text
    // rounds once.
    const std::string text = str();
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

Long Decimal::to_long() const {
    if (null_) return null;
    // Cuts towards zero, so -1.9 gives -1.
    const Wide whole = units_ / powers_of_ten[places_];
    if (whole != static_cast<std::int64_t>(whole)) throw Fault("whole number overflow: " + str());
    return static_cast<std::int64_t>(whole);
}

// The places are a wish: only zeros are taken off, and they are added only while the units stay
// within 36 digits. 1.250 padded to 0 becomes 1.25, which is how other methods strip trailing
// zeros.
Decimal Decimal::padded(int places) const {
    places = std::clamp(places, 0, max_places);
    if (null_ || places == places_) return *this;
    Wide units = units_;
    int held = places_;
    for (; held > places && units % 10 == 0; --held) units /= 10;
    for (; held < places && magnitude(units) < limit / 10; ++held) units *= 10;
    return of(units, held);
}

Decimal Decimal::rounded(int places) const {
    places = std::clamp(places, 0, max_places);
    if (null_ || places >= places_) return padded(places);
    // 2.345 to 2 places divides 2345 by 10 and rounds to 235, which is 2.35.
    return of(rounded_quotient(units_, powers_of_ten[places_ - places]), places);
}

Decimal Decimal::truncated(int places) const {
    places = std::clamp(places, 0, max_places);
    if (null_ || places >= places_) return padded(places);
    return of(units_ / powers_of_ten[places_ - places], places);
}

Decimal Decimal::floor() const {
    const Decimal whole = truncated(0);
    // Truncation lands above the number only for a negative fraction: -1.5 is cut to -1, and one
    // less is -2.
    return whole > *this ? whole - 1 : whole;
}

Decimal Decimal::operator-() const {
    return null_ ? *this : of(-units_, places_);
}

Decimal& Decimal::operator+=(const Decimal& other) {
    if (null_ || other.null_) return *this = null;
    // Two units in range add up to less than twice ten to the 36th, so the sum cannot overflow
    // before `of` checks it.
    if (places_ == other.places_) return *this = of(units_ + other.units_, places_);
    const int places = std::max(places_, other.places_);
    Wide sum = 0;
    if (__builtin_add_overflow(times(units_, powers_of_ten[places - places_]),
                               times(other.units_, powers_of_ten[places - other.places_]), &sum)) {
        overflow();
    }
    return *this = of(sum, places);
}

Decimal& Decimal::operator*=(const Decimal& other) {
    if (null_ || other.null_) return *this = null;
    // Stripped factors keep the product small, and the wider operand's places come back
    // afterwards: 1.50 times 2.00 is 15 times 2, or 3.0, padded to 3.00.
    const Decimal a = padded(0), b = other.padded(0);
    return *this =
               of(times(a.units_, b.units_), a.places_ + b.places_).padded(std::max(places_, other.places_));
}

Decimal Decimal::times_rounded(const Decimal& other) const {
    if (null_ || other.null_) return null;
    const Decimal a = padded(0), b = other.padded(0);
    const int places = a.places_ + b.places_;
    if (places <= max_places) return *this * other;
    // Where plain multiplication would fault on digits beyond `max_places`, this rounds them away.
    const Wide product = rounded_quotient(times(a.units_, b.units_), powers_of_ten[places - max_places]);
    return of(product, max_places).padded(std::max(places_, other.places_));
}

Decimal& Decimal::operator/=(const Decimal& other) {
    if (null_ || other.null_) return *this = null;
    if (other.units_ == 0) throw Fault("division by zero");
    // Scales so that the whole quotient has `quotient_places` places: for 1.5 by 0.25, 15 is
    // raised by one power more than that and divided by 25, which gives 6 once the zeros are
    // stripped. A negative shift scales the divisor instead.
    const int shift = quotient_places + other.places_ - places_;
    const Wide dividend = times(units_, powers_of_ten[std::max(shift, 0)]);
    const Wide divisor = times(other.units_, powers_of_ten[std::max(-shift, 0)]);
    return *this = of(rounded_quotient(dividend, divisor), quotient_places).padded(0);
}

std::ostream& operator<<(std::ostream& out, const Decimal& number) {
    return out << (number.is_null() ? "null" : number.str());
}

}  // namespace rt
