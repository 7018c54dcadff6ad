#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "host_interface/values/nullable.h"

namespace rt {

/// A string of bytes that can be null. It starts empty; null spreads through `+`.
class Blob : NullAwareOrder<Blob> {
public:
    Blob() = default;
    Blob(Null) : null_(true) {}
    explicit Blob(std::string bytes) : bytes_(std::move(bytes)) {}

    bool is_null() const { return null_; }
    /// Empty for null.
    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    std::partial_ordering compare(const Blob& other) const { return bytes_ <=> other.bytes_; }

    Blob& operator+=(const Blob& tail) {
        if (null_ || tail.null_) return *this = null;
        bytes_ += tail.bytes_;
        return *this;
    }
    friend Blob operator+(Blob head, const Blob& tail) { return std::move(head += tail); }

private:
    std::string bytes_;
    bool null_ = false;
};

}  // namespace rt
