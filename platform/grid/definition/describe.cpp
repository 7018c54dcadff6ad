/*
 * Answers property requests about a definition as text. A request is either an evaluate call or a
 * dotted name, which is routed by its first part to the report, an object or a column. Names that
 * need special handling are tested first, and the rest are looked up in the property tables.
 * Values that change while a grid runs come from LiveProperties. An empty Reply means unknown and
 * travels up to describe, which then ends the answer.
 */
#include "platform/grid/definition/describe.h"

#include <limits>

#include "platform/grid/definition/property_values.h"
#include "platform/grid/definition/syntax.h"

namespace rt {
namespace {

using namespace syntax;

constexpr const char* no_value = "?";

/// Nothing when the request is unknown.
using Reply = std::optional<std::string>;

template <class Owner>
Reply reply(const PropertyTable<Owner>& table, const Owner& owner, std::string_view name) {
    const Property<Owner>* property = table.find(name, owner);
    if (!property || !property->get) return std::nullopt;
    std::string value = property->get(owner).value_or(no_value);
    if (!property->varies(owner)) return value;
    // A conditional property answers with value, tab and expression in one pair of quotes, the
    // same tab at which set in modify.cpp splits a new value.
    return '"' + escaped(value) + '\t' + escaped(*property->expression(owner)) + '"';
}

std::string or_no_value(std::string text) {
    return text.empty() ? no_value : text;
}

// The definition is taken by value, so the live filter and sort go into a copy and the caller's
// definition stays as it was.
std::string current_syntax(Definition definition, const LiveProperties& live) {
    definition.table.filter = live.filter_text();
    definition.table.sort = live.sort_text();
    return write_definition(definition);
}

Reply table_reply(const Table& table, std::string_view property, const LiveProperties& live) {
    if (same_name(property, "filter")) return or_no_value(live.filter_text());
    if (same_name(property, "sort")) return or_no_value(live.sort_text());
    if (same_name(property, "select") && table.select.empty()) return std::nullopt;
    return reply(table_properties(), table, property);
}

Reply report_reply(const Definition& definition, std::string_view property, const LiveProperties& live) {
    // take_prefix cuts the prefix off property when it matches, so each branch passes on only the
    // rest of the name.
    if (take_prefix(property, "table")) return table_reply(definition.table, property, live);
    if (take_prefix(property, "print")) return reply(page_properties(), definition.page, property);
    if (definition.style == ReportStyle::graph && take_prefix(property, "graph"))
        return reply(graph_properties(), definition.graph, property);
    if (const auto id = take_band(property)) {
        const Band* band = definition.find_band(*id);
        if (band && id->level > 0 && same_name(property, "newpage")) {
            // Group levels count from 1 but groups is indexed from 0, so level 2 reads groups[1].
            // The setting belongs to the group, not to its band.
            return YesNo::write(definition.groups[id->level - 1].new_page);
        }
        return band ? reply(band_properties(), *band, property) : std::nullopt;
    }
    if (same_name(property, "syntax")) return current_syntax(definition, live);
    if (same_name(property, "firstrowonpage")) return std::to_string(live.first_row_on_page());
    if (same_name(property, "horizontalscrollposition")) {
        return std::to_string(live.horizontal_scroll_position());
    }
    return reply(report_properties(), definition, property);
}

/// Readers take the quotes off only when they see a line break, and undo no escape but that of a quote.
std::string multi_line_caption(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? "~\"" : std::string(1, c);
    return quoted + '"';
}

Reply object_reply(const Definition& definition, int index, std::string_view property,
                   const LiveProperties& live) {
    const ReportObject& object = definition.objects[index];
    if (object.kind == ObjectKind::compute && same_name(property, "coltype")) {
        return live.computed_type(index).name();
    }
    if (!object.text.varies() && same_name(property, "text") &&
        object.text.value.find_first_of("\r\n") != std::string::npos) {
        return multi_line_caption(object.text.value);
    }
    return reply(object_properties(), object, property);
}

Reply column_reply(const Definition& definition, Subject subject, std::string_view property) {
    const Column& column = definition.columns[subject.column];
    if (same_name(property, "id")) return std::to_string(subject.column + 1);
    // A column that no object shows still answers: its name and type come from here, and other
    // object properties give "?" instead of the "!" that would end the whole answer.
    if (subject.object < 0) {
        if (same_name(property, "name")) return column.name;
        if (same_name(property, "type")) return "column";
        if (object_properties().find(property)) return no_value;
    }
    return reply(column_properties(), column, property);
}

Reply property_reply(const Definition& definition, std::string_view request, const LiveProperties& live) {
    if (take_prefix(request, "datawindow")) return report_reply(definition, request, live);
    const std::size_t dot = request.find('.');
    if (dot == request.npos) return std::nullopt;
    // The whole request is passed on, with "export." still in front, because the report's
    // properties carry that prefix in their names.
    if (is_export_setting(definition, request.substr(0, dot))) return report_reply(definition, request, live);
    const Subject subject = find_subject(definition, request.substr(0, dot));
    const std::string_view property = request.substr(dot + 1);

    // A number names the column, whatever its object is called.
    if (request.starts_with('#') && same_name(property, "name")) {
        return subject.column < 0 ? Reply{} : definition.columns[subject.column].name;
    }
    if (subject.object >= 0) {
        // The object answers first; what it does not know is asked of the column behind it.
        if (Reply answer = object_reply(definition, subject.object, property, live)) return answer;
    }
    return subject.column < 0 ? std::nullopt : column_reply(definition, subject, property);
}

/// The rest of `evaluate('expression', row)`.
Reply evaluate_reply(Scanner& scanner, const LiveProperties& live) {
    // A syntax error in the arguments becomes an unknown request, so it ends the answer with "!"
    // and does not reach the caller as an exception.
    try {
        const std::string expression = scanner.value();
        if (!scanner.take(',')) return std::nullopt;
        const int row = read_whole(scanner.word(), 0, std::numeric_limits<int>::max());
        if (!scanner.take(')')) return std::nullopt;
        return live.evaluate(expression, row);
    } catch (const Mistake&) {
        return std::nullopt;
    }
}

}  // namespace

std::string describe(const Definition& definition, std::string_view requests, const LiveProperties& live) {
    // Not used by name below: it acts through its lifetime, so it must be created before the first
    // property is read.
    const LengthUnits units{definition.units};
    Scanner scanner{requests, Scanner::Source::request};
    std::string answers;
    while (!scanner.at_end()) {
        const std::string_view word = scanner.word();
        const Reply answer = same_name(word, "evaluate") && scanner.take('(')
                                 ? evaluate_reply(scanner, live)
                                 : property_reply(definition, word, live);
        // Answers found so far are kept: if the second of three requests is unknown, the result is
        // the first answer, a line break and "!".
        if (!answer) return answers + '!';
        answers += *answer;
        if (!scanner.at_end()) answers += '\n';
    }
    return answers;
}

bool is_export_setting(const Definition& definition, std::string_view name) {
    return same_name(name, "export") && definition.object_index(name) < 0 &&
           definition.column_index(name) < 0;
}

}  // namespace rt
