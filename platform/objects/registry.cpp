/*
 * Maps folded names to class factories, functions and definition texts; every lookup folds its
 * name the same way. A class added as a descendant knows its ancestor by name only, and looks it
 * up each time an object is created.
 */
#include "host_interface/objects/registry.h"

namespace rt {

void Registry::add_factory(std::string_view name, Factory factory, std::function<void()> throw_pointer) {
    // The first entry under a name stays and a later one is ignored, so registering a library
    // twice changes nothing.
    classes_.try_emplace(folded(name), Class{std::move(factory), std::move(throw_pointer)});
}

void Registry::add_descendant(std::string_view name, std::string_view ancestor,
                              std::function<void(Object&)> design) {
    // The ancestor may come from a library that is loaded later.
    const std::string base = folded(ancestor);
    // Both closures keep `this`, so the registry must stay at its address.
    add_factory(
        name,
        [this, base, design = std::move(design)] {
            // With C from B from A, this recursion makes an A, then applies B's design and last
            // C's.
            auto object = create(base);
            design(*object);
            return object;
        },
        [this, base] {
            const auto found = classes_.find(base);
            // The pointer's type comes from the nearest ancestor added with a factory of its own;
            // an unknown ancestor gives a plain `Object*`.
            if (found == classes_.end()) throw static_cast<Object*>(nullptr);
            found->second.throw_pointer();
        });
}

void Registry::add_definitions(std::span<const EmbeddedText> definitions) {
    for (const auto& [name, text] : definitions) definitions_.try_emplace(folded(name), text);
}

std::shared_ptr<Object> Registry::create(std::string_view class_name) const {
    const auto found = classes_.find(folded(class_name));
    if (found == classes_.end()) throw Fault("unknown class " + std::string{class_name});
    auto object = found->second.create();
    // Set after the factory returns, so a descendant's design still sees its ancestor's name. The
    // name kept is the folded one, however the caller spelled it.
    object->class_name_ = found->first;
    return object;
}

const Script* Registry::find_function(std::string_view name) const {
    const auto found = functions_.find(folded(name));
    return found == functions_.end() ? nullptr : &found->second.script;
}

ValueType Registry::result_type(std::string_view function_name) const {
    const auto found = functions_.find(folded(function_name));
    return found == functions_.end() ? ValueType::none : found->second.result;
}

std::optional<std::string_view> Registry::find_definition(std::string_view name) const {
    const auto found = definitions_.find(folded(name));
    return found == definitions_.end() ? std::nullopt : std::optional{found->second};
}

std::vector<std::string> Registry::definition_names() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : definitions_) names.push_back(name);
    return names;
}

Registry& registry() {
    static Registry instance;
    return instance;
}

Any call_function(std::string_view name, Arguments arguments) {
    const Script* function = registry().find_function(name);
    if (!function) throw Fault("unknown function " + std::string{name});
    return (*function)(arguments);
}

}  // namespace rt
