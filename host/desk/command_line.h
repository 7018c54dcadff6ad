#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

struct CommandLine {
    std::optional<std::filesystem::path> database;
    std::optional<std::string> operator_code;
    std::optional<std::string> window_class;
    bool help = false;
};

/// Throws `std::invalid_argument`, naming the word, for an unknown option, a missing value or a stray word.
CommandLine parse_command_line(int count, char** words);

/// What `--help` prints.
std::string usage();

}  // namespace host
