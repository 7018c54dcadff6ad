#include "platform/grid/cell.h"

#include <algorithm>
#include <cstring>

namespace rt {

static_assert(sizeof(Cell) == 16);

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

Cell::Cell(const Value& value) {
    if (const auto* text = value.get_if<Text>()) {
        if (!text->is_null()) hold_text(text->str());
    } else if (const auto* amount = value.get_if<Decimal>(); amount && amount->small_units()) {
        kind_ = Kind::decimal;
        store(*amount->small_units());
        store(static_cast<std::int8_t>(amount->places()), 8);
    } else if (value.is_null()) {
        return;
    } else if (const auto* whole = value.get_if<Long>()) {
        kind_ = Kind::whole;
        store(whole->value());
    } else if (is_dated(value.type())) {
        const DateTime moment = value.datetime();
        kind_ = Kind::datetime;
        store(moment.time());
        store(moment.date(), 8);
        store(value.type() == ValueType::date, 12);
    } else {
        store(new Value{value});
        kind_ = Kind::boxed;
    }
}

Cell::Cell(const Cell& other) : bytes_(other.bytes_), kind_(other.kind_) {
    if (kind_ == Kind::long_text) hold_text(other.text());
    if (kind_ == Kind::boxed) store(new Value{*other.load<Value*>()});
}

Value Cell::value(ValueType type) const {
    switch (kind_) {
        case Kind::short_text:
        case Kind::long_text: return text();
        case Kind::whole: return load<std::int64_t>();
        case Kind::decimal: return Decimal::from_units(load<std::int64_t>(), load<std::int8_t>(8));
        case Kind::datetime:
            return load<bool>(12) ? Value{load<Date>(8)} : Value{DateTime{load<Date>(8), load<Time>()}};
        case Kind::boxed: return *load<Value*>();
        case Kind::null: break;
    }
    return Value::null_of(type);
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

void Cell::release() {
    if (kind_ == Kind::long_text) {
        delete[] load<char*>();
    } else {
        delete load<Value*>();
    }
}

}  // namespace rt
