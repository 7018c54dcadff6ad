#include "sheetwright/support/stream_buffer.h"

#include <utility>

namespace sheetwright {

void n_xls_data::of_add_item() {
    ib_arr.emplace_back().reserve(ii_max_current_size);
}

int n_xls_data::of_append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (ib_arr.empty() || ib_arr.back().size() == ii_max_current_size) of_add_item();
        std::string& piece = ib_arr.back();
        const std::string_view fitting = bytes.substr(0, ii_max_current_size - piece.size());
        piece += fitting;
        bytes.remove_prefix(fitting.size());
    }
    return 1;
}

int n_xls_data::of_write(rt::OutputStream& stream) {
    for (const std::string& piece : std::exchange(ib_arr, {})) {
        if (stream.write(piece) != std::ssize(piece)) return -1;
    }
    return 1;
}

}  // namespace sheetwright
