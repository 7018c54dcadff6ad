#include "tests/support/window_test.h"

#include "platform/values/clock.h"

namespace support {

void set_clocks(rt::DateTime both) {
    set_clocks(both, both);
}

void set_clocks(rt::DateTime workstation, rt::DateTime server) {
    rt::workstation_clock().stop_at(workstation);
    rt::server_clock().stop_at(server);
}

WindowTest::~WindowTest() {
    rt::workstation_clock().stop_at({});
    rt::server_clock().stop_at({});
}

}  // namespace support
