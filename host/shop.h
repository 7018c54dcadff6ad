#pragma once

#include <filesystem>

namespace host {

/// What a database that has to be created holds besides the tables.
enum class NewShop { empty, demo };

/// Connects `sqlca` to the shop in `file`. A missing file is created, whole or not at all; one that exists is
/// used as it is. Throws `rt::DatabaseError`, naming the file, when it cannot be made or read or is not a
/// shop's database.
void open_shop(const std::filesystem::path& file, NewShop contents);

/// Registers the host's classes, functions and report definitions and loads the libraries. Faults,
/// naming it, when one is missing or cannot be loaded. Calling it again does no harm.
void load_application();

}  // namespace host
