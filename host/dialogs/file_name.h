#pragma once

#include "host_interface/windows/file_dialog.h"

namespace host {

/// Asks where to save a file, offering `name`, which may be any text: it never reaches into another folder.
inline std::optional<std::filesystem::path> ask_file_name(const rt::Text& title, const rt::Text& name,
                                                          const rt::Text& kind,
                                                          const std::string& extension) {
    return rt::show(rt::SaveFileDialog{title, rt::file_name_for(name, extension), kind, extension});
}

}  // namespace host
