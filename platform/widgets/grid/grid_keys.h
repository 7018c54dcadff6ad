#pragma once

#include <QKeyEvent>

namespace rt {

class GridView;

/// Does what a key other than Tab means in a grid, raising its events. False when the grid has no use for it,
/// so that Enter and Esc can reach the window's default and cancel buttons.
bool handle_key(GridView& view, QKeyEvent& key);

}  // namespace rt
