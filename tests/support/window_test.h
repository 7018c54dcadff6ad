#pragma once

#include <gtest/gtest.h>

#include "host_interface/values/date_time.h"
#include "tests/support/operator.h"

namespace support {

/// Stops the workstation's and the server's clock at one moment, or at two. A test's end lets them run again.
void set_clocks(rt::DateTime both);
void set_clocks(rt::DateTime workstation, rt::DateTime server);

/// The fixture for windows that need neither the host nor a database.
class WindowTest : public testing::Test, public Operator {
protected:
    ~WindowTest() override;
};

}  // namespace support
