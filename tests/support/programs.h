#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace support {

/// How a program that was run has ended, and what it printed.
struct ProgramRun {
    /// Its exit status; -1 when it could not be started or was ended by a signal.
    int status = -1;
    std::string output;
    /// What it printed on its standard error, or why it could not be started.
    std::string errors;
};

/// Where a program runs: its working folder (this process's where empty), and the variables of its
/// environment that differ from this process's, each set to its value or, where it has none, removed.
struct ProgramPlace {
    std::filesystem::path folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

/// Runs the program `words[0]`, sought on PATH unless it holds a slash, with the other words as its
/// arguments as they stand: no shell reads them. Its standard input is empty. Waits until it ends.
ProgramRun run_program(const std::vector<std::string>& words, const ProgramPlace& place = {});

/// What the program printed on its standard output. Throws, with the words and what the program printed
/// on its standard error, where it could not be started or did not end with the status 0.
std::string output_of(const std::vector<std::string>& words, const ProgramPlace& place = {});

/// The system's python, whose modules (xlrd) are the system's packages: a python3 found first on PATH,
/// such as a virtual environment's, may lack them.
inline const std::string system_python = "/usr/bin/python3";

}  // namespace support
