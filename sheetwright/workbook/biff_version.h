#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host_interface/values/blob.h"
#include "host_interface/values/text.h"
#include "host_interface/windows/message_box.h"
#include "sheetwright/workbook/record.h"

namespace sheetwright {

/// What a BOF record opens.
enum class Substream : std::uint16_t { globals = 0x0005, worksheet = 0x0010 };

/// The values in which the two versions of the file differ, and the form in which each stores a text:
/// UTF-16LE counted in 16-bit units, or GBK counted in bytes.
struct BiffVersion {
    std::uint16_t number;
    std::string_view stream_name;
    /// The size, with its header, of the longest record that is not continued.
    std::size_t record_limit;
    bool is_unicode;
    /// Of the message that refuses a custom colour.
    rt::Icon color_refusal_icon;
    /// How many rows a sheet has; readers refuse a file with a cell beyond them.
    std::int64_t rows;

    /// The stored form. Null is the empty text, and a character that GBK lacks becomes "?" there.
    std::string encode(const rt::Text& text) const;
    /// The same in the memory of `stored`.
    void encode_into(std::string& stored, std::string_view utf8) const;
    /// The stored form of a text given as UTF-16LE. A last odd byte is dropped.
    std::string encode(const rt::Blob& units) const;
    /// The length of a stored text as the file counts it.
    std::size_t length(std::string_view stored) const { return stored.size() / (is_unicode ? 2 : 1); }
    /// The whole characters of a stored text that lie within that length.
    std::string_view cut(std::string_view stored, std::size_t max_length) const;

    /// Adds a sheet's or a font's name with its length, cut to 255.
    void add_name(Record& record, std::string_view stored) const;
    /// Adds a number format, header or footer with its length. BIFF5 cuts it to 255.
    void add_text(Record& record, std::string_view stored) const;
    Record bof(Substream type) const;
};

inline constexpr BiffVersion biff8{0x0600, "Workbook", 8224, true, rt::Icon::stop, 65536};
inline constexpr BiffVersion biff5{0x0500, "Book", 2080, false, rt::Icon::information, 16384};

/// The option byte that says that a BIFF8 text has 16-bit units.
inline constexpr int wide_characters = 1;

}  // namespace sheetwright
