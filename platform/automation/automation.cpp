/*
 * Keeps one process-wide table of application servers and connects an OleObject to one of them,
 * attaching to a running application or starting a new one. Connecting reports failure as a
 * negative number, while using an object that is not connected throws Fault. Once connected,
 * application() hands out an Automation, and a chain of member calls on it walks from node to
 * node.
 */
#include <map>
#include <string>

#include "host_interface/values/text.h"
#include "platform/automation/automation_server.h"

namespace rt {
namespace {

struct Servers {
    std::map<std::string, AutomationServer> by_name;
    bool refusing = false;
};

Servers& servers() {
    static Servers all;
    return all;
}

constexpr int class_not_found = -2;
constexpr int could_not_create = -3;
constexpr int none_running = -5;
constexpr int file_not_served = -6;

enum class Connection { attach, start };

// The name is looked up before refusing is tested, so an unknown name gives -2 even while
// connections are refused. The caller's application is assigned only on success, so a failed call
// leaves an earlier connection in place.
int connect(std::shared_ptr<AutomationNode>& application, const Text& class_name, Connection connection) {
    const auto found = servers().by_name.find(folded(class_name.str()));
    if (found == servers().by_name.end()) return class_not_found;
    if (servers().refusing) return could_not_create;
    const AutomationServer& server = found->second;
    auto made = connection == Connection::attach ? server.attach() : server.start();
    if (!made) return connection == Connection::attach ? none_running : could_not_create;
    application = std::move(made);
    return 0;
}

}  // namespace

void add_automation_server(std::string_view class_name, AutomationServer server) {
    // Folded here as in connect, or the lookup would miss it. A second server under the same name
    // replaces the first.
    servers().by_name.insert_or_assign(folded(class_name), std::move(server));
}

void refuse_automation_connections(bool refuse) {
    servers().refusing = refuse;
}

void refuse_member(std::string_view object, std::string_view member, std::string_view reason) {
    std::string message =
        "Error calling external object function " + std::string{member} + " of " + std::string{object};
    if (!reason.empty()) message += ": " + std::string{reason};
    throw Fault(message);
}

AutomationArgument::AutomationArgument(const Automation& given) : value(given.value_), object(given.node_) {}

Automation Automation::operator()(std::string_view member, const AutomationArguments& arguments) const {
    if (!node_)
        throw Fault("Error accessing external object property " + std::string{member} + ": not an object");
    AutomationResult result = node_->get(member, arguments);
    // The next step carries both object and value. After a plain value its node is empty, so a
    // further member call on it throws the fault above.
    Automation next{std::move(result.object)};
    next.value_ = std::move(result.value);
    return next;
}

void Automation::set(std::string_view property, const Value& value) const {
    if (!node_)
        throw Fault("Error accessing external object property " + std::string{property} + ": not an object");
    node_->set(property, value);
}

OleObject::~OleObject() = default;

int OleObject::connect_to_object(const Text& file_name, const Text& class_name) {
    // The applications served here hold no files of their own to attach to.
    if (!file_name.str().empty()) return file_not_served;
    return connect(application_, class_name, Connection::attach);
}

int OleObject::connect_to_new_object(const Text& class_name) {
    return connect(application_, class_name, Connection::start);
}

int OleObject::disconnect_object() {
    if (!application_) return -1;
    application_.reset();
    return 0;
}

Automation OleObject::application() const {
    if (!application_) throw Fault("Error accessing external object: the automation object is not connected");
    return Automation{application_};
}

}  // namespace rt
