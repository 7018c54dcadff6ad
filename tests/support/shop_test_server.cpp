#include <iostream>
#include <string_view>

#include "tests/support/test_server.h"

/// Starts the server that the programs of a test run share, or stops it; without SHOP_TEST_DATABASE=server
/// there is nothing to do.
int main(int count, char** words) {
    const std::string_view action = count == 2 ? words[1] : "";
    if (action != "start" && action != "stop") {
        std::cerr << "usage: shop_test_server start|stop\n";
        return 2;
    }
    try {
        if (!support::on_test_server()) return 0;
        if (action == "start") {
            support::start_test_server(support::shared_test_server_folder());
        } else {
            support::stop_test_server(support::shared_test_server_folder());
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "shop_test_server: " << error.what() << '\n';
        return 1;
    }
}
