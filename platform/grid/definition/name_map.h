/*
 * Hashes and compares names without regard to letter case, so that a NameMap can be searched by
 * string_view.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host_interface/values/text.h"

namespace rt {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        constexpr unsigned char case_bit = 'a' ^ 'A';
        std::size_t hash = 0;
        // Setting bit 32 turns 'A' (65) into 'a' (97), so equal names hash alike; other characters
        // it merges merely collide.
        for (const unsigned char c : name) hash = hash * 131 + (c | case_bit);
        return hash;
    }
};

struct SameName {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return same_name(a, b); }
};

/// Finds a name in any case without copying it.
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, SameName>;

}  // namespace rt
