#pragma once

#include <filesystem>

#include "host_interface/values/text.h"

// Files as scripts name them. A script builds its paths with "\" between the parts ("temp.wmf" in the
// current folder is `current_directory() + "\temp.wmf"`), so every function here takes "\" and "/" alike.

namespace rt {

/// The path with each "\" as a separator. A doubled separator is left as it is: it does no harm.
std::filesystem::path script_path(const Text& path);

/// Where the application keeps its files: pictures that scripts name by a relative path are sought there
/// when the working folder does not have them. None at first.
void set_application_folder(const std::filesystem::path& folder);
/// The picture file that a script names: from the working folder, or else from the application's folder.
std::filesystem::path picture_path(const Text& path);

/// The process's working folder, without a separator at its end; empty when it cannot be read.
Text current_directory();
/// False when there is no such folder or it cannot be entered.
[[nodiscard]] bool change_directory(const Text& folder);

bool file_exists(const Text& file);
/// Creates the file empty unless it exists; an existing file is left untouched. False when it cannot be
/// created.
[[nodiscard]] bool create_file(const Text& file);
/// False when it could not be deleted, also when there was none.
[[nodiscard]] bool delete_file(const Text& file);
/// In bytes; -1 when there is no such file.
long long file_length(const Text& file);

/// Whether another program holds the file open for writing, by this desktop's conventions: an advisory lock
/// on it, or the office suite's lock file ".~lock.NAME#" beside it. False for a file that does not exist, and
/// for one that cannot be opened: writing it then fails with its own reason.
bool is_file_busy(const Text& file);

}  // namespace rt
