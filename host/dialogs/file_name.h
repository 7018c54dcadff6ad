#pragma once

#include <algorithm>

#include "host_interface/windows/file_dialog.h"

namespace host {

/// Asks where to save a file, offering `name`, which may be any text: it never reaches into another folder.
inline std::optional<std::filesystem::path> ask_file_name(const rt::Text& title, const rt::Text& name,
                                                          const rt::Text& kind,
                                                          const std::string& extension) {
    std::string offered = rt::trim(name).str();
    std::erase(offered, '"');  // the dialog would take it for the start of a list of names
    std::ranges::replace(offered, '/', '-');
    std::ranges::replace(offered, '\\', '-');
    return rt::show(rt::SaveFileDialog{title, offered + '.' + extension, kind, extension});
}

}  // namespace host
