#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host_interface/objects/any.h"

namespace rt {

/// A function or event as it is called by name. It writes its reference parameters back into the arguments.
using Script = std::function<Any(Arguments&)>;

namespace detail {

/// The argument as a parameter of type P. One that was left out is the type's initial value. An object
/// that may be missing is taken as a pointer.
template <class P>
decltype(auto) unpack(const Any* argument) {
    using T = std::remove_cvref_t<P>;
    if constexpr (std::is_base_of_v<Object, T>) {
        T* object = argument ? argument->get_if<T>() : nullptr;
        return object ? *object : throw Fault("null object reference");
    } else if constexpr (std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        return argument ? argument->get_if<std::remove_pointer_t<T>>() : nullptr;
    } else if constexpr (std::same_as<T, Any>) {
        return argument ? Any{*argument} : Any{};
    } else if constexpr (std::convertible_to<T, Value> || std::is_enum_v<T>) {
        return argument ? argument->value().as<T>() : T{};
    } else {
        const T* structure = argument ? argument->get_if<T>() : nullptr;
        return structure ? T{*structure} : T{};
    }
}

template <class P, class T>
void write_back(Arguments& arguments, std::size_t index, T& parameter) {
    if constexpr (std::same_as<P, T&> && !std::is_base_of_v<Object, T>) {
        if (index < arguments.size()) arguments[index] = parameter;
    }
}

template <class R, class... P, class F, std::size_t... I>
Any call_unpacked(F& function, Arguments& arguments, std::index_sequence<I...>) {
    std::tuple<decltype(unpack<P>(nullptr))...> parameters{
        unpack<P>(I < arguments.size() ? &arguments[I] : nullptr)...};
    Any result;
    if constexpr (std::is_void_v<R>) {
        function(std::get<I>(parameters)...);
    } else {
        result = function(std::get<I>(parameters)...);
    }
    (write_back<P>(arguments, I, std::get<I>(parameters)), ...);
    return result;
}

template <class R, class... P>
Script script_of(std::function<R(P...)> function) {
    return [function = std::move(function)](Arguments& arguments) {
        return call_unpacked<R, P...>(function, arguments, std::index_sequence_for<P...>{});
    };
}

}  // namespace detail

/// Makes a typed function or lambda callable by name.
template <class F>
Script make_script(F function) {
    return detail::script_of(std::function{std::move(function)});
}

}  // namespace rt
