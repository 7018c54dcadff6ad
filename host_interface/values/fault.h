#pragma once

#include <stdexcept>

namespace rt {

/// A run-time fault: a decimal overflow, an unknown class or column, the use of a closed object.
/// It ends the event in which it happens and reaches the host's handler; library code does not catch it.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt
