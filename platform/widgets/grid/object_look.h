#pragma once

#include <QRect>

#include "platform/grid/layout/band_layout.h"
#include "platform/grid/layout/grid_layout.h"
#include "platform/widgets/grid/drawing.h"

// How a report object appears, for the painter, the editor and the mouse alike.

namespace rt {

/// A cell of a grid, by its row and the index of its object.
struct CellAddress {
    int row = 0;
    int object = -1;

    bool operator==(const CellAddress&) const = default;
};

constexpr int pixels_down(int units) {
    return units_to_pixels(units, Axis::y);
}

int index_of(const Definition& definition, const ReportObject& object);
CellAddress current_cell(const GridModel& model);

/// nullptr unless the object shows a column.
const EditStyle* edit_style(const Definition& definition, const ReportObject& object);
/// That of the cell on which an editor is open; nullptr when none is.
const EditStyle* open_edit_style(const GridModel& model);
/// Radio buttons are offered as a list too.
bool has_list(const EditStyle& style);

/// In pixels from where the strip's `top` counts. A table's cells fill their line.
QRect object_area(const Definition& definition, const PlacedObject& placed, const Strip& strip);

TextLook text_look(const GridModel& model, const ReportObject& object, Place place);

}  // namespace rt
