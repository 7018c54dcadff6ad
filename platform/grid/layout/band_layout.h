#pragma once

#include <vector>

#include "platform/grid/definition/definition.h"
#include "platform/grid/grid_values.h"
#include "platform/grid/layout/grid_layout.h"

namespace rt {

class GridModel;

/// An object where it stands for one row, in layout units from its band's top left corner.
struct PlacedObject {
    const ReportObject* object = nullptr;
    /// In an N-up report the object's own row.
    int row = 0;
    Rect at;

    int bottom() const { return at.y + at.height; }
};

/// A band for one row: its visible objects in drawing order. Texts and nested reports have grown to fit, what
/// stands below them has moved down, and frames round them have stretched.
struct BandLayout {
    std::vector<PlacedObject> objects;
    int height = 0;
};

/// The result points into the definition, so it must not be held while a script runs.
BandLayout lay_out_band(const GridModel& model, BandId band, Place place);

/// Whether the band's height can differ from row to row.
bool can_grow(const Definition& definition, BandId band);

/// What a placed report object shows.
const GridModel& nested_model(const GridModel& parent, const PlacedObject& report);

/// Whether it is one of the boxes of a ruled table.
bool is_table_cell(const Definition& definition, const ReportObject& object);
/// Where the object is drawn, from where the strip's `top` counts. A table's cells fill their line.
Rect drawn_area(const Definition& definition, const PlacedObject& placed, const Strip& strip);

}  // namespace rt
