#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace rt {

// By the system's calls: a stream of the standard library throws where a read fails, as it does in a folder.
std::optional<std::string> read_whole_file(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::string bytes;
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t read = ::read(descriptor, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) {
            ::close(descriptor);
            if (read < 0) return std::nullopt;
            return bytes;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(read));
    }
}

}  // namespace rt
