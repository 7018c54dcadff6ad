/*
 * Reads the requested bytes from the kernel with getrandom and spells each as two hexadecimal
 * digits.
 */
#include "platform/database/random_digits.h"

#include <sys/random.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <vector>

#include "host_interface/database/connection.h"

namespace rt {

std::string random_digits(std::size_t bytes, const std::string& failing) {
    std::vector<unsigned char> random(bytes);
    for (std::size_t got = 0; got < bytes;) {
        // One call may give fewer bytes than asked for, or be interrupted by a signal, so the loop
        // goes on from `got` until the buffer is full.
        const ssize_t more = ::getrandom(random.data() + got, bytes - got, 0);
        if (more < 0 && errno == EINTR) continue;
        if (more < 0)
            throw DatabaseError(failing + std::error_code{errno, std::generic_category()}.message());
        got += static_cast<std::size_t>(more);
    }
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // High half first: 0xA3 becomes "a3".
    for (const unsigned char byte : random) (text += digits[byte >> 4]) += digits[byte & 0xf];
    return text;
}

}  // namespace rt
