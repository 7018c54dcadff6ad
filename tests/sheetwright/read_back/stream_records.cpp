/*
 * Splits a workbook's only stream into records and lets tests look them up by id or view them as
 * hex. Each record has a four-byte header, the id and then the data length, both little-endian
 * words; the walk goes from one header to the next by that length.
 */
#include "tests/sheetwright/read_back/stream_records.h"

#include <algorithm>
#include <stdexcept>

#include "tests/platform/compound_file/support/compound_files.h"

namespace support {
namespace {

// The casts keep bytes from 0x80 up from turning negative. at() throws when the stream ends inside
// a header.
unsigned word_at(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes.at(at)) | static_cast<unsigned char>(bytes.at(at + 1)) << 8;
}

}  // namespace

std::string hex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : bytes) {
        if (!text.empty()) text += ' ';
        text += {digits[byte >> 4], digits[byte & 15]};
    }
    return text;
}

unsigned StreamRecord::u16(std::size_t at) const {
    return word_at(bytes, 4 + at);
}

std::vector<StreamRecord> StreamRecords::with_id(int id) const {
    std::vector<StreamRecord> found;
    std::ranges::copy_if(all, std::back_inserter(found), [&](const StreamRecord& r) { return r.id == id; });
    return found;
}

std::vector<std::size_t> StreamRecords::continued_lengths(int id) const {
    constexpr int continuation = 0x003C;
    std::vector<std::size_t> lengths;
    // The empty list lets the first record in whatever its id; after it only CONTINUE records
    // pass. Without a match the result is empty.
    for (auto record = std::ranges::find(all, id, &StreamRecord::id);
         record != all.end() && (lengths.empty() || record->id == continuation); ++record) {
        lengths.push_back(record->length());
    }
    return lengths;
}

StreamRecords read_records(const std::filesystem::path& workbook) {
    const auto streams = read_streams(workbook);
    if (streams.size() != 1) throw std::runtime_error(workbook.string() + " does not have one stream");
    const auto& [name, bytes] = *streams.begin();

    StreamRecords records{name, bytes.size()};
    for (std::size_t offset = 0; offset < bytes.size();) {
        // A header of 09 08 10 00 gives id 0x0809 and 16 bytes of data, so 20 bytes in all.
        const std::size_t size = 4 + word_at(bytes, offset + 2);
        if (offset + size > bytes.size()) throw std::runtime_error("the stream ends inside a record");
        records.all.push_back({static_cast<int>(word_at(bytes, offset)), offset, bytes.substr(offset, size)});
        offset += size;
    }
    return records;
}

}  // namespace support
