#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "sheetwright/workbook/record.h"

namespace sheetwright {

/// The shared string table of a BIFF8 workbook: every distinct cell text once, in the order of arrival.
///
/// A large export has a million of them, so it packs the texts into blocks, each after its size, and finds
/// them through a flat index of its own. A general map would take several times the memory of the texts.
class n_cst_sst {
public:
    /// The index, counted from 0, of a text in UTF-16LE, which is entered if it is new. It is first cut to
    /// the 32,767 units that a cell can hold.
    std::uint32_t of_add_string(std::string_view utf16le);

    /// Hands over the SST record and its CONTINUE records, one by one, for that position in the stream.
    void of_get_sst(std::size_t offset, const std::function<void(const Record&)>& take);
    /// The EXTSST record, which tells where the last `of_get_sst` put every eighth text.
    Record of_get_extsst() const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        /// Where the text is kept; 0 in a free slot.
        std::uint32_t place = 0;
    };
    /// Texts one after the other, each after its index and its size in bytes.
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    struct st_extsst_item {
        /// From the start of the stream, and from that of the record.
        std::uint32_t il_absolute_pos;
        std::uint16_t ii_relative_pos;
    };

    /// The text's slot, or the free one where it belongs.
    Slot& slot_for(std::uint32_t hash, std::string_view text);
    void grow_index();
    /// Keeps a copy of the text, under the next index, and gives its place: the block, counted from 1, in the
    /// upper half and the offset in that block, in units of two bytes, in the lower half.
    std::uint32_t keep(std::string_view text);
    const char* kept(std::uint32_t place) const;

    std::vector<Block> blocks_;
    std::uint32_t distinct_count_ = 0;
    /// A power of two in size, and at most three quarters full.
    std::vector<Slot> slots_ = std::vector<Slot>(64);
    /// Repeats included.
    std::uint32_t il_total_in_doc = 0;
    std::vector<st_extsst_item> i_extsst_items;
};

}  // namespace sheetwright
