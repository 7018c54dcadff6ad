/*
 * Turns texts into the bytes that each file version stores, and puts those bytes into records
 * behind their length. A caller encodes first and hands on the result: `cut`, `add_name` and
 * `add_text` take stored bytes, not UTF-8. `is_unicode` selects the form and the unit of every
 * length, while `bof` goes by the version number.
 */
#include "sheetwright/workbook/biff_version.h"

#include "host_interface/values/encoding.h"
#include "sheetwright/support/unicode.h"

namespace sheetwright {
namespace {

// Needs more than `max_units` units, as `cut` ensures. For 255 it looks at byte 509, the high byte
// of the last unit to be kept; 0xD8 to 0xDB there opens a pair, so 254 units remain.
std::string_view cut_utf16(std::string_view units, std::size_t max_units) {
    // Half a surrogate pair is no character, and some readers refuse a whole file over one.
    const bool splits_pair = max_units > 0 && (units[2 * max_units - 1] & 0xFC) == 0xD8;
    return units.substr(0, 2 * (max_units - splits_pair));
}

// Walks from the start, since a second byte can look like a character of its own. Two double-byte
// characters cut to 3 bytes keep 2.
std::string_view cut_gbk(std::string_view bytes, std::size_t max_bytes) {
    std::size_t end = 0;
    while (end < max_bytes) {
        const std::size_t width = static_cast<unsigned char>(bytes[end]) > 0x80 ? 2 : 1;
        if (end + width > max_bytes) break;
        end += width;
    }
    return bytes.substr(0, end);
}

}  // namespace

std::string BiffVersion::encode(const rt::Text& text) const {
    std::string stored;
    encode_into(stored, text.str());
    return stored;
}

void BiffVersion::encode_into(std::string& stored, std::string_view utf8) const {
    if (is_unicode) return n_cst_unicode::convert_into(stored, utf8);
    stored = rt::encoding::to_gbk(utf8);
}

std::string BiffVersion::encode(const rt::Blob& units) const {
    return is_unicode ? units.bytes().substr(0, units.size() / 2 * 2)
                      : encode(n_cst_unicode::of_unicode2ansi(units));
}

std::string_view BiffVersion::cut(std::string_view stored, std::size_t max_length) const {
    if (length(stored) <= max_length) return stored;
    return is_unicode ? cut_utf16(stored, max_length) : cut_gbk(stored, max_length);
}

void BiffVersion::add_name(Record& record, std::string_view stored) const {
    // The cut comes before the length is written, so that the count fits its single byte.
    stored = cut(stored, UINT8_MAX);
    record.u8(length(stored));
    if (is_unicode) record.u8(wide_characters);
    record.raw(stored);
}

void BiffVersion::add_text(Record& record, std::string_view stored) const {
    if (!is_unicode) return add_name(record, stored);
    record.u16(length(stored)).u8(wide_characters).raw(stored);
}

Record BiffVersion::bof(Substream type) const {
    Record record{RecordId::bof};
    record.u16(number, static_cast<std::uint16_t>(type));
    // A build and its year; BIFF8 adds the history flags and the lowest version that can read the file.
    return number == biff8.number ? record.u16(6319, 1997).u32(0x4041, 0x0106) : record.u16(2412, 1993);
}

}  // namespace sheetwright
