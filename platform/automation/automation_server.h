#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "host_interface/objects/automation.h"

namespace rt {

/// What one step of a statement gives: a value, or an object for the next step.
struct AutomationResult {
    Value value;
    std::shared_ptr<AutomationNode> object;
};

/// An object of an application that is served by automation. Member names ignore case; a member that it
/// lacks, or arguments that it cannot take, fault, as the other program's refusal does.
class AutomationNode {
public:
    virtual ~AutomationNode() = default;

    /// Reads a property, or calls a method.
    virtual AutomationResult get(std::string_view member, const AutomationArguments& arguments) = 0;
    virtual void set(std::string_view property, const Value& value) = 0;
};

/// What serves a name: `start` makes a new application and `attach` connects to the one that runs already;
/// each gives nothing when it cannot.
struct AutomationServer {
    std::function<std::shared_ptr<AutomationNode>()> start;
    std::function<std::shared_ptr<AutomationNode>()> attach;
};

/// Serves a name such as "word.application" (in any case).
void add_automation_server(std::string_view class_name, AutomationServer server);

/// For tests: while it is on, every connection fails as if the application could not be made.
void refuse_automation_connections(bool refuse);

/// The refusal of a member, as the other program words it.
[[noreturn]] void refuse_member(std::string_view object, std::string_view member,
                                std::string_view reason = {});

}  // namespace rt
