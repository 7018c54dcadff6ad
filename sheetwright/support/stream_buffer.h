#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "host_interface/files/output_stream.h"
#include "host_interface/values/blob.h"

namespace sheetwright {

/// Collects the records of one stretch of a workbook's stream. It keeps them in pieces, so that what it
/// already holds is never moved, however large a sheet grows.
///
/// A sheet's cells can only go to the file after the shared strings, which are complete only when the last
/// cell is written. So beyond a megabyte the earlier pieces wait in a temporary file of their own, which
/// leaves no trace, instead of in memory; where none can be made they stay in memory.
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
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void of_add_item();
    /// Moves the full pieces but the last few to the temporary file.
    void spill();
    [[nodiscard]] bool write_spilled(rt::OutputStream& stream);

    std::deque<std::string> ib_arr;
    /// The temporary file's own buffer: the C library would otherwise move a few kilobytes at a time. It
    /// outlives the file.
    std::unique_ptr<char[]> spill_buffer_;
    std::unique_ptr<std::FILE, Closing> spilled_;
    std::size_t spilled_pieces_ = 0;
    /// A piece could not be put into the temporary file, so that the stretch is incomplete.
    bool spill_failed_ = false;
    bool cannot_spill_ = false;
};

}  // namespace sheetwright
