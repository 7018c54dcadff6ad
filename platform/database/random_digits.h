#pragma once

#include <cstddef>
#include <string>

namespace rt {

/// `bytes` bytes from the system's random source, as lowercase hexadecimal digits, twice as many. Throws
/// `DatabaseError` with `failing` before the system's reason where the source cannot be read.
std::string random_digits(std::size_t bytes, const std::string& failing);

}  // namespace rt
