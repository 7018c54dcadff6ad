#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/objects/embedded_text.h"
#include "host_interface/objects/object.h"

namespace rt {

/// Where the libraries and the host meet: classes, global functions and report definitions by name, without
/// regard to case. When a name is added twice the first one holds, as on a search list.
class Registry {
public:
    /// Objects of the class are constructed from `arguments`; twins are one T under several names.
    template <std::derived_from<Object> T, class... A>
    void add_class(std::string_view name, A... arguments) {
        add_factory(
            name, [=] { return std::make_shared<T>(arguments...); }, [] { throw static_cast<T*>(nullptr); });
    }
    /// A class defined over another one by name, as a host window inherits a library's: an object of
    /// `ancestor` that `design` shapes, as a descendant's design does, before its controls' `constructor`.
    void add_descendant(std::string_view name, std::string_view ancestor,
                        std::function<void(Object&)> design);
    template <class F>
    void add_function(std::string_view name, F function) {
        using Result = typename decltype(std::function{function})::result_type;
        ValueType result = ValueType::none;
        if constexpr (std::convertible_to<Result, Value>) result = Value{Result{}}.type();
        functions_.try_emplace(folded(name), Function{make_script(std::move(function)), result});
    }
    /// The texts must last as long as the process.
    void add_definitions(std::span<const EmbeddedText> definitions);

    /// Faults, naming the class, when no library has it.
    std::shared_ptr<Object> create(std::string_view class_name) const;
    bool has_class(std::string_view name) const { return classes_.contains(folded(name)); }
    /// nullptr when there is none.
    const Script* find_function(std::string_view name) const;
    /// The type of value that the function answers; `none` when that is not fixed or there is no such
    /// function.
    ValueType result_type(std::string_view function_name) const;
    std::optional<std::string_view> find_definition(std::string_view name) const;

    std::vector<std::string> definition_names() const;
    /// The names of the classes that are a `Base`, found without creating any.
    template <class Base>
    std::vector<std::string> class_names() const {
        std::vector<std::string> names;
        for (const auto& [name, entry] : classes_) {
            // A handler is the only place where C++ tests inheritance at run time without an object.
            try {
                entry.throw_pointer();
            } catch (Base*) {
                names.push_back(name);
            } catch (Object*) {
            }
        }
        return names;
    }

private:
    using Factory = std::function<std::shared_ptr<Object>()>;
    struct Class {
        Factory create;
        std::function<void()> throw_pointer;
    };
    struct Function {
        Script script;
        ValueType result;
    };

    void add_factory(std::string_view name, Factory factory, std::function<void()> throw_pointer);

    std::map<std::string, Class> classes_;
    std::map<std::string, Function> functions_;
    std::map<std::string, std::string_view> definitions_;
};

Registry& registry();

/// Creates an object by class name. Faults when there is no such class or it is no T.
template <class T = Object>
std::shared_ptr<T> create(std::string_view class_name) {
    auto object = std::dynamic_pointer_cast<T>(registry().create(class_name));
    return object ? object : throw Fault("class " + std::string{class_name} + " cannot be used here");
}

/// Calls a global function of any library or of the host. Faults, naming it, when there is none.
Any call_function(std::string_view name, Arguments arguments = {});

}  // namespace rt

/// The one symbol that a library defines and exports; the host calls it once, after loading the library.
extern "C" [[gnu::visibility("default")]] void register_library(rt::Registry& registry);
