#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A workbook's stream, record by record. Link `xls_read_back`.

namespace support {

/// "09 08 10 00".
std::string hex(std::string_view bytes);

struct StreamRecord {
    int id = 0;
    /// Of its header, in the stream.
    std::size_t offset = 0;
    /// With the header.
    std::string bytes;

    std::size_t length() const { return bytes.size() - 4; }
    /// The little-endian number that starts `at` bytes into the data.
    unsigned u16(std::size_t at) const;
    unsigned u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::string hex() const { return support::hex(bytes); }
};

struct StreamRecords {
    std::string stream_name;
    std::size_t size = 0;
    std::vector<StreamRecord> all;

    std::vector<StreamRecord> with_id(int id) const;
    /// Throws when there is none.
    StreamRecord first(int id) const { return with_id(id).at(0); }
    /// The lengths of the first record with that id and of the CONTINUE records after it.
    std::vector<std::size_t> continued_lengths(int id) const;
};

/// Throws unless the file has exactly one stream, and that ends with the end of a record.
StreamRecords read_records(const std::filesystem::path& workbook);

}  // namespace support
