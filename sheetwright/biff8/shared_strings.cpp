#include "sheetwright/biff8/shared_strings.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "sheetwright/workbook/biff_version.h"

namespace sheetwright {
namespace {

constexpr std::size_t longest_text = 32767;
constexpr std::size_t strings_per_item = 8;
/// The length and the option byte.
constexpr std::size_t entry_head_size = 3;

/// A kept text is its index, its length and its units, padded to an even number of bytes. A text whose units
/// all lie below 256, as codes and numbers do, keeps one byte of each: the upper bit of its length says so.
constexpr std::size_t kept_head_size = sizeof(std::uint32_t) + sizeof(std::uint16_t);
constexpr std::uint16_t narrow_bit = 0x8000;
static_assert(longest_text < narrow_bit);
/// It holds the longest text after its head, and its offsets in units of two bytes fit the lower half of a
/// place, as the blocks' numbers fit the upper half.
constexpr std::size_t block_size = std::size_t{1} << 17;
constexpr std::size_t most_blocks = UINT16_MAX;

template <class T>
T read_at(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

struct KeptText {
    /// The units, or one byte of each when `narrow`.
    std::string_view bytes;
    bool narrow;

    /// What the kept text takes in its block.
    std::size_t footprint() const { return kept_head_size + (bytes.size() + 1) / 2 * 2; }
    bool equals(std::string_view utf16le) const {
        if (!narrow) return bytes == utf16le;
        if (utf16le.size() != 2 * bytes.size()) return false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (utf16le[2 * i] != bytes[i] || utf16le[2 * i + 1] != 0) return false;
        }
        return true;
    }
    /// In UTF-16LE, into `wide` when it must be widened.
    std::string_view utf16le(std::string& wide) const {
        if (!narrow) return bytes;
        wide.clear();
        for (const char byte : bytes) wide.append({byte, '\0'});
        return wide;
    }
};

KeptText kept_text(const char* kept) {
    const auto length = read_at<std::uint16_t>(kept + sizeof(std::uint32_t));
    const bool narrow = (length & narrow_bit) != 0;
    const std::size_t units = length & ~narrow_bit;
    return {{kept + kept_head_size, narrow ? units : 2 * units}, narrow};
}

bool is_narrow(std::string_view utf16le) {
    for (std::size_t i = 1; i < utf16le.size(); i += 2) {
        if (utf16le[i] != 0) return false;
    }
    return true;
}

/// The characters of `text` that fit into `record` after `reserved` other bytes.
std::string_view part_that_fits(std::string_view text, const Record& record, std::size_t reserved) {
    const std::size_t taken = std::min(record.size() + reserved, biff8.record_limit);
    return biff8.cut(text, (biff8.record_limit - taken) / 2);
}

}  // namespace

std::uint32_t n_cst_sst::of_add_string(std::string_view utf16le) {
    const std::string_view text = biff8.cut(utf16le.substr(0, utf16le.size() / 2 * 2), longest_text);
    ++il_total_in_doc;
    if (distinct_count_ * 4 >= slots_.size() * 3) grow_index();

    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
    Slot& slot = slot_for(hash, text);
    if (slot.place == 0) slot = {hash, keep(text)};
    return read_at<std::uint32_t>(kept(slot.place));
}

n_cst_sst::Slot& n_cst_sst::slot_for(std::uint32_t hash, std::string_view text) {
    for (std::size_t i = hash;; ++i) {
        Slot& slot = slots_[i & (slots_.size() - 1)];
        if (slot.place == 0 || (slot.hash == hash && kept_text(kept(slot.place)).equals(text))) return slot;
    }
}

void n_cst_sst::grow_index() {
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
    for (const Slot& slot : old) {
        if (slot.place == 0) continue;
        for (std::size_t i = slot.hash;; ++i) {
            if (Slot& free = slots_[i & (slots_.size() - 1)]; free.place == 0) {
                free = slot;
                break;
            }
        }
    }
}

std::uint32_t n_cst_sst::keep(std::string_view text) {
    const bool narrow = is_narrow(text);
    const std::size_t units = text.size() / 2;
    const std::size_t needed = kept_head_size + (narrow ? (units + 1) / 2 * 2 : text.size());
    if (blocks_.empty() || blocks_.back().size + needed > block_size) {
        if (blocks_.size() == most_blocks) throw std::length_error("too many distinct texts");
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(block_size)});
    }
    Block& block = blocks_.back();
    char* const kept = block.bytes.get() + block.size;
    const std::uint32_t number = distinct_count_++;
    const auto length = static_cast<std::uint16_t>(units | (narrow ? narrow_bit : 0));
    std::memcpy(kept, &number, sizeof number);
    std::memcpy(kept + sizeof number, &length, sizeof length);
    if (narrow) {
        for (std::size_t i = 0; i < units; ++i) kept[kept_head_size + i] = text[2 * i];
    } else {
        text.copy(kept + kept_head_size, text.size());
    }
    const auto place = static_cast<std::uint32_t>(blocks_.size() << 16 | block.size / 2);
    block.size += needed;
    return place;
}

const char* n_cst_sst::kept(std::uint32_t place) const {
    return blocks_[(place >> 16) - 1].bytes.get() + 2 * std::size_t{place & 0xFFFF};
}

void n_cst_sst::of_get_sst(std::size_t offset, const std::function<void(const Record&)>& take) {
    Record record{RecordId::sst};
    record.u32(il_total_in_doc, distinct_count_);
    const auto continue_record = [&] {
        take(record);
        offset += record.size();
        record.restart(RecordId::continuation);
    };

    i_extsst_items.clear();
    std::size_t i = 0;
    std::string wide;
    for (const Block& block : blocks_) {
        for (std::size_t at = 0; at < block.size; ++i) {
            const KeptText kept = kept_text(block.bytes.get() + at);
            at += kept.footprint();
            std::string_view text = kept.utf16le(wide);
            // A text's head stays with its first character.
            const bool head_fits = record.size() + entry_head_size <= biff8.record_limit;
            if (text.empty() ? !head_fits : part_that_fits(text, record, entry_head_size).empty())
                continue_record();
            if (i % strings_per_item == 0) {
                i_extsst_items.push_back({static_cast<std::uint32_t>(offset + record.size()),
                                          static_cast<std::uint16_t>(record.size())});
            }
            record.u16(biff8.length(text));
            while (true) {
                const std::string_view part = part_that_fits(text, record.u8(wide_characters), 0);
                record.raw(part);
                text.remove_prefix(part.size());
                if (text.empty()) break;
                continue_record();
            }
        }
    }
    take(record);
}

Record n_cst_sst::of_get_extsst() const {
    Record record{RecordId::extsst};
    record.u16(strings_per_item);
    for (const st_extsst_item& item : i_extsst_items)
        record.u32(item.il_absolute_pos).u16(item.ii_relative_pos, 0);
    return record;
}

}  // namespace sheetwright
