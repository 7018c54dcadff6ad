#pragma once

#include <optional>

namespace rt {

/// What the run time tells of itself and of the machine.
struct Environment {
    /// Of the run time's version. Scripts compare it to decide which interfaces to use.
    int major_revision = 0;
    int minor_revision = 0;
    /// In pixels.
    int screen_width = 0;
    int screen_height = 0;
};

/// Nothing when it cannot be read, for one before the application has started.
std::optional<Environment> environment();

/// Shows the busy pointer for as long as it exists; the pointer that was shown before comes back.
class BusyPointer {
public:
    BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer();

private:
    bool shown_;
};

}  // namespace rt
