/*
 * Applies change requests to a copy of a definition, so the original stays untouched. Both forms
 * of modified run through attempted, which stops at the first Mistake and keeps its message;
 * set_property routes a change to the report or to an object or column, much as describe does.
 * After a change the setters bring dependent state up to date: the arrangement of table columns,
 * ties to columns and whether a column is updatable.
 */
#include "platform/grid/definition/describe.h"
#include "platform/grid/definition/property_values.h"
#include "platform/grid/definition/table_columns.h"

namespace rt {
namespace {

using namespace syntax;

struct NewValue {
    std::string_view text;
    /// Whether a tab in it separates a conditional property's value from its expression.
    bool may_vary;
};

/// False when the owner has no such property.
template <class Owner>
bool set(const PropertyTable<Owner>& table, Owner& owner, std::string_view name, NewValue value) {
    const Property<Owner>* property = table.find(name, owner);
    if (!property) return false;
    // A property that exists but may not change throws; a missing one returns false so that the
    // caller can look elsewhere.
    if (!property->set || property->use == Use::fixed) throw Mistake(cited(name) + " cannot be modified");

    // npos means no expression, and substr then takes the whole text. "0", a tab and "x" give the
    // value 0 and the expression x.
    const std::size_t tab = value.may_vary && property->expression ? value.text.find('\t') : value.text.npos;
    property->set(owner, value.text.substr(0, tab));
    if (tab != value.text.npos) property->set_expression(owner, value.text.substr(tab + 1));
    return true;
}

bool set_of_report(Modification& change, std::string_view property, NewValue value) {
    Definition& definition = change.definition;
    if (take_prefix(property, "table")) {
        if (same_name(property, "filter")) change.filter = value.text;
        if (same_name(property, "sort")) change.sort = value.text;
        return set(table_properties(), definition.table, property, value);
    }
    if (take_prefix(property, "print")) return set(page_properties(), definition.page, property, value);
    if (definition.style == ReportStyle::graph && take_prefix(property, "graph"))
        return set(graph_properties(), definition.graph, property, value);
    if (const auto id = take_band(property)) {
        Band* band = definition.find_band(*id);
        return band && set(band_properties(), *band, property, value);
    }
    if (same_name(property, "horizontalscrollposition")) {
        // Goes into the change alone; the definition has no part in it.
        change.horizontal_scroll_position = Amount::read(value.text);
        return true;
    }
    return set(report_properties(), definition, property, value);
}

// Unties an object from the columns it stood over or under, once it has been given its own place
// or one of them is destroyed.
void detach(ReportObject& object) {
    object.under_first.clear();
    object.under_last.clear();
    object.collapsed = false;
}

bool set_of_object(Definition& definition, ReportObject& object, std::string_view property, NewValue value) {
    const auto room = [&] { return std::pair{object.at.x, object.at.width}; };
    // Taken before set, so that any property that alters x or width is noticed, whatever its name.
    const auto room_before = room();
    const bool was_hidden = object.is_hidden();
    if (!set(object_properties(), object, property, value)) return false;

    if (object.is_table_column()) {
        // Moving, resizing or hiding a table column affects its neighbours; another object merely
        // loses its tie to the columns, and only when its x or width changes.
        if (room() != room_before || object.is_hidden() != was_hidden) arrange_columns(definition);
    } else if (room() != room_before) {
        detach(object);
    }
    return true;
}

bool set_of_column(const Table& table, Column& column, std::string_view property, NewValue value) {
    if (!set(column_properties(), column, property, value)) return false;
    column.settle_updatable(!table.update_table.empty());
    return true;
}

bool set_of_subject(Definition& definition, std::string_view name, std::string_view property,
                    NewValue value) {
    const auto [object, column] = find_subject(definition, name);
    if (object < 0 && column < 0) throw Mistake("there is no object " + cited(name));
    // The object comes first, so a property that both have is set on the object alone.
    return (object >= 0 && set_of_object(definition, definition.objects[object], property, value)) ||
           (column >= 0 && set_of_column(definition.table, definition.columns[column], property, value));
}

void set_property(Modification& change, std::string_view name, std::string_view property, NewValue value) {
    // Scripts set the export's settings without naming the report, as "Export.PDF.Method".
    const std::string of_report = is_export_setting(change.definition, name)
                                      ? "export." + std::string{property}
                                      : std::string{property};
    // Only an export setting makes of_report differ from property, so the comparison serves as the
    // test: Export.PDF.Method arrives as "Export" and "PDF.Method" and becomes
    // "export.PDF.Method".
    const bool known = same_name(name, "datawindow") || of_report != property
                           ? set_of_report(change, of_report, value)
                           : set_of_subject(change.definition, name, property, value);
    if (!known) throw Mistake(cited(name) + " has no property " + cited(property));
}

void destroy(Definition& definition, std::string_view name) {
    const int index = definition.object_index(name);
    if (index < 0) throw Mistake("there is no object " + cited(name));
    ReportObject& doomed = definition.objects[index];
    if (doomed.is_table_column()) {
        // Hidden before arranging, so that the remaining columns are laid out without it.
        doomed.visible = {false};
        arrange_columns(definition);
    }
    for (ReportObject& object : definition.objects) {
        if (same_name(object.under_first, name) || same_name(object.under_last, name)) detach(object);
    }
    // Erasing shifts later indexes and makes doomed invalid, so the names are indexed anew before
    // anything looks them up. The column itself stays in the definition.
    definition.objects.erase(definition.objects.begin() + index);
    definition.index_names();
    attach_to_columns(definition);
}

void take_request(Modification& change, Scanner& scanner) {
    const std::string_view word = scanner.word();
    if (same_name(word, "destroy")) return destroy(change.definition, scanner.word());

    const std::size_t dot = word.find('.');
    if (dot == word.npos || !scanner.take('='))
        throw Mistake("name.property=value expected at " + cited(word));
    const std::string value = scanner.value();
    set_property(change, word.substr(0, dot), word.substr(dot + 1), {value, true});
}

template <class Steps>
Modification attempted(const Definition& definition, Steps steps) {
    Modification change;
    change.definition = definition;
    try {
        // Steps taken before a Mistake remain in the copy, so error must be checked before the
        // definition is used.
        steps(change);
    } catch (const Mistake& mistake) {
        change.error = mistake.what();
    }
    return change;
}

}  // namespace

Modification modified(const Definition& definition, std::string_view requests) {
    const LengthUnits units{definition.units};
    return attempted(definition, [&](Modification& change) {
        // Created inside the steps so that a Mistake from reading the requests is caught too.
        Scanner scanner{requests, Scanner::Source::request};
        while (!scanner.at_end()) take_request(change, scanner);
    });
}

Modification modified(const Definition& definition, std::string_view object, std::string_view property,
                      std::string_view value) {
    const LengthUnits units{definition.units};
    return attempted(definition, [&](Modification& change) {
        set_property(change, object, property, {value, false});
    });
}

}  // namespace rt
