/*
 * Places the objects of one band for one row, working on copies of their designed rectangles so
 * that the definition stays untouched. `lay_out_band` first collects the visible objects, and
 * `grow` then runs if the band may grow, since hidden objects must not push others. A nested
 * report is measured through its own layout, which can come back here for its bands. Heights of
 * text depend on the values shown, so the same band may come out differently for another row or
 * page.
 */
#include "platform/grid/layout/band_layout.h"

#include <algorithm>

#include "platform/grid/grid_model.h"
#include "platform/grid/layout/grid_layout.h"
#include "platform/grid/layout/text_lines.h"

namespace rt {
namespace {

/// Whatever lay at or below `edge` in the definition now lies at least `shift` lower.
struct Push {
    int edge;
    int shift;
};

int shift_at(const std::vector<Push>& pushes, int y) {
    int shift = 0;
    for (const Push& push : pushes) {
        // The largest shift counts, not the sum: two objects side by side that grow by 20 and 30
        // move what is below both by 30. Growth of objects above one another is already added up
        // in the later push.
        if (push.edge <= y) shift = std::max(shift, push.shift);
    }
    return shift;
}

int text_height(const GridModel& model, const PlacedObject& placed, int page) {
    const Place place{placed.row, page};
    const TextFont font = model.values().font(*placed.object, place);
    const int width = units_to_pixels(placed.at.width, Axis::x) - 2 * text_padding;
    const Text text = model.values().shown(*placed.object, place).text;
    const int lines = static_cast<int>(wrap_lines(text.str(), width, font).size());
    // A single line asks for nothing and so keeps the designed height, even if the font would need
    // more.
    return lines == 1 ? 0 : pixels_to_units(grown_height(lines, font), Axis::y);
}

int needed_height(const GridModel& model, const PlacedObject& placed, int page) {
    const ReportObject& object = *placed.object;
    if (object.kind == ObjectKind::report) return nested_model(model, placed).layout().whole_height();
    return object.is_field() || object.kind == ObjectKind::text ? text_height(model, placed, page) : 0;
}

/// Lines, frames and the cells of a table reach down to the same neighbours as before.
bool stretches(const Definition& definition, const ReportObject& object) {
    switch (object.kind) {
        case ObjectKind::line:
        case ObjectKind::rectangle:
        case ObjectKind::round_rectangle: return true;
        default: return definition.style == ReportStyle::grid && object.is_field();
    }
}

void grow(const GridModel& model, BandLayout& band, int page) {
    std::vector<PlacedObject*> growing;
    for (PlacedObject& placed : band.objects) {
        if (placed.object->auto_height) growing.push_back(&placed);
    }
    // From top to bottom, so that the pushes from everything higher are known when an object is
    // reached. The pointers stay valid because `band.objects` is not resized meanwhile.
    std::ranges::sort(growing, {}, [](const PlacedObject* placed) { return placed->at.y; });

    std::vector<Push> pushes;
    for (PlacedObject* placed : growing) {
        // Growth is never negative: an object with little content keeps its designed height.
        const int growth = std::max(0, needed_height(model, *placed, page) - placed->at.height);
        // The edge is the designed bottom, so it must be taken before the height changes. An
        // object at 0 to 20 growing by 30 gives edge 20, shift 30; the next at 20 to 40 growing by
        // 10 gives edge 40, shift 40. An object designed at 50 then moves by 40.
        pushes.push_back({placed->bottom(), shift_at(pushes, placed->at.y) + growth});
        placed->at.height += growth;
    }
    for (PlacedObject& placed : band.objects) {
        const Rect designed = placed.object->at;
        const int shift = shift_at(pushes, designed.y);
        placed.at.y += shift;
        if (stretches(model.definition(), *placed.object)) {
            // Top and bottom are shifted separately and the difference is the stretch. If nothing
            // is pushed at the top and the bottom edge is pushed by 40, a frame 60 high becomes
            // 100 high. For a table field this replaces the height set above, but its own push is
            // included again.
            placed.at.height = designed.height + shift_at(pushes, designed.y + designed.height) - shift;
        }
    }
    int growth = 0;
    for (const Push& push : pushes) growth = std::max(growth, push.shift);
    band.height += growth;
}

/// The rows side by side end with their group.
int last_row_of_line(const GridModel& model, int row) {
    const int levels = static_cast<int>(model.definition().groups.size());
    return levels > 0 ? model.values().group_rows(row, levels).last : model.row_count();
}

}  // namespace

BandLayout lay_out_band(const GridModel& model, BandId band, Place place) {
    const Definition& definition = model.definition();
    const Band* designed = definition.find_band(band);
    BandLayout layout{.height = designed ? designed->height : 0};
    for (const ReportObject& object : definition.objects) {
        if (object.band != band) continue;
        // `row_in_detail` counts from 1, so in a line that begins with row 4 an object with 3
        // shows row 6.
        const int row = place.row + (band.kind == BandKind::detail ? object.row_in_detail - 1 : 0);
        // Leaves out objects for rows past the end of the group or grid. The first comparison
        // keeps objects of the line's own row, also when a grid without rows lays out a band for
        // row 0.
        if (row > place.row && row > last_row_of_line(model, place.row)) continue;
        if (model.values().is_visible(object, {row, place.page})) {
            layout.objects.push_back({&object, row, object.at});
        }
    }
    if (can_grow(definition, band)) grow(model, layout, place.page);
    return layout;
}

bool can_grow(const Definition& definition, BandId band) {
    const Band* designed = definition.find_band(band);
    return designed && designed->auto_height;
}

const GridModel& nested_model(const GridModel& parent, const PlacedObject& report) {
    return parent.children().nested(*report.object, report.row).model();
}

bool is_table_cell(const Definition& definition, const ReportObject& object) {
    if (definition.style != ReportStyle::grid) return false;
    if (object.kind == ObjectKind::button) return object.is_table_column();
    if (!object.is_field() && object.kind != ObjectKind::text) return false;
    // Outside the detail band a field or text is a cell only if `under_first` is filled.
    return object.band.kind == BandKind::detail || !object.under_first.empty();
}

Rect drawn_area(const Definition& definition, const PlacedObject& placed, const Strip& strip) {
    constexpr int margin = 16;
    int top = placed.at.y;
    int bottom = placed.bottom();
    if (is_table_cell(definition, *placed.object)) {
        // A small gap at either edge is closed. In a strip 100 high, a cell from 10 to 90 is drawn
        // from 0 to 100, but one from 20 to 90 keeps its top and is drawn from 20 to 100.
        if (top <= margin) top = 0;
        if (strip.height - bottom <= margin) bottom = strip.height;
    }
    return {placed.at.x, strip.top + top, placed.at.width, bottom - top};
}

}  // namespace rt
