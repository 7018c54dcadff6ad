#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "sheetwright/support/packer.h"
#include "sheetwright/support/stream_buffer.h"

namespace sheetwright {

/// The records that the writers know, under the file format's names.
enum class RecordId : std::uint16_t {
    dimensions_biff5 = 0x0000,
    eof = 0x000A,
    protect = 0x0012,
    password = 0x0013,
    header = 0x0014,
    footer = 0x0015,
    externcount = 0x0016,
    externsheet = 0x0017,
    name = 0x0018,
    vertical_page_breaks = 0x001A,
    horizontal_page_breaks = 0x001B,
    selection = 0x001D,
    date_1904 = 0x0022,
    left_margin = 0x0026,
    right_margin = 0x0027,
    top_margin = 0x0028,
    bottom_margin = 0x0029,
    print_headers = 0x002A,
    print_gridlines = 0x002B,
    font = 0x0031,
    continuation = 0x003C,
    window1 = 0x003D,
    pane = 0x0041,
    codepage = 0x0042,
    defcolwidth = 0x0055,
    obj = 0x005D,
    colinfo = 0x007D,
    imdata = 0x007F,
    wsbool = 0x0081,
    gridset = 0x0082,
    hcenter = 0x0083,
    vcenter = 0x0084,
    boundsheet = 0x0085,
    palette = 0x0092,
    scl = 0x00A0,
    setup = 0x00A1,
    xf = 0x00E0,
    merged_cells = 0x00E5,
    sst = 0x00FC,
    labelsst = 0x00FD,
    extsst = 0x00FF,
    supbook = 0x01AE,
    dimensions = 0x0200,
    blank = 0x0201,
    number = 0x0203,
    label = 0x0204,
    row = 0x0208,
    window2 = 0x023E,
    style = 0x0293,
    format = 0x041E,
    bof = 0x0809,
};

struct BitField {
    int value;
    int lowest_bit;
};

/// The word that holds the fields. They are added, not masked: a value too wide runs into its neighbour.
constexpr std::uint32_t bit_fields(std::initializer_list<BitField> fields) {
    std::uint32_t word = 0;
    for (const auto [value, lowest_bit] : fields) word += static_cast<std::uint32_t>(value) << lowest_bit;
    return word;
}

/// One record, built field by field: `Record{RecordId::scl}.u16(zoom, 100)`. Fields are little-endian, and a
/// number that is too wide for its field keeps its low bits.
class Record {
public:
    /// The id and the length of the data.
    static constexpr std::size_t header_size = 4;

    explicit Record(RecordId id) { restart(id); }
    /// Begins another record in the memory of this one.
    Record& restart(RecordId id) {
        size_ = 0;
        return u16(static_cast<std::uint16_t>(id), 0);
    }

    Record& u8(std::integral auto... fields) { return pack<'C'>(fields...); }
    Record& u16(std::integral auto... fields) { return pack<'v'>(fields...); }
    Record& u32(std::integral auto... fields) { return pack<'V'>(fields...); }
    Record& f64(std::same_as<double> auto... fields) { return pack<'d'>(fields...); }
    Record& raw(std::string_view bytes) {
        char* out = room_for(bytes.size());
        return end_at(out + bytes.copy(out, bytes.size()));
    }

    /// Header and data.
    std::string_view bytes() const { return {memory_.data(), size_}; }
    std::size_t size() const { return size_; }
    /// Without the header.
    std::string_view data() const { return bytes().substr(header_size); }

private:
    template <char letter>
    Record& pack(auto... fields) {
        char* out = room_for(sizeof...(fields) * n_xls_subroutines_v5::widest_field);
        ((out = n_xls_subroutines_v5::pack_at(out, letter, fields)), ...);
        return end_at(out);
    }
    /// Where the next bytes go.
    char* room_for(std::size_t count) {
        if (size_ + count > memory_.size()) memory_.resize(2 * size_ + count);
        return memory_.data() + size_;
    }
    Record& end_at(const char* end) {
        size_ = static_cast<std::size_t>(end - memory_.data());
        n_xls_subroutines_v5::pack_at(memory_.data() + sizeof(RecordId), 'v', size_ - header_size);
        return *this;
    }

    /// Longer than the record, so that a cell's fields are plain stores.
    std::string memory_;
    std::size_t size_ = 0;
};

/// A stretch of the workbook's stream. It continues records that are too long and counts the bytes.
class RecordBuffer {
public:
    /// `limit` is the size, with its header, of the longest record that stays whole.
    explicit RecordBuffer(std::size_t limit) : limit_(limit) {}

    /// A longer record is cut after `limit` bytes, and CONTINUE records of up to `limit` data bytes carry the
    /// rest: the first piece has four data bytes fewer than a full continuation.
    void of_append(const Record& record) {
        record.size() <= limit_ ? append_bytes(record.bytes()) : of_add_continue(record.bytes());
    }
    /// What `of_append` would add to `size`.
    std::size_t stored_size(const Record& record) const {
        return record.size() + (record.size() - 1) / limit_ * Record::header_size;
    }
    /// The bytes appended so far, written or not.
    std::size_t size() const { return size_; }

    /// Moves the bytes that it holds to the stream; false when a write fails.
    [[nodiscard]] bool write_to(rt::OutputStream& stream) { return data_.of_write(stream) == 1; }

private:
    void of_add_continue(std::string_view record);
    void append_bytes(std::string_view bytes) {
        data_.of_append(bytes);
        size_ += bytes.size();
    }

    n_xls_data data_;
    std::size_t limit_;
    std::size_t size_ = 0;
};

}  // namespace sheetwright
