#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace support {

/// An environment variable set, or removed, for as long as the object lives.
class VariableFor {
public:
    VariableFor(const char* name, const char* value) : name_(name) {
        if (const char* earlier = std::getenv(name)) earlier_ = earlier;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~VariableFor() {
        if (earlier_) {
            setenv(name_, earlier_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    VariableFor(const VariableFor&) = delete;
    VariableFor& operator=(const VariableFor&) = delete;

private:
    const char* name_;
    std::optional<std::string> earlier_;
};

}  // namespace support
