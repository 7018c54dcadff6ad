#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "host_interface/values/value.h"

namespace rt {

class AutomationNode;
class Automation;

/// What a method is given: a value, or an object that an earlier step gave.
struct AutomationArgument {
    template <class T>
    requires std::convertible_to<T, Value> AutomationArgument(T&& given) : value(std::forward<T>(given)) {}
    AutomationArgument(const Automation& given);

    Value value;
    std::shared_ptr<AutomationNode> object;
};
using AutomationArguments = std::vector<AutomationArgument>;

/// What another program answers when it could not do what a step asked for a reason of the machine's, such
/// as a disk that takes no file: its words for the operator, which say where and why. It ends the statement
/// as a refusal does, but it is no fault of the script's and so no `Fault`: the script that made the
/// statement catches it and tells the operator in its own message.
class AutomationFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A step into another program's object model, made by name: the application itself, or what one of its
/// properties or methods gave. Every step is a call into that program; one that it refuses faults, as does a
/// step from a value.
///
///     word("activedocument")("pagesetup").set("topmargin", margin);
///     word("activedocument")("shapes")("addtextbox", {1, x, y, width, height})("select");
class Automation {
public:
    Automation() = default;
    explicit Automation(std::shared_ptr<AutomationNode> node) : node_(std::move(node)) {}

    /// Reads a property, or calls a method with these arguments.
    Automation operator()(std::string_view member, const AutomationArguments& arguments = {}) const;
    void set(std::string_view property, const Value& value) const;
    /// What the step gave when it was a value; null for an object.
    const Value& value() const { return value_; }

private:
    friend struct AutomationArgument;

    std::shared_ptr<AutomationNode> node_;
    Value value_;
};

/// The run time's automation object: a connection to an application that another program serves under a
/// name such as "word.application". Several connections may share one application, as they share the
/// program that runs it.
class OleObject {
public:
    OleObject() = default;
    OleObject(const OleObject&) = delete;
    OleObject& operator=(const OleObject&) = delete;
    ~OleObject();

    /// Attaches to the application that runs already, or to what `file_name` holds when it is not empty. 0
    /// when connected; -2 when no program serves the name, -3 when it cannot be reached, -5 when none of its
    /// applications runs, -6 for a file name that cannot be served.
    [[nodiscard]] int connect_to_object(const Text& file_name, const Text& class_name);
    /// Starts a new application. 0, -2 or -3 as above.
    [[nodiscard]] int connect_to_new_object(const Text& class_name);
    /// Lets the application go; it goes on running for the user. 0, or -1 when not connected.
    int disconnect_object();

    bool is_connected() const { return application_ != nullptr; }
    /// The first step of every statement. Faults when not connected.
    Automation application() const;
    Automation operator()(std::string_view member, const AutomationArguments& arguments = {}) const {
        return application()(member, arguments);
    }

private:
    std::shared_ptr<AutomationNode> application_;
};

}  // namespace rt
