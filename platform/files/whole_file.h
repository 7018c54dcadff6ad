#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rt {

/// The bytes of a file, read to its end; nothing where it cannot be, such as a folder of that name or a file
/// that the user may not read.
std::optional<std::string> read_whole_file(const std::filesystem::path& file);

}  // namespace rt
