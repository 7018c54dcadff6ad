#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "host_interface/files/output_stream.h"
#include "host_interface/values/blob.h"

namespace sheetwright {

/// Collects the records of one stretch of a workbook's stream and hands them to the stream in pieces of
/// 4048 bytes, the last one shorter.
///
/// A sheet's cells can only go to the file after the shared strings, which are complete only when the last
/// cell is written. So the bytes gather in a block of memory of 64 pieces, and each block that fills goes
/// to a temporary file of their own, which leaves no trace, and is then filled again. Where no temporary file
/// can be made, full blocks stay in memory one after the other, and none of them moves again.
class n_xls_data {
public:
    /// The size of every piece but the last, and so of the writes that the stream gets.
    static constexpr std::size_t ii_max_current_size = 4048;

    n_xls_data() = default;
    n_xls_data(n_xls_data&&) noexcept = default;
    n_xls_data& operator=(n_xls_data&&) noexcept = default;

    /// Adds the bytes at the end; a null blob has none. Gives 1.
    int of_append(std::string_view bytes);
    int of_append(const rt::Blob& bytes) { return of_append(bytes.bytes()); }

    /// Writes the pieces in order and gives 1, or stops at the first write that fails or is short and gives
    /// -1. Either way the buffer is empty afterwards.
    [[nodiscard]] int of_write(rt::OutputStream& stream);

private:
    struct Closing {
        // The file leaves no trace and its blocks have been read back, so nothing hangs on the close.
        void operator()(std::FILE* file) const { (void)std::fclose(file); }
    };

    /// Makes room after a full block, or for the first byte.
    void of_add_item();
    /// Adds the block to the temporary file, which it makes first if need be. False when there is none.
    bool spill(std::string_view block);
    /// Writes what is in the temporary file, the last block too, reading it back into that block's memory.
    [[nodiscard]] bool write_spilled(rt::OutputStream& stream, std::string& last_block);

    /// In the order of the stream; every one is full but the last. Only the last once a block has spilled.
    std::deque<std::string> blocks_;
    std::unique_ptr<std::FILE, Closing> spilled_;
    /// A block could not be put into the temporary file, so that the stretch is incomplete.
    bool spill_failed_ = false;
    bool cannot_spill_ = false;
};

}  // namespace sheetwright
