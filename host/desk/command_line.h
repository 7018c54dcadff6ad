#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

struct CommandLine {
    /// What the program does instead of starting the desk, where the line asks for it.
    enum class Task { desk, help, faces, install_faces, remove_faces };

    std::optional<std::filesystem::path> database;
    std::optional<std::string> operator_code;
    std::optional<std::string> window_class;
    Task task = Task::desk;
};

/// Throws `std::invalid_argument`, naming the word, for an unknown option, a missing value or a stray word.
CommandLine parse_command_line(int count, char** words);

/// What `--help` prints.
std::string usage();

}  // namespace host
