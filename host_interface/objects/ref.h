#pragma once

#include <concepts>
#include <memory>

#include "host_interface/values/fault.h"

namespace rt {

/// A reference to an object that someone else owns. It turns invalid when the object closes or is destroyed,
/// and using it then faults; it never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T& object) : object_(&object), life_(object.life()) {}
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other ? Ref{static_cast<T&>(*other)} : Ref{}) {}

    explicit operator bool() const { return !life_.expired(); }
    T* get() const { return *this ? object_ : nullptr; }
    // A live reference always has its object, which the analyzer cannot see through `life_`.
    T& operator*() const { return *this ? *object_ : throw Fault("null object reference"); }  // NOLINT
    T* operator->() const { return &**this; }

private:
    T* object_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace rt
