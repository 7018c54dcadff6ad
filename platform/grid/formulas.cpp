/*
 * Compiles the expressions of a report definition and shares the result among grids that hold the
 * same definition object. Construction goes through objects, band colours, filter, sort, groups
 * and graph in turn, so a malformed text is refused there, with its line, and not when a row is
 * shown. Names inside an expression are resolved by `find`. Except for the filter and the sort,
 * the results stay in a cache that later calls of `compiled` read.
 */
#include "platform/grid/formulas.h"

#include <charconv>
#include <map>

#include "platform/expression/sort_order.h"
#include "platform/grid/definition/syntax.h"
#include "platform/grid/graph_data.h"

namespace rt {

using expression::Expression;
using expression::Symbol;

std::shared_ptr<const Formulas> Formulas::of(const std::shared_ptr<const Definition>& definition) {
    // An entry that has not expired holds its definition, so the address cannot have been reused.
    static std::map<const Definition*, std::weak_ptr<const Formulas>> in_use;
    if (auto known = in_use[definition.get()].lock()) return known;
    // The lookup above has just added an empty entry for this address. It goes here with the
    // expired ones, so a constructor that throws leaves nothing behind.
    std::erase_if(in_use, [](const auto& entry) { return entry.second.expired(); });
    auto formulas = std::make_shared<const Formulas>(definition);
    in_use[definition.get()] = formulas;
    return formulas;
}

Formulas::Formulas(std::shared_ptr<const Definition> definition) : definition_(std::move(definition)) {
    compile_objects();
    for (const Band* band : definition_->bands()) {
        if (band->color.varies())
            check(band->id.name(), band->line, [&] { compiled(band->color.expression); });
    }
    const Table& table = definition_->table;
    // Compiled only to be checked; the result is dropped, as is that of the sort below.
    if (!is_blank(table.filter))
        check("filter", table.line, [&] { Expression::compile_condition(table.filter, *this); });
    check("sort", table.line, [&] { expression::parse_sort_order(table.sort, *this); });
    for (const Group& group : definition_->groups) {
        for (const std::string& by : group.by) check("group", group.line, [&] { compiled(by); });
    }
    if (definition_->style == ReportStyle::graph) {
        const GraphSetup& graph = definition_->graph;
        check("graph", graph.line, [&] {
            if (graph.category.empty()) throw expression::Error("图表需要分类");
            compiled(graph.category);
            compiled(read_graph_value(graph.value).of);
        });
    }
}

void Formulas::compile_objects() {
    for (const ReportObject& object : definition_->objects) {
        check(object.name, object.line, [&] {
            // One entry for each object, null where it is no computed field, keeps the indices
            // equal to those of `objects`. The pointers survive later insertions, because an
            // unordered map does not move its elements.
            computed_.push_back(object.kind == ObjectKind::compute ? &compiled(object.expression) : nullptr);
            for (const std::string* text : object.property_expressions()) {
                if (!text->empty()) compiled(*text);
            }
            for (const std::string& argument : object.nest_arguments) compiled(argument);
        });
    }
}

void Formulas::check(std::string_view place, int line, const std::function<void()>& compile) const {
    try {
        compile();
    } catch (const expression::Error& error) {
        throw DefinitionFault(definition_->name, line, std::string{place} + ": " + error.what());
    }
}

std::optional<Symbol> Formulas::find(std::string_view name) const {
    const ReportObject* object = definition_->find_object(name);
    int column = definition_->column_index(name);
    if (column < 0 && object) column = object->column;
    // `#3` is the third column, index 2. `#0` or a `#` without digits gives -1, and `#9` of five
    // columns fails the range test below; both then go on to the later lookups.
    if (int number = 0; name.starts_with('#')) {
        std::from_chars(name.data() + 1, name.data() + name.size(), number);
        column = number - 1;
    }
    if (column >= 0 && column < std::ssize(definition_->columns)) {
        return Symbol{Symbol::Kind::column, column, definition_->columns[column].type.value};
    }
    if (object && object->kind == ObjectKind::compute) {
        return Symbol{.kind = Symbol::Kind::computed, .expression = object->expression};
    }
    const auto& arguments = definition_->table.arguments;
    for (int i = 0; i < std::ssize(arguments); ++i) {
        if (arguments[i].name == name) return Symbol{Symbol::Kind::argument, i, arguments[i].type.value};
    }
    return {};
}

const Expression& Formulas::compiled(const std::string& text) const {
    const auto known = expressions_.find(text);
    if (known != expressions_.end()) return known->second;
    // Compilation comes before the insertion, so a text that throws is not stored.
    return expressions_.emplace(text, Expression::compile(text, *this)).first->second;
}

const DisplayFormat& Formulas::display_format(const std::string& text) const {
    return formats_.try_emplace(text, text).first->second;
}

}  // namespace rt
