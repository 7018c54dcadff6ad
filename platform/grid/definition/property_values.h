#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/grid/definition/properties.h"
#include "platform/grid/definition/scanner.h"

// How typed members are read from and written as text, and the making of a Property from such a member.
// Every `read` throws Mistake for a text that does not fit.

namespace rt::syntax {

/// The position of the text among `words`, in any case; the position's own digits are taken too.
int read_choice(std::string_view text, std::initializer_list<std::string_view> words);
int read_whole(std::string_view text, int least, int most);
/// A list of names, each followed by its type.
std::vector<RetrievalArgument> read_typed_names(std::string_view text);

/// Far beyond any page, and small enough that sums of places do not overflow.
inline constexpr int farthest = 1'000'000;

template <int least, int most>
struct Whole {
    static Answer write(int number) { return std::to_string(number); }
    static int read(std::string_view text) { return read_whole(text, least, most); }
};
using Amount = Whole<0, farthest>;
using Ordinal = Whole<1, 999>;

/// The unit in which the lengths of a definition are written and answered, as "DataWindow.Units" names it:
/// 0 layout units, 1 pixels, 2 thousandths of an inch, 3 thousandths of a centimetre. Inside, a definition
/// keeps layout units; whoever reads, writes, describes or modifies one holds this for its units meanwhile.
class LengthUnits {
public:
    explicit LengthUnits(int units);
    LengthUnits(const LengthUnits&) = delete;
    LengthUnits& operator=(const LengthUnits&) = delete;
    ~LengthUnits();

    /// A length in layout units as the current units give it, to the nearest whole one.
    static int given(int layout_units, Axis axis);
    /// The reverse.
    static int inside(int given_units, Axis axis);

private:
    int before_;
};

/// A length on one axis, in the current units.
template <Axis axis, int least = -farthest, int most = farthest>
struct Length {
    static Answer write(int layout_units) { return std::to_string(LengthUnits::given(layout_units, axis)); }
    static int read(std::string_view text) {
        const int given = read_whole(text, LengthUnits::given(least, axis), LengthUnits::given(most, axis));
        return std::clamp(LengthUnits::inside(given, axis), least, most);
    }
};
using XOffset = Length<Axis::x>;
using YOffset = Length<Axis::y>;
using XAmount = Length<Axis::x, 0>;
using YAmount = Length<Axis::y, 0>;

struct YesNo {
    static Answer write(bool flag) { return flag ? "yes" : "no"; }
    /// Also takes 1 and 0, true and false.
    static bool read(std::string_view text);
};

struct OneZero : YesNo {
    static Answer write(bool flag) { return flag ? "1" : "0"; }
};

/// A text that is a value even when it is empty.
struct Verbatim {
    static Answer write(const std::string& text) { return text; }
    static std::string read(std::string_view text) { return std::string{text}; }
};

/// A text that has no value when it is empty.
struct Words : Verbatim {
    static Answer write(const std::string& text) { return text.empty() ? Answer{} : text; }
};

/// The name of a column, object or argument.
struct Name : Words {
    static std::string read(std::string_view text);
};

struct TypeName {
    static Answer write(ColumnType type) { return type.name(); }
    static ColumnType read(std::string_view text);
};

struct BandName {
    static Answer write(BandId band) { return band.name(); }
    static BandId read(std::string_view text);
};

/// Answered as a number; also takes rgb(r, g, b) and "transparent".
struct ColorCode {
    static Answer write(Color color) { return std::to_string(color); }
    static Color read(std::string_view text);
};

/// Answered as a negative number of points; also takes a positive one.
struct FontHeight {
    static Answer write(int height) { return std::to_string(height); }
    static int read(std::string_view text);
};

namespace detail {

template <class Owner, class Member>
Owner owner_of(Member Owner::*);

template <class T>
const T& fixed_value(const T& member) {
    return member;
}
template <class T>
const T& fixed_value(const Conditional<T>& member) {
    return member.value;
}

}  // namespace detail

/// The property that is kept in the member at the end of a path, such as `&ReportObject::at, &Rect::x`.
template <class Codec, auto first, auto... rest, class Owner = decltype(detail::owner_of(first))>
Property<Owner> member(std::string_view name, Use use = Use::stored,
                       std::type_identity_t<bool (*)(const Owner&)> concerns = nullptr) {
    static constexpr auto in = [](auto& owner) -> auto& {
        return ((owner.*first).*....*rest);
    };
    using Member = std::remove_reference_t<decltype(in(std::declval<Owner&>()))>;

    Property<Owner> property{.name = name, .use = use, .concerns = concerns};
    property.get = [](const Owner& owner) { return Codec::write(detail::fixed_value(in(owner))); };
    property.set = [](Owner& owner, std::string_view text) { in(owner) = Member{Codec::read(text)}; };
    if constexpr (requires(Member conditional) { conditional.varies(); }) {
        property.expression = [](const Owner& owner) { return &in(owner).expression; };
        property.set_expression = [](Owner& owner, std::string_view text) {
            in(owner).expression = trimmed(text);
        };
    }
    return property;
}

}  // namespace rt::syntax
