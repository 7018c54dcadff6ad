/*
 * Writes a Definition as text, one clause after another, mostly by walking the property tables.
 * attribute decides on the quoting, attributes collects what a table has to say about one owner,
 * and clause adds the name, the parentheses and the line end. References between parts are written
 * as names, not as indexes, so the text does not depend on positions in the vectors.
 */
#include "platform/grid/definition/property_values.h"
#include "platform/grid/definition/syntax.h"

// One clause to a line, CR LF after each, and a blank after every attribute: the export searches the text for
// `group(level=`, `column(` at the start of a line, and values that end in a blank.

namespace rt {
namespace {

using namespace syntax;

std::string attribute(std::string_view name, std::string_view value) {
    // An empty value is not plain: without quotes nothing would stand after the equals sign.
    const bool is_plain = !value.empty() && value.find_first_of(" \t\r\n,=()'\"~/") == value.npos;
    // These two values are lists that bring their own parentheses and quotes; quoting them again
    // would turn the list into a single text.
    const bool is_list = name == "arguments" || name == "nest_arguments";
    return std::string{name} + '=' + (is_plain || is_list ? std::string{value} : in_quotes(value)) + ' ';
}

/// Everything is written out, so that no default of the parser comes into play.
template <class Owner>
std::string attributes(const PropertyTable<Owner>& table, const Owner& owner) {
    std::string text;
    for (const Property<Owner>& property : table.all()) {
        // Derived properties are skipped, as are those that do not apply to this owner.
        if (property.use == Use::derived || !property.applies_to(owner)) continue;
        if (const Answer value = property.get(owner)) text += attribute(property.name, *value);
        // The fixed value and the expression are separate attributes, so a varying property can
        // have both, as in `color=0 color.expression="..." `.
        if (property.varies(owner)) {
            text += attribute(std::string{property.name} + ".expression", *property.expression(owner));
        }
    }
    return text;
}

std::string clause(std::string_view name, const std::string& attributes) {
    return std::string{name} + '(' + attributes + ")\r\n";
}

std::string group_clause(const Group& group) {
    std::string by;
    // Names are quoted here even when they are plain: two of them give `by=("a", "b") `.
    for (const std::string& name : group.by) by += (by.empty() ? "" : ", ") + in_quotes(name);
    return clause("group", attribute("level", std::to_string(group.header.id.level)) + "by=(" + by + ") " +
                               attribute("newpage", *YesNo::write(group.new_page)));
}

std::string object_clause(const Definition& definition, const ReportObject& object) {
    std::string text = attributes(object_properties(), object);
    // A negative index means that the object shows no column; otherwise it must be valid in
    // definition.columns.
    if (object.column >= 0) text += attribute("column", definition.columns[object.column].name);
    if (!object.under_first.empty()) text += "under=(" + object.under_first + ", " + object.under_last + ") ";
    return clause(clause_name(object.kind), text);
}

}  // namespace

std::string write_definition(const Definition& definition) {
    // Named so that it lives until the text is complete; a temporary would be gone before the
    // first clause is written.
    const LengthUnits units{definition.units};
    std::string text = clause("report", attributes(report_properties(), definition));
    for (const Group& group : definition.groups) text += group_clause(group);
    text += clause("page", attributes(page_properties(), definition.page));
    text += clause("table", attributes(table_properties(), definition.table));
    if (definition.style == ReportStyle::graph)
        text += clause("graph", attributes(graph_properties(), definition.graph));
    for (const Column& column : definition.columns) {
        text += clause("column", attribute("name", column.name) + "type=" + column.type.name() + ' ' +
                                     attributes(column_properties(), column));
    }
    for (const Band* band : definition.bands()) {
        text += clause("band", attribute("name", band->id.name()) + attributes(band_properties(), *band));
    }
    for (const ReportObject& object : definition.objects) text += object_clause(definition, object);
    return text;
}

}  // namespace rt
