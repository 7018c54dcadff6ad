#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "host_interface/windows/file_dialog.h"
#include "host_interface/windows/window.h"

namespace rt {

/// The places, besides message boxes, where a script waits for the operator. A test stands in for the
/// operator by filling them in; what is left empty is the toolkit's.
struct Prompts {
    /// Returns when the response window has closed.
    std::function<void(Window&)> wait_for_close;
    /// The item that was chosen, or nullptr.
    std::function<const MenuItem*(const std::vector<MenuItem>&)> choose_from_menu;
    std::function<std::optional<std::filesystem::path>(const SaveFileDialog&)> choose_file;
};

Prompts& prompts();

}  // namespace rt
