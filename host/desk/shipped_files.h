#pragma once

#include <filesystem>

namespace host {

/// The folder where the desk keeps its files: the database by default, and the pictures that its windows
/// name, which the run time seeks there.
std::filesystem::path application_folder();

/// Puts the pictures that come with the desk into `folder`, where the windows' relative names find them, and
/// has the run time seek pictures there. A picture that is already there is left as it is, so that a shop may
/// put its own in its place. False when one could not be written; the windows then show an empty frame.
bool lay_out_shipped_files(const std::filesystem::path& folder);

}  // namespace host
