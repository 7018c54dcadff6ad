#pragma once

#include <exception>
#include <utility>

namespace common {

/// Runs an action when the scope ends, whichever way it ends: at its close, by a return, or by an exception.
/// The one way in this code to put something back on every path.
///
///     grid.set_redraw(false);
///     const ScopeExit redraw_on{[&] { grid.set_redraw(true); }};
///
/// An action that throws while an exception is already leaving the scope is silenced, as a second failure
/// could only hide the first; on a normal end its exception goes on to the caller.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() noexcept(false) {
        if (std::uncaught_exceptions() == unwinding_) {
            action_();
            return;
        }
        try {
            action_();
        } catch (...) {
        }
    }

private:
    Action action_;
    /// Those already under way when the scope began do not end it.
    const int unwinding_ = std::uncaught_exceptions();
};

/// Gives the variable that value for the scope and puts back the one it had.
///
///     const auto saving = set_for_scope(saving_, true);
template <class T, class V>
[[nodiscard]] auto set_for_scope(T& variable, V&& value) {
    T earlier = std::exchange(variable, std::forward<V>(value));
    return ScopeExit{[&variable, earlier = std::move(earlier)]() mutable { variable = std::move(earlier); }};
}

}  // namespace common
