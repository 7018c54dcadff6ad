/*
 * Works out which fields of a grid are its columns and which headings and sums belong to them, and
 * lays the columns out again from the left. attach_to_columns records what it finds as names in
 * under_first and under_last, and arrange_columns relies on those names, so attaching comes first.
 * resize_column ends in arrange_columns, so a new width also moves what stands to the right. The
 * column lists hold pointers into definition.objects, which must not grow or shrink while one is
 * in use.
 */
#include "platform/grid/definition/table_columns.h"

#include <algorithm>
#include <cstdlib>

#include "platform/grid/definition/describe.h"
#include "platform/grid/definition/property_values.h"

namespace rt::syntax {
namespace {

/// Edges as close as this count as one, here as in the export.
constexpr int edge_tolerance = 15;
constexpr int narrowest_column = 40;

int right_edge(const ReportObject& object) {
    return object.at.x + object.at.width;
}

/// A hidden column keeps its width for the time when it is shown again, but takes no room.
int room_end(const ReportObject& column) {
    return column.collapsed ? column.at.x : right_edge(column);
}

std::vector<ReportObject*> columns_from_left(Definition& definition) {
    std::vector<ReportObject*> columns;
    for (ReportObject& object : definition.objects) {
        if (object.is_table_column()) columns.push_back(&object);
    }
    // A hidden column waits at the left edge of the one that follows it.
    std::ranges::stable_sort(columns, {}, [](auto* column) {
        return std::pair{column->at.x, !column->collapsed};
    });
    return columns;
}

// A collapsed b ends at its own left edge and so overlaps nothing. Spans of 0 to 100 and 90 to 200
// share 10, which still counts as side by side.
bool overlap(const ReportObject& a, const ReportObject& b) {
    return std::min(right_edge(a), room_end(b)) - std::max(a.at.x, b.at.x) > edge_tolerance;
}

void attach(ReportObject& object, const std::vector<ReportObject*>& columns) {
    const auto with_edge = [&](int edge, int (*edge_of)(const ReportObject&)) {
        return std::ranges::find_if(columns, [&](const ReportObject* column) {
            return !column->collapsed && std::abs(edge_of(*column) - edge) <= edge_tolerance;
        });
    };
    const auto first = with_edge(object.at.x, [](const ReportObject& column) { return column.at.x; });
    const auto last = with_edge(right_edge(object), right_edge);
    // A missing first is the end iterator, which is greater than a found last, so the comparison
    // covers that case too. With columns from 0 to 100 and 100 to 250, a heading from 5 to 245
    // spans both.
    if (last == columns.end() || first > last) return;
    object.under_first = (*first)->name;
    object.under_last = (*last)->name;
}

}  // namespace

void attach_to_columns(Definition& definition) {
    if (definition.style != ReportStyle::grid) return;
    std::vector<ReportObject*> columns = columns_from_left(definition);
    for (ReportObject& object : definition.objects) {
        if (!object.under_first.empty() || object.band != BandId{} || !object.is_field()) continue;
        // Columns found earlier in this loop count too, so of two overlapping fields the one that
        // comes first in the definition becomes the column.
        if (std::ranges::any_of(columns, [&](auto* column) { return overlap(object, *column); })) continue;
        object.under_first = object.under_last = object.name;
        columns.push_back(&object);
    }
    // New columns were added at the end, but attach compares positions in the list, so it has to
    // be sorted again.
    columns = columns_from_left(definition);
    for (ReportObject& object : definition.objects) {
        if (object.under_first.empty()) attach(object, columns);
    }
}

void arrange_columns(Definition& definition) {
    if (definition.style != ReportStyle::grid) return;
    int x = 0;
    // The order is settled once, before the loop changes x and collapsed. Widths of 100, 80
    // (hidden) and 60 give x 0, 100 and 100.
    for (ReportObject* column : columns_from_left(definition)) {
        column->collapsed = column->is_hidden();
        column->at.x = x;
        x = std::min(room_end(*column), farthest);
    }
    for (ReportObject& object : definition.objects) {
        if (object.under_first.empty() || object.is_table_column()) continue;
        const ReportObject& first = *definition.find_object(object.under_first);
        const ReportObject& last = *definition.find_object(object.under_last);
        // After a move the last column may stand left of the first, hence the smaller x and the
        // larger end.
        object.at.x = std::min(first.at.x, last.at.x);
        object.at.width = std::min(std::max(room_end(first), room_end(last)) - object.at.x, farthest);
        object.collapsed = object.at.width == 0;
    }
}

}  // namespace rt::syntax

void rt::resize_column(Definition& definition, int object, int width) {
    if (object < 0 || object >= std::ssize(definition.objects)) return;
    definition.objects[object].at.width = std::clamp(width, syntax::narrowest_column, syntax::farthest);
    syntax::arrange_columns(definition);
}
