/*
 * Creates views and stored procedures and runs the latter by putting their text in place of the
 * call. A view is translated once into the target's own CREATE VIEW. A procedure is only checked
 * when it is created; execute_procedure() takes its statement from the catalog, reads the heading
 * again and translates the body with the call's values in `parameters_`, where parameter() finds
 * them. That list must be filled before the body is read and emptied after it.
 */
#include <algorithm>

#include "platform/database/translator.h"

namespace rt::sql {
namespace {

/// nullptr when there is none of that name.
template <class Parameter>
const Parameter* find_parameter(const std::vector<Parameter>& parameters, std::string_view name) {
    // The type is deduced from the argument, since the translator's own `Parameter` is private and
    // cannot be named in a free function.
    const auto found = std::ranges::find_if(
        parameters, [&](const Parameter& parameter) { return same_name(parameter.name, name); });
    return found == parameters.end() ? nullptr : &*found;
}

}  // namespace

std::string Translator::create_view() {
    const std::string name = in_.name();
    in_.expect("as");
    if (!in_.peek().is("select")) in_.syntax_error();
    Query body = query();
    // The view's text is kept and run later, when the arguments of this statement are gone.
    if (!translation_.parameters.empty()) throw DatabaseError("a view cannot take arguments");
    for (std::size_t i = 0; i < body.columns.size(); ++i) {
        const std::string& column = body.columns[i].name;
        if (column.empty()) {
            throw DatabaseError("no column name was specified for column " + std::to_string(i + 1) + " of '" +
                                name + "'");
        }
        // The search gives the first column of that name, so a repeated one finds an earlier
        // column: with a, b, a the third finds the first, and the addresses differ.
        if (find_column(body.columns, column) != &body.columns[i])
            throw DatabaseError("column names in view '" + name + "' must be unique");
    }
    // Only the columns are moved out; the text in `body.sql` is still needed below.
    translation_.result = std::move(body.columns);
    translation_.defines = Translation::Object{name, "view"};
    return "CREATE VIEW " + target_.quoted_name(name) + " AS " + body.sql;
}

// The parentheses around the list are optional, and a heading without parameters gives an empty
// list. Both creating and executing a procedure read the heading here, so they accept the same
// forms.
std::vector<Translator::Parameter> Translator::procedure_heading() {
    std::vector<Parameter> parameters;
    const bool parenthesized = in_.accept("(");
    while (in_.accept("@")) {
        std::string name = in_.name();
        if (find_parameter(parameters, name))
            throw DatabaseError("the parameter '@" + name + "' is declared twice");
        // The null stands in for a value while a new procedure is checked. For a call, its type is
        // what the given value is converted to.
        parameters.push_back({std::move(name), {"NULL", type()}});
        if (!in_.accept(",")) break;
    }
    if (parenthesized) in_.expect(")");
    in_.expect("as");
    return parameters;
}

std::string Translator::create_procedure() {
    const std::string name = in_.name();
    // Procedures share one set of names with tables and views, so both lookups must come back
    // empty.
    if (!catalog_.columns(name).empty() || !catalog_.procedure(name).empty())
        throw DatabaseError("there is already an object named '" + name + "' in the database");
    // The body is read now, so that a procedure that could never run is refused at once.
    parameters_ = procedure_heading();
    if (!in_.peek().is("select")) throw DatabaseError("a procedure's body must be one query");
    // The translated text is dropped; the call matters for the errors it throws. It also moves the
    // reader past the body, so that statement() can check that nothing follows it.
    query();
    parameters_.clear();
    if (!translation_.parameters.empty()) throw DatabaseError("a procedure takes its values as @parameters");
    translation_.defines = Translation::Object{name, "procedure"};
    return "";  // the database keeps the statement itself
}

Translator::Query Translator::execute_procedure() {
    const std::string name = in_.name();
    const std::string definition = catalog_.procedure(name);
    if (definition.empty()) throw DatabaseError("could not find stored procedure '" + name + "'");

    std::vector<Parameter> given;
    // A call without arguments is complete after the name.
    if (in_.peek().kind != TokenKind::end && !in_.peek().is(";")) {
        do {
            in_.expect("@");
            std::string parameter = in_.name();
            in_.expect("=");
            if (find_parameter(given, parameter))
                throw DatabaseError("the parameter '@" + parameter + "' is given twice");
            // Values are read while the reader is still on the call, so they are translated as
            // part of the calling statement and not of the procedure.
            given.push_back({std::move(parameter), sum()});
        } while (in_.accept(","));
    }

    // From here on the reader runs over the stored statement. `definition` has to live until the
    // call's reader is put back below.
    TokenReader call = std::exchange(in_, TokenReader{definition});
    in_.expect("create");
    if (!in_.accept("procedure")) in_.expect("proc");
    in_.name();
    std::vector<Parameter> declared = procedure_heading();
    for (const Parameter& value : given) {
        // Checked by name in both directions: a value without a parameter fails here, a parameter
        // without a value fails in the next loop. The order in the call is therefore free.
        if (!find_parameter(declared, value.name))
            throw DatabaseError("'@" + value.name + "' is not a parameter of procedure '" + name + "'");
    }
    for (Parameter& parameter : declared) {
        const Parameter* value = find_parameter(given, parameter.name);
        if (!value) {
            throw DatabaseError("procedure '" + name + "' expects the parameter '@" + parameter.name +
                                "', which was not supplied");
        }
        // The declared type is read from the null that the heading left, before the converted
        // value takes its place.
        parameter.value = converted(target_, value->value, parameter.value.type);
    }
    parameters_ = std::move(declared);
    // Sorted as inserted, like a select that is run directly.
    Query body = query(nullptr, Order::as_inserted);
    parameters_.clear();
    in_ = std::move(call);
    return body;
}

Term Translator::parameter() {
    const std::string name = in_.name();
    const Parameter* found = find_parameter(parameters_, name);
    if (!found) throw DatabaseError("must declare the scalar variable '@" + name + "'");
    // The whole term is given back, so a parameter that the body names twice has its value's SQL
    // written twice.
    return found->value;
}

}  // namespace rt::sql
