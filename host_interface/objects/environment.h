#pragma once

namespace rt {

/// What the run time says of itself.
struct Environment {
    int major_version = 0;
    int minor_version = 0;
};

/// Fills it; 1 on success, -1 when it cannot be told.
int get_environment(Environment& environment);

}  // namespace rt
