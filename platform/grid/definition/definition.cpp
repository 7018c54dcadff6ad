/*
 * Answers questions about a placed report: page size, bands, names and visible width. Lookups by
 * name, and from a column to its object, read indexes that index_names builds from the public
 * vectors; nothing here refreshes them by itself. Band lookups and sizes are worked out afresh on
 * each call.
 */
#include "platform/grid/definition/definition.h"

#include <algorithm>
#include <utility>

namespace rt {
namespace {

int index_in(const NameMap<int>& indexes, std::string_view name) {
    const auto found = indexes.find(name);
    return found == indexes.end() ? -1 : found->second;
}

}  // namespace

Size PageSetup::page() const {
    // Turning the paper swaps its sides, but horizontal and vertical units are converted
    // separately, so each side passes through pixels to change axis.
    return landscape ? Size{pixels_to_units(units_to_pixels(paper.height, Axis::y), Axis::x),
                            pixels_to_units(units_to_pixels(paper.width, Axis::x), Axis::y)}
                     : paper;
}

Size PageSetup::printable() const {
    const Size whole = page();
    // Margins apply to the page as turned. The default upright page leaves 3608 - 172 - 172 = 3264
    // by 4490 - 152 - 152 = 4186; oversized margins leave 1, never zero or less.
    return {std::max(1, whole.width - margin_left - margin_right),
            std::max(1, whole.height - margin_top - margin_bottom)};
}

const Band* Definition::find_band(BandId id) const {
    // Levels count from 1, groups from 0. The level matters only to the two group kinds; the
    // others ignore it.
    const Group* group = id.level >= 1 && id.level <= std::ssize(groups) ? &groups[id.level - 1] : nullptr;
    switch (id.kind) {
        case BandKind::header: return &header;
        case BandKind::group_header: return group ? &group->header : nullptr;
        case BandKind::detail: return &detail;
        case BandKind::group_trailer: return group ? &group->trailer : nullptr;
        case BandKind::summary: return &summary;
        case BandKind::footer: return &footer;
        default: return nullptr;
    }
}

Band* Definition::find_band(BandId id) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is sound because this object is not const here.
    return const_cast<Band*>(std::as_const(*this).find_band(id));
}

std::vector<const Band*> Definition::bands() const {
    std::vector<const Band*> all{&header};
    for (const Group& group : groups) all.push_back(&group.header);
    all.push_back(&detail);
    // Trailers close from the innermost outwards: with two groups the order around the detail is
    // header 1, header 2, detail, trailer 2, trailer 1.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) all.push_back(&group->trailer);
    all.push_back(&summary);
    all.push_back(&footer);
    return all;
}

int Definition::column_index(std::string_view column_name) const {
    return index_in(column_indexes_, column_name);
}

int Definition::object_index(std::string_view object_name) const {
    return index_in(object_indexes_, object_name);
}

const ReportObject* Definition::find_object(std::string_view object_name) const {
    const int index = object_index(object_name);
    return index < 0 ? nullptr : &objects[index];
}

const ReportObject* Definition::object_of_column(int column) const {
    // Accepts the -1 that column_index gives for an unknown name.
    if (column < 0 || column >= std::ssize(column_objects_) || column_objects_[column] < 0) return nullptr;
    return &objects[column_objects_[column]];
}

void Definition::index_names() {
    column_indexes_.clear();
    object_indexes_.clear();
    // Must be sized before the loop over objects writes into it; -1 marks a column that no object
    // shows.
    column_objects_.assign(columns.size(), -1);
    // try_emplace keeps the first of several equal names.
    for (int i = 0; i < std::ssize(columns); ++i) column_indexes_.try_emplace(columns[i].name, i);
    for (int i = 0; i < std::ssize(objects); ++i) {
        object_indexes_.try_emplace(objects[i].name, i);
        const int column = objects[i].column;
        // A negative column means that the object shows none; any other must be a valid index into
        // columns.
        if (column >= 0 && column_objects_[column] < 0) column_objects_[column] = i;
    }
}

int Definition::width() const {
    int right = 0;
    for (const ReportObject& object : objects) {
        if (object.collapsed || object.is_hidden()) continue;
        // Taking x as well covers a negative width: x 100 with width -40 reaches 100, not 60.
        right = std::max({right, object.at.x, object.at.x + object.at.width});
    }
    return right;
}

}  // namespace rt
