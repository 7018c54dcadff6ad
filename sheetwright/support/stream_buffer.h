#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_interface/files/output_stream.h"
#include "host_interface/values/blob.h"

namespace sheetwright {

/// Collects the records of one stretch of a workbook's stream. It keeps them in pieces, so that what it
/// already holds is never moved, however large a sheet grows.
class n_xls_data {
public:
    /// The size of every piece but the last, and so of the writes that the stream gets.
    static constexpr std::size_t ii_max_current_size = 4048;

    /// Adds the bytes at the end; a null blob has none. Gives 1.
    int of_append(std::string_view bytes);
    int of_append(const rt::Blob& bytes) { return of_append(bytes.bytes()); }

    /// Writes the pieces in order and gives 1, or stops at the first write that fails or is short and gives
    /// -1. Either way the buffer is empty afterwards.
    [[nodiscard]] int of_write(rt::OutputStream& stream);

private:
    void of_add_item();

    std::vector<std::string> ib_arr;
};

}  // namespace sheetwright
