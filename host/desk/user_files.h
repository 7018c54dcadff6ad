#pragma once

#include <filesystem>

#include "host_interface/host/globals.h"

/// What the desk keeps in the user's XDG folders.
namespace host {

/// Each faults when neither the XDG variable nor HOME is set.
std::filesystem::path default_database();
std::filesystem::path settings_file();
/// Where the office suite that shows the desk's documents keeps settings of its own, apart from the user's.
std::filesystem::path office_folder();
/// Where the grids' custom filter conditions are saved.
std::filesystem::path search_file();
/// Where the desk records the saves that it sends to a server until it learns their outcome, a folder a shop.
std::filesystem::path save_records_folder();

/// Keys that the file lacks keep their defaults. A missing file is written with the defaults, where that is
/// possible, so that there is one to edit. Faults, naming file and key, when a value cannot be used.
Settings load_settings(const std::filesystem::path& file);

/// The code goes into document numbers, which have room for 8 letters or digits.
bool is_operator_code(const rt::Text& code);

}  // namespace host
