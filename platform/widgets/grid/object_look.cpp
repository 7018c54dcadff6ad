/*
 * Works out where an object of a report lies in pixels and how it looks at a given place, and
 * finds the edit style behind it. Nothing is kept between calls: the answers come from the
 * definition and the model's current values.
 */
#include "platform/widgets/grid/object_look.h"

#include <cstdlib>

#include "platform/grid/grid_model.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {

// Counts by address, so `object` must be an element of `definition.objects` itself; a copy would
// give a meaningless index.
int index_of(const Definition& definition, const ReportObject& object) {
    return static_cast<int>(&object - definition.objects.data());
}

CellAddress current_cell(const GridModel& model) {
    return {model.editor().row(), model.editor().object()};
}

const EditStyle* edit_style(const Definition& definition, const ReportObject& object) {
    return object.column >= 0 ? &definition.columns[object.column].edit : nullptr;
}

const EditStyle* open_edit_style(const GridModel& model) {
    const Definition& definition = model.definition();
    // A preview has no open editor as far as callers are concerned, whatever the editor itself
    // says.
    if (definition.page.preview || !model.editor().is_open()) return nullptr;
    return edit_style(definition, definition.objects[model.editor().object()]);
}

bool has_list(const EditStyle& style) {
    return style.kind == EditKind::drop_down_list || style.kind == EditKind::drop_down_grid ||
           style.kind == EditKind::radio_buttons;
}

QRect object_area(const Definition& definition, const PlacedObject& placed, const Strip& strip) {
    return to_pixels(drawn_area(definition, placed, strip));
}

TextLook text_look(const GridModel& model, const ReportObject& object, Place place) {
    const GridValues& values = model.values();
    const TextFont measured = values.font(object, place);
    // The sign of the height is dropped, so -12 and 12 give the same size. The size, slant and
    // underline may differ from row to row, hence the lookup by place.
    QFont font =
        theme::font(*measured.face, std::abs(values.property(object.font.height, place)), measured.bold);
    // Shaping would give the digits after a Latin letter other glyphs, which a PDF file cannot name.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setItalic(values.property(object.font.italic, place));
    font.setUnderline(values.property(object.font.underline, place));
    return {font, measured, theme::color(values.property(object.color, place)),
            values.property(object.alignment, place), object.auto_height};
}

}  // namespace rt
