#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace rt {

/// The folder that holds the run time's own shared library, where the build also puts the others.
std::filesystem::path runtime_folder();

/// Loads lib<name>.so from the first folder that has it and lets it register its classes. A library stays
/// loaded, and loading it again does no harm. Faults, naming the library, when it is missing or unloadable.
void load_library(std::string_view name,
                  const std::vector<std::filesystem::path>& search_list = {runtime_folder()});

}  // namespace rt
