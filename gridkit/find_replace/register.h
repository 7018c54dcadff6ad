#pragma once

namespace rt {
class Registry;
}

namespace gridkit {

/// Adds the find, replace and statistics dialogs.
void register_find_replace(rt::Registry& registry);

}  // namespace gridkit
