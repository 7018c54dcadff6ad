/*
 * Keeps an object's scripts by name and runs them at once or through the scheduler's queue, and
 * links objects into a tree of owners and parts. A call takes the first script that matches, and
 * holds the object and its owners alive until the script returns.
 */
#include "host_interface/objects/object.h"

#include <algorithm>

#include "platform/objects/scheduler.h"

namespace rt {

Object::Object() : life_(std::make_shared<bool>()) {}

Object::~Object() {
    // Owner and part point at each other with plain pointers, so whichever goes first must clear
    // the other's.
    if (owner_) std::erase(owner_->parts_, this);
    for (Object* part : parts_) part->owner_ = nullptr;
}

bool Object::has_event(std::string_view name) const {
    return find_script(name) != nullptr;
}

Any Object::trigger(std::string_view event, Arguments arguments) {
    return has_event(event) ? call(event, arguments) : Any{};
}

void Object::post(std::string_view event, Arguments arguments) {
    // The bare `this` relies on the other overload, which checks the object before it runs the
    // work.
    post([this, event = std::string{event}, arguments = std::move(arguments)] { trigger(event, arguments); });
}

void Object::post(std::function<void()> work) {
    post_work([self = Ref<Object>{*this}, work = std::move(work)] {
        if (!self) return;
        const auto alive = self->keep_alive();
        work();
    });
}

Any Object::call(std::string_view function, Arguments& arguments) {
    const Script* found = find_script(function);
    if (!found) throw Fault("unknown function " + class_name_ + '.' + std::string{function});
    const auto alive = keep_alive();
    // Runs a copy, because a script that adds scripts may move the stored one.
    return Script{*found}(arguments);
}

std::shared_ptr<Object> Object::keep_alive() {
    // Empty for a part that no shared pointer owns; its owner's pointer then serves alone.
    auto self = weak_from_this().lock();
    auto above = owner_ ? owner_->keep_alive() : nullptr;
    if (!self || !above) return self ? self : above;
    // A part that is held on its own, such as a user object opened on a window, needs both.
    return {std::make_shared<std::pair<decltype(above), decltype(self)>>(above, self), this};
}

// The chain of owners must have no loop, as `keep_alive` follows it to its end.
void Object::set_owner(Object& owner) {
    if (owner_) std::erase(owner_->parts_, this);
    owner_ = &owner;
    owner.parts_.push_back(this);
}

void Object::invalidate() {
    life_.reset();
    for (Object* part : parts_) part->invalidate();
}

void Object::add_script(std::string_view name, Script script) {
    // In front, so that a descendant's function hides its ancestor's.
    scripts_.emplace(scripts_.begin(), name, std::move(script));
}

void Object::extend(std::string_view name, Script script) {
    const Script* ancestor = find_script(name);
    if (!ancestor) return add_script(name, std::move(script));
    // The ancestor's script is copied before the new one goes in front of it. Its result is
    // dropped, but what it changes in the arguments reaches the descendant's.
    add_script(name, [ancestor = *ancestor, script = std::move(script)](Arguments& arguments) {
        ancestor(arguments);
        return script(arguments);
    });
}

const Script* Object::find_script(std::string_view name) const {
    const auto found =
        std::ranges::find_if(scripts_, [&](const auto& s) { return same_name(s.first, name); });
    return found == scripts_.end() ? nullptr : &found->second;
}

}  // namespace rt
