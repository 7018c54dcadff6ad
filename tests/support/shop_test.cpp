/*
 * Sets up the global host state, then the shop and its connections, for a scenario's windows. On
 * the server, each kind of contents has its own name and fill function, which
 * `test_server_database` receives.
 */
#include "tests/support/shop_test.h"

#include "host/simulated_card_printer.h"
#include "host_interface/host/globals.h"
#include "platform/secrets/password_cost.h"
#include "tests/support/test_server.h"

namespace support {

void open_test_shop(const std::filesystem::path& file, host::NewShop contents) {
    if (!on_test_server()) return host::open_shop(file, contents);
    const auto fill = [contents](const std::string& connection) {
        host::open_server_shop(connection, contents);
        // Leaves the global connection empty, so that it does not stay on the database that was
        // just filled.
        rt::sqlca().connect(nullptr);
    };
    host::open_server_shop(
        test_server_database(file, contents == host::NewShop::demo ? "shop_demo" : "shop_empty", fill),
        contents);
}

ShopTest::ShopTest(host::NewShop contents) {
    if (contents == host::NewShop::empty) set_clocks({rt::Date{2024, 3, 15}, rt::Time{10, 30}});
    rt::use_cheap_password_digests();
    host::apply_settings({});
    host::card_printer() = {};
    host::gs_operid = "001";
    host::gs_opername = "张三";
    host::gs_userid = host::g_ry_code = "001";
    host::gs_searchfile = file("search.ini").string();
    host::load_application();
    open_test_shop(file("shop.db"), contents);
    // Comes after the shop is made, because it opens two connections to that database.
    connect(file("shop.db"));
}

ShopTest::~ShopTest() {
    leave();  // while the windows still have their database
}

}  // namespace support
