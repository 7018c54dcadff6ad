#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "sheetwright/workbook/record.h"

namespace sheetwright {

/// The shared string table of a BIFF8 workbook: every distinct cell text once, in the order of arrival.
///
/// A large export has a million of them, so it packs the texts into blocks and finds them through a flat
/// index of its own. A general map would take several times the memory of the texts.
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
        /// The text's index plus 1; 0 in a free slot.
        std::uint32_t number = 0;
    };
    struct st_extsst_item {
        /// From the start of the stream, and from that of the record.
        std::uint32_t il_absolute_pos;
        std::uint16_t ii_relative_pos;
    };

    /// The text's slot, or the free one where it belongs.
    Slot& slot_for(std::uint32_t hash, std::string_view text);
    void grow_index();

    std::pmr::monotonic_buffer_resource blocks_;
    std::deque<std::string_view> ib_st;
    /// A power of two in size, and at most three quarters full.
    std::vector<Slot> slots_ = std::vector<Slot>(64);
    /// Repeats included.
    std::uint32_t il_total_in_doc = 0;
    std::vector<st_extsst_item> i_extsst_items;
};

}  // namespace sheetwright
