#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

struct CommandLine {
    /// What the program does instead of starting the desk, where the line asks for it.
    enum class Task { desk, help, faces, install_faces, remove_faces };

    std::optional<std::filesystem::path> database;
    /// libpq's connection string or URI of the shop's server.
    std::optional<std::string> server;
    /// A shop that the desk creates holds the demo shop.
    bool demo = false;
    std::optional<std::string> operator_code;
    std::optional<std::string> window_class;
    Task task = Task::desk;
};

/// Throws `std::invalid_argument`, naming the word, for an unknown option, a missing value or a stray word.
CommandLine parse_command_line(int count, char** words);

/// Overwrites each connection string that stands in `words` with its password masked, so that the list of
/// processes, which shows the program's words to every user of the machine, no longer holds the password.
/// The words keep their length: a longer masked string is cut.
void hide_server_password(int count, char** words);

/// What `--help` prints.
std::string usage();

}  // namespace host
