#pragma once

#include "host_interface/objects/registry.h"

namespace host {

/// Registers the host's windows that the libraries open by name: the print previews and the print tool, the
/// chart window, the text-message window and the look-ups.
void register_library_windows(rt::Registry& registry);

}  // namespace host
