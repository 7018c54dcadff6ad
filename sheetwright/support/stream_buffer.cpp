#include "sheetwright/support/stream_buffer.h"

#include <algorithm>
#include <utility>

namespace sheetwright {
namespace {

/// About 250 KiB. A whole number of pieces, so that the pieces of a block read back from the temporary
/// file are those that went into it.
constexpr std::size_t block_size = 64 * n_xls_data::ii_max_current_size;

/// False at the first write that fails or is short.
bool write_pieces(rt::OutputStream& stream, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, n_xls_data::ii_max_current_size);
        if (stream.write(piece) != std::ssize(piece)) return false;
        bytes.remove_prefix(piece.size());
    }
    return true;
}

}  // namespace

void n_xls_data::of_add_item() {
    if (blocks_.empty()) {
        // It grows as it fills, since most stretches are short.
        blocks_.emplace_back();
    } else if (spill(blocks_.back())) {
        blocks_.back().clear();
    } else {
        blocks_.emplace_back().reserve(block_size);
    }
}

int n_xls_data::of_append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (blocks_.empty() || blocks_.back().size() == block_size) of_add_item();
        std::string& block = blocks_.back();
        const std::string_view fitting = bytes.substr(0, block_size - block.size());
        if (const std::size_t needed = block.size() + fitting.size(); needed > block.capacity())
            block.reserve(std::min(block_size, std::max(needed, 2 * block.capacity())));
        block += fitting;
        bytes.remove_prefix(fitting.size());
    }
    return 1;
}

bool n_xls_data::spill(std::string_view block) {
    if (!spilled_ && !cannot_spill_) {
        spilled_.reset(std::tmpfile());
        cannot_spill_ = !spilled_;
        // Blocks go to the file and come back as they are, with no buffer of the C library in between.
        if (spilled_) std::setvbuf(spilled_.get(), nullptr, _IONBF, 0);
    }
    if (!spilled_) return false;
    spill_failed_ =
        spill_failed_ || std::fwrite(block.data(), 1, block.size(), spilled_.get()) != block.size();
    return true;
}

bool n_xls_data::write_spilled(rt::OutputStream& stream, std::string& last_block) {
    if (!spill(last_block) || std::exchange(spill_failed_, false) || std::fflush(spilled_.get()) != 0 ||
        std::fseek(spilled_.get(), 0, SEEK_SET) != 0)
        return false;
    last_block.resize(block_size);
    while (const std::size_t read = std::fread(last_block.data(), 1, block_size, spilled_.get())) {
        if (!write_pieces(stream, {last_block.data(), read})) return false;
    }
    return std::ferror(spilled_.get()) == 0;
}

int n_xls_data::of_write(rt::OutputStream& stream) {
    std::deque<std::string> blocks = std::exchange(blocks_, {});
    if (spilled_) {
        const bool written = write_spilled(stream, blocks.back());
        spilled_.reset();
        return written ? 1 : -1;
    }
    for (const std::string& block : blocks) {
        if (!write_pieces(stream, block)) return -1;
    }
    return 1;
}

}  // namespace sheetwright
