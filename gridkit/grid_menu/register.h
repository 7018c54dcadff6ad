#pragma once

namespace rt {
class Registry;
}

namespace gridkit {

/// Adds the grid's popup menu, the column, sort, layout and calendar dialogs, and the two global functions.
void register_grid_menu(rt::Registry& registry);

}  // namespace gridkit
