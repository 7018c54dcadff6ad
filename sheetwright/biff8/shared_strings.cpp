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

/// A kept text is its index, its size in bytes and its units: an even number of bytes in all.
constexpr std::size_t kept_head_size = sizeof(std::uint32_t) + sizeof(std::uint16_t);
static_assert(2 * longest_text <= UINT16_MAX);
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

std::string_view kept_text(const char* kept) {
    return {kept + kept_head_size, read_at<std::uint16_t>(kept + sizeof(std::uint32_t))};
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
        if (slot.place == 0 || (slot.hash == hash && kept_text(kept(slot.place)) == text)) return slot;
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
    const std::size_t needed = kept_head_size + text.size();
    if (blocks_.empty() || blocks_.back().size + needed > block_size) {
        if (blocks_.size() == most_blocks) throw std::length_error("too many distinct texts");
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(block_size)});
    }
    Block& block = blocks_.back();
    char* const kept = block.bytes.get() + block.size;
    const std::uint32_t number = distinct_count_++;
    const auto size = static_cast<std::uint16_t>(text.size());
    std::memcpy(kept, &number, sizeof number);
    std::memcpy(kept + sizeof number, &size, sizeof size);
    text.copy(kept + kept_head_size, text.size());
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
    for (const Block& block : blocks_) {
        for (std::size_t at = 0; at < block.size; ++i) {
            std::string_view text = kept_text(block.bytes.get() + at);
            at += kept_head_size + text.size();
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
