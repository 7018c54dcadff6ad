#pragma once

#include <utility>

namespace rt {

/// Gives a variable another value until the scope ends, also when a script faults.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), before_(std::exchange(variable, value)) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = before_; }

private:
    T& variable_;
    T before_;
};

}  // namespace rt
