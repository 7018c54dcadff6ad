#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host_interface/objects/script.h"

namespace rt {

/// Something whose events and functions can be reached by name. Names ignore case.
///
/// An object is either held by a `shared_ptr` (windows, whatever `create` gives) or is a member of one that
/// is (controls). While one of its scripts runs, it and its owner stay in memory even if they close.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The name under which it was created; empty for an object that was constructed directly.
    const std::string& class_name() const { return class_name_; }
    /// The object of which this one is a part, such as a control's window or tab page.
    Object* owner() const { return owner_; }

    bool has_event(std::string_view name) const;
    /// Runs the event now and gives its result. An event that the object lacks is no error.
    Any trigger(std::string_view event, Arguments arguments = {});
    /// Runs the event once the current script has ended, unless the object has closed by then.
    void post(std::string_view event, Arguments arguments = {});
    /// The same for work that has no name.
    void post(std::function<void()> work);
    /// Calls a published function; reference parameters are written back. Faults when there is none.
    Any call(std::string_view function, Arguments& arguments);
    Any call(std::string_view function, Arguments&& arguments = {}) { return call(function, arguments); }
    /// Read and write a published variable. Both fault when there is none.
    Value variable(std::string_view name) { return call(name).value(); }
    void set_variable(std::string_view name, const Value& value) { call(name, {value}); }

    /// A descendant defined by name (`Registry::add_descendant`) scripts an event or function so: `script`
    /// runs after the one there is, if any, and gives the result. Only callers by name reach it. A name that
    /// the object lacks becomes an event of its own.
    void extend(std::string_view name, Script script);

    /// False once it has closed, even if it is still in memory.
    bool is_valid() const { return life_ != nullptr; }
    /// Expires when the object closes; `Ref` watches it.
    std::weak_ptr<void> life() const { return life_; }
    /// Keeps the object and its owners in memory for as long as the result is held.
    std::shared_ptr<Object> keep_alive();

protected:
    /// Lets other libraries and the host call a member function by name.
    template <class Self, class R, class... P>
    void publish(std::string_view name, R (Self::*function)(P...)) {
        add_script(name, make_script([this, function](P... parameters) -> R {
                       return (dynamic_cast<Self&>(*this).*function)(parameters...);
                   }));
    }

    /// The same for a member of one of the value types.
    template <class T>
    void publish_variable(std::string_view name, T& member) {
        add_script(name, [&member](Arguments& arguments) -> Any {
            if (!arguments.empty()) member = arguments.front().value().as<T>();
            return member;
        });
    }

    void set_owner(Object& owner);
    /// Turns every reference to the object and to its parts invalid.
    void invalidate();

private:
    friend class Registry;
    template <class Signature>
    friend class Event;

    void add_script(std::string_view name, Script script);
    const Script* find_script(std::string_view name) const;

    std::string class_name_;
    Object* owner_ = nullptr;
    std::vector<Object*> parts_;
    std::shared_ptr<void> life_;
    std::vector<std::pair<std::string, Script>> scripts_;
};

/// A named event of an object, declared as its member:
///
///     Event<> ue_print{*this, "ue_print", [this] { print(); }};
///     Event<int(int)> ue_save{*this, "ue_save"};
///
/// A script takes all of the event's arguments or none. One that returns nothing, like an event without a
/// script, gives the result type's initial value. A fault leaves the event and whatever raised it.
template <class Signature = void()>
class Event;

template <class R, class... P>
class Event<R(P...)> {
public:
    Event(Object& owner, std::string_view name) : owner_(owner) {
        owner.add_script(name, make_script([this](P... arguments) -> R { return (*this)(arguments...); }));
    }
    template <class F>
    Event(Object& owner, std::string_view name, F script) : Event(owner, name) {
        extend(std::move(script));
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Runs `script` after the ancestor's, whose result is dropped.
    template <class F>
    void extend(F script) {
        scripts_.emplace_back([script = std::move(script)]([[maybe_unused]] P... arguments) -> R {
            if constexpr (std::invocable<const F&, P&...>) {
                return run(script, arguments...);
            } else {
                return run(script);
            }
        });
    }

    /// Runs `script` in place of the ancestor's.
    template <class F>
    void replace(F script) {
        scripts_.clear();
        extend(std::move(script));
    }

    /// Whether anything would run, for callers that would have to prepare much to raise it.
    bool is_scripted() const { return !scripts_.empty(); }

    R operator()(P... arguments) const {
        if (scripts_.empty()) return R();
        const auto alive = owner_.keep_alive();
        const auto scripts = scripts_;  // a script may replace itself
        for (std::size_t i = 0; i + 1 < scripts.size(); ++i) scripts[i](arguments...);
        return scripts.back()(arguments...);
    }

private:
    template <class F, class... A>
    static R run(const F& script, A&... arguments) {
        if constexpr (std::is_void_v<R> || std::is_void_v<std::invoke_result_t<const F&, A&...>>) {
            script(arguments...);
            return R();
        } else {
            return script(arguments...);
        }
    }

    Object& owner_;
    std::vector<std::function<R(P...)>> scripts_;
};

/// Lets posted events and the operator's input through in the middle of a long script. Cheap enough to call
/// for every cell: it acts only when some time has passed. Windows may have closed when it returns.
void yield();

}  // namespace rt
