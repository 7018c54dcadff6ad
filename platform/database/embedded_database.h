#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include "host_interface/database/connection.h"

namespace rt {

/// Opens a database file, creating an empty one when there is none. It takes the server's dialect and gives
/// the server's answers. A write waits at most `patience` for another desk and then fails. Throws
/// `DatabaseError`, naming the file and leaving it alone, when it is unreadable, damaged or another
/// program's.
std::unique_ptr<Connection> open_embedded_database(const std::filesystem::path& file,
                                                   std::chrono::milliseconds patience = std::chrono::seconds{
                                                       5});

/// Runs statements separated by ";", within whatever transaction is open. Throws `DatabaseError` with the
/// line of the first one that fails.
void run_script(Connection& connection, std::string_view script);

}  // namespace rt
