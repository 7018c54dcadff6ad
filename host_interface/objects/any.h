#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

#include "host_interface/objects/ref.h"
#include "host_interface/values/value.h"

namespace rt {

class Object;

/// What travels where only a name is known: a value, a reference to an object, or a copy of a structure. Made
/// from a `shared_ptr`, it also keeps the object alive.
class Any {
public:
    Any() = default;
    Any(const Any&) = default;
    Any(Any&&) = default;
    Any& operator=(const Any&) = default;
    Any& operator=(Any&&) = default;

    template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Any>) Any(T&& given) {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (std::is_enum_v<Plain>) {
            value_ = static_cast<std::int64_t>(given);
        } else if constexpr (std::convertible_to<T, Value>) {
            value_ = Value{std::forward<T>(given)};
        } else if constexpr (std::is_base_of_v<Object, Plain> || std::convertible_to<T, Ref<Object>>) {
            object_ = Ref<Object>{given};
        } else if constexpr (std::same_as<Plain, std::shared_ptr<Object>>) {
            if (given) object_ = Ref<Object>{*given};
            structure_ = std::forward<T>(given);
        } else {
            structure_ = std::forward<T>(given);
        }
    }

    /// Null unless it holds a value.
    const Value& value() const { return value_; }
    /// The value as text; "" when it holds no value at all, as after a window that closed without a result.
    Text text() const { return value_.type() == ValueType::none ? Text{} : value_.text(); }

    /// The object or structure when it is a T and, for an object, still valid; else nullptr.
    template <class T>
    auto* get_if() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            return dynamic_cast<T*>(object_.get());
        } else {
            return std::any_cast<T>(&structure_);
        }
    }

private:
    Value value_;
    Ref<Object> object_;
    std::any structure_;
};

using Arguments = std::vector<Any>;

}  // namespace rt
