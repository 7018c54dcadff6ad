#pragma once

#include <cstdint>
#include <string_view>

namespace rt {

/// Somewhere to write bytes, one run after the other.
class OutputStream {
public:
    virtual ~OutputStream() = default;

    /// Writes at the current position and moves past what was written. Gives the number of bytes written, or
    /// -1; anything but `bytes.size()` means that the stream is incomplete.
    [[nodiscard]] virtual std::int64_t write(std::string_view bytes) = 0;
};

}  // namespace rt
