#include "sheetwright/support/stream_buffer.h"

#include <utility>

namespace sheetwright {
namespace {

/// About a megabyte: what a sheet may keep in memory before its pieces go to the temporary file.
constexpr std::size_t pieces_in_memory = 256;
/// The temporary file is written and read in blocks of this size.
constexpr std::size_t spill_buffer_size = std::size_t{1} << 18;

}  // namespace

void n_xls_data::of_add_item() {
    if (ib_arr.size() >= pieces_in_memory && !cannot_spill_) spill();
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

void n_xls_data::spill() {
    if (!spilled_) {
        spilled_.reset(std::tmpfile());
        if (!spilled_) {
            cannot_spill_ = true;
            return;
        }
        // Without a buffer of ours the size would go unheeded.
        spill_buffer_ = std::make_unique_for_overwrite<char[]>(spill_buffer_size);
        std::setvbuf(spilled_.get(), spill_buffer_.get(), _IOFBF, spill_buffer_size);
    }
    // All of them are full: a piece that is filling is always the last.
    while (ib_arr.size() > 1) {
        const std::string& piece = ib_arr.front();
        spill_failed_ =
            spill_failed_ || std::fwrite(piece.data(), 1, piece.size(), spilled_.get()) != piece.size();
        ++spilled_pieces_;
        ib_arr.pop_front();
    }
}

bool n_xls_data::write_spilled(rt::OutputStream& stream) {
    const auto file = std::exchange(spilled_, nullptr);
    const std::size_t pieces = std::exchange(spilled_pieces_, 0);
    if (!file) return true;
    if (std::exchange(spill_failed_, false) || std::fflush(file.get()) != 0 ||
        std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    std::string piece(ii_max_current_size, '\0');
    for (std::size_t i = 0; i < pieces; ++i) {
        if (std::fread(piece.data(), 1, piece.size(), file.get()) != piece.size()) return false;
        if (stream.write(piece) != std::ssize(piece)) return false;
    }
    return true;
}

int n_xls_data::of_write(rt::OutputStream& stream) {
    const bool spilled_written = write_spilled(stream);
    const std::deque<std::string> pieces = std::exchange(ib_arr, {});
    if (!spilled_written) return -1;
    for (const std::string& piece : pieces) {
        if (stream.write(piece) != std::ssize(piece)) return -1;
    }
    return 1;
}

}  // namespace sheetwright
