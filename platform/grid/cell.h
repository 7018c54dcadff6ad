#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "host_interface/values/value.h"

namespace rt {

/// A value in 16 bytes, a third of a `Value`: a report holds millions of them. Short texts, amounts and dates
/// need no allocation. It starts as null, and a null has no type of its own: its column knows that.
class Cell {
public:
    Cell() = default;
    explicit Cell(const Value& value) { assign(value); }
    /// The same as from a `Value` that holds it.
    explicit Cell(const Decimal& amount) { assign(amount); }
    Cell(const Cell& other);
    /// A text in its row's room is copied, as the new cell may outlive the row. Otherwise two stores, where
    /// swapping went byte by byte: a report moves millions of cells.
    Cell(Cell&& other) : bytes_(other.bytes_), kind_(std::exchange(other.kind_, Kind::null)) {
        if (kind_ == Kind::row_text) hold_text(text());
    }
    Cell& operator=(const Cell& other) { return *this = Cell{other}; }
    Cell& operator=(Cell&& other) {
        if (this != &other) {
            if (owns_memory()) release();
            bytes_ = other.bytes_;
            kind_ = std::exchange(other.kind_, Kind::null);
            if (kind_ == Kind::row_text) hold_text(text());
        }
        return *this;
    }
    ~Cell() {
        if (owns_memory()) release();
    }

    /// In place: the same as assigning a new cell, without building one first.
    void assign(const Value& value);
    void assign(const Decimal& amount);
    /// The room that `utf8` takes outside the cell.
    static std::size_t room_for(std::string_view utf8) {
        return utf8.size() > longest_short_text ? utf8.size() : 0;
    }
    /// A text that needs room is copied to `room`, which then moves past it. The room must last as long as
    /// the cell: a row keeps it behind its cells.
    void assign(std::string_view utf8, char*& room);

    bool is_null() const { return kind_ == Kind::null; }
    /// What was put in; a null comes back as a null of `type`.
    Value value(ValueType type) const;
    /// The same into `value`, which keeps its memory.
    void value_into(ValueType type, Value& value) const;

private:
    enum class Kind : std::uint8_t { null, short_text, long_text, row_text, whole, decimal, datetime, boxed };
    static constexpr std::size_t longest_short_text = 14;

    template <class T>
    T load(std::size_t offset = 0) const;
    template <class T>
    void store(T field, std::size_t offset = 0);

    bool owns_memory() const { return kind_ == Kind::long_text || kind_ == Kind::boxed; }
    void hold_text(std::string_view utf8);
    std::string_view text() const;
    void release();

    alignas(8) std::array<char, longest_short_text + 1> bytes_{};
    Kind kind_ = Kind::null;
};

}  // namespace rt
