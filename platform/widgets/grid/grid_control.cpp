/*
 * Joins a grid control to the `GridView` that shows it: the constructor makes the view, and later
 * calls go to it or through a property of the data window.
 */
#include "host_interface/windows/grid_control.h"

#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"

namespace rt {

GridControl::GridControl(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name,
              std::make_unique<Peer>(new GridView{*this, model(), options}, placement_of(options))) {
    // Without a name no data object is set here.
    if (!options.data_object.empty()) set_data_object(options.data_object);
}

void GridControl::next_field() {
    widget_of<GridView>(*this).step(CellEditor::Direction::forward);
}

void GridControl::set_preview(bool preview) {
    set_property("DataWindow", "Print.Preview", preview ? "yes" : "no");
}

}  // namespace rt
