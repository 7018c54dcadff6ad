/*
 * Switches the drawing of a grid off and on, for the view and its viewport together.
 */
#include "host_interface/windows/grid_control.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"

namespace rt {

void GridControl::set_redraw(bool redraw) {
    auto& view = widget_of<GridView>(*this);
    view.setUpdatesEnabled(redraw);
    view.viewport()->setUpdatesEnabled(redraw);
    // Shows whatever changed while drawing was off.
    if (redraw) view.viewport()->update();
}

bool GridControl::redraws() const {
    return widget_of<GridView>(*this).viewport()->updatesEnabled();
}

}  // namespace rt
