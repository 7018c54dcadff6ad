#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "host_interface/values/nullable.h"

namespace rt {

/// UTF-8 text that can be null. It starts empty. Equality is exact (case and trailing blanks count), order is
/// that of GBK, and null spreads through `+`.
class Text : NullAwareOrder<Text> {
public:
    Text() = default;
    Text(Null) : null_(true) {}
    Text(const char* utf8) : utf8_(utf8) {}
    Text(std::string_view utf8) : utf8_(utf8) {}
    Text(std::string utf8) : utf8_(std::move(utf8)) {}
    /// Takes other bytes into the memory that it has, where a new text would need its own: for a value that
    /// is refilled row after row.
    void assign(std::string_view utf8) {
        // Appending to the emptied text is the short way; assigning would first check whether the bytes are
        // its own.
        utf8_.clear();
        utf8_.append(utf8);
        null_ = false;
    }

    bool is_null() const { return null_; }
    /// Null or "": what most checks of an entry mean by "nothing entered".
    bool is_empty() const { return utf8_.empty(); }
    /// The UTF-8 bytes; empty for null.
    const std::string& str() const { return utf8_; }
    Text or_empty() const { return utf8_; }
    std::partial_ordering compare(const Text& other) const;

    Text& operator+=(const Text& tail);
    friend Text operator+(Text head, const Text& tail) { return std::move(head += tail); }

private:
    std::string utf8_;
    bool null_ = false;
};

std::ostream& operator<<(std::ostream& out, const Text& text);

// Lengths and positions are those of GBK: an ASCII character counts 1, any other 2, and the first position is
// 1. Nothing matches or is cut inside a character: one that does not fit whole is left out. Null gives null.

Long len(const Text& text);
Text left(const Text& text, Long count);
Text right(const Text& text, Long count);
Text mid(const Text& text, Long start);
Text mid(const Text& text, Long start, Long count);
/// The position of the first `needle` at or after `start`; 0 when there is none or the needle is empty.
Long pos(const Text& text, const Text& needle, Long start = 1);

/// The trims remove U+0020 only.
Text trim(const Text& text);
Text left_trim(const Text& text);
Text right_trim(const Text& text);
/// Null, empty or blanks only.
bool is_blank(const Text& text);

/// Changes ASCII letters only.
Text upper(const Text& text);
Text lower(const Text& text);
Text space(Long count);

/// The form in which names of classes, events, columns and properties are compared: ASCII lower case.
std::string folded(std::string_view name);
bool same_name(std::string_view a, std::string_view b);

}  // namespace rt
