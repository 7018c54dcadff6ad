#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The desktop's office suite shows the documents that the word processor's stand-in writes. It runs as an
// instance of the desk's own, with settings of its own and the faces' configuration in its environment, so
// that it draws the documents as the desk measured them even while the user runs the suite with the user's
// own settings, and changes nothing of that one.

namespace rt::word {

/// Where the office suite that the desk starts keeps its settings and its faces' configuration. Until a host
/// names a folder, it is one in the process's temporary folder, made with the first start.
void set_office_folder(std::filesystem::path folder);

/// Starts the office suite with these arguments, in the desk's own instance. Gives the process, for its
/// starter to wait for; -1 where no suite could be started.
pid_t start_office(const std::vector<std::string>& arguments);

}  // namespace rt::word
