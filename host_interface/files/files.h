#pragma once

#include <filesystem>

#include "host_interface/values/text.h"

// Files as scripts name them. A script builds its paths with "\" between the parts ("list.txt" in the
// current folder is `current_directory() + "\list.txt"`), so every function here takes "\" and "/" alike.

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

/// The process's own folder for the files that it hands to the word processor: the documents that it shows
/// and the pictures that go into them. It is made on first use in the temporary folder that the environment
/// names, under a name that nobody can know before and for the user alone, and it goes with all it holds when
/// the process ends; a temporary folder that the environment names later gets one of its own. Nobody else can
/// put a file or a link into it, so what is written there reaches nothing outside it.
struct DocumentsFolder {
    /// Empty when the folder cannot be made.
    std::filesystem::path path;
    /// Then where it was to be and why not, in the operator's words: "文档不能保存到 /tmp：磁盘空间已满".
    Text failure;
};
DocumentsFolder documents_folder();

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
