/*
 * Packs a value into 15 bytes and a kind that says how to read them. `assign` picks the form:
 * short texts, whole numbers, small amounts and dates lie inside, longer texts behind a pointer,
 * and the rest in a `Value` on the heap. Reading uses the same offsets as writing, so both sides
 * must change together. Old memory is released before the kind changes, as the kind alone tells
 * whether the cell owns any.
 */
#include "platform/grid/cell.h"

#include <algorithm>
#include <cstring>

namespace rt {

static_assert(sizeof(Cell) == 16);

// `memcpy` reads the field without a cast pointer into the char array. `offset` plus the size of
// `T` must stay within the 15 bytes.
template <class T>
T Cell::load(std::size_t offset) const {
    T field;
    std::memcpy(&field, bytes_.data() + offset, sizeof field);
    return field;
}

template <class T>
void Cell::store(T field, std::size_t offset) {
    std::memcpy(bytes_.data() + offset, &field, sizeof field);
}

// The kind is null until new memory is in place, so an early return or a failed allocation leaves
// a null that owns nothing.
void Cell::assign(const Value& value) {
    if (owns_memory()) release();
    kind_ = Kind::null;
    switch (value.type()) {
        case ValueType::none: return;
        case ValueType::text:
            if (const Text& text = *value.get_if<Text>(); !text.is_null()) hold_text(text.str());
            return;
        case ValueType::decimal: assign(*value.get_if<Decimal>()); return;
        case ValueType::whole:
            if (const Long whole = *value.get_if<Long>(); !whole.is_null()) {
                kind_ = Kind::whole;
                store(whole.value());
            }
            return;
        case ValueType::date:
        case ValueType::datetime: {
            const DateTime moment = value.datetime();
            if (moment.is_null()) return;
            kind_ = Kind::datetime;
            store(moment.time());
            store(moment.date(), 8);
            // Tells a date from a datetime at midnight, so that `value` gives back the type that
            // was put in.
            store(value.type() == ValueType::date, 12);
            return;
        }
        default:
            if (value.is_null()) return;
            store(new Value{value});
            kind_ = Kind::boxed;
    }
}

void Cell::assign(const Decimal& amount) {
    if (owns_memory()) release();
    kind_ = Kind::null;
    if (amount.is_null()) return;
    const auto units = amount.small_units();
    if (!units) {
        store(new Value{amount});
        kind_ = Kind::boxed;
        return;
    }
    kind_ = Kind::decimal;
    store(*units);
    store(static_cast<std::int8_t>(amount.places()), 8);
}

// A text of 20 bytes moves `room` on by 20, and the pointer kept is the new `room` less 20; one of
// 14 or fewer stays in the cell and leaves `room` alone.
void Cell::assign(std::string_view utf8, char*& room) {
    if (owns_memory()) release();
    if (room_for(utf8) == 0) return hold_text(utf8);
    room = std::ranges::copy(utf8, room).out;
    store(room - utf8.size());
    store(static_cast<std::uint32_t>(utf8.size()), 8);
    kind_ = Kind::row_text;
}

// The raw copy at first holds the other cell's pointer, which `hold_text` or a new box replaces,
// so that the two never free the same memory.
Cell::Cell(const Cell& other) : bytes_(other.bytes_), kind_(other.kind_) {
    if (kind_ == Kind::long_text || kind_ == Kind::row_text) hold_text(other.text());
    if (kind_ == Kind::boxed) store(new Value{*other.load<Value*>()});
}

Value Cell::value(ValueType type) const {
    switch (kind_) {
        case Kind::short_text:
        case Kind::long_text:
        case Kind::row_text: return text();
        case Kind::whole: return load<std::int64_t>();
        case Kind::decimal: return Decimal::from_units(load<std::int64_t>(), load<std::int8_t>(8));
        case Kind::datetime:
            return load<bool>(12) ? Value{load<Date>(8)} : Value{DateTime{load<Date>(8), load<Time>()}};
        case Kind::boxed: return *load<Value*>();
        case Kind::null: break;
    }
    return Value::null_of(type);
}

void Cell::value_into(ValueType type, Value& into) const {
    switch (kind_) {
        case Kind::short_text:
        case Kind::long_text:
        case Kind::row_text:
            if (Text* held = into.get_if<Text>()) return held->assign(text());
            break;
        case Kind::decimal:
            if (Decimal* held = into.get_if<Decimal>()) {
                *held = Decimal::from_units(load<std::int64_t>(), load<std::int8_t>(8));
                return;
            }
            break;
        default: break;
    }
    into = value(type);
}

void Cell::hold_text(std::string_view utf8) {
    if (utf8.size() <= longest_short_text) {
        std::ranges::copy(utf8, bytes_.begin());
        bytes_.back() = static_cast<char>(utf8.size());
        kind_ = Kind::short_text;
    } else {
        char* copy = new char[utf8.size()];
        std::ranges::copy(utf8, copy);
        store(copy);
        store(static_cast<std::uint32_t>(utf8.size()), 8);
        kind_ = Kind::long_text;
    }
}

std::string_view Cell::text() const {
    if (kind_ == Kind::short_text) return {bytes_.data(), static_cast<std::size_t>(bytes_.back())};
    return {load<char*>(), load<std::uint32_t>(8)};
}

// Needs `owns_memory()` to hold: the bytes of any other kind would be deleted as a pointer. The
// kind stays, so a cell used further needs a new one.
void Cell::release() {
    if (kind_ == Kind::long_text) {
        delete[] load<char*>();
    } else {
        delete load<Value*>();
    }
}

}  // namespace rt
