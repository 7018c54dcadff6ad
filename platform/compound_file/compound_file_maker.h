#pragma once

#include <functional>

#include "host_interface/files/compound_file.h"

namespace rt {

/// Who answers `create_compound_file`: the disk, or a test that wraps the disk's files to make them fail.
using CompoundFileMaker = std::function<std::unique_ptr<CompoundFile>(const Text& path, Text* failure)>;

/// Gives the maker that it replaces.
CompoundFileMaker set_compound_file_maker(CompoundFileMaker maker);

}  // namespace rt
