#pragma once

#include <filesystem>

#include "host/shop.h"
#include "platform/files/temporary_folder.h"
#include "tests/support/test_database.h"
#include "tests/support/window_test.h"

namespace support {

/// `host::open_shop` on the file, or on the server the same on the database that stands for it.
void open_test_shop(const std::filesystem::path& file, host::NewShop contents);

/// The fixture for scenarios: the host and the real libraries, loaded by name, on a new database file with
/// the shop's schema. The operator is "001", 张三, with default settings and a new card printer, and the
/// custom filter conditions are saved in the test's own "search.ini". On an empty
/// shop both clocks stand at 2024-03-15 10:30:00.
///
///     given("insert into tyres (plate, shelf) values ('京A12345', 'A1')");
///     const Snapshot before = snapshot();
///     fail_commit();
///     open_dialog("w_tyre_move", "京A12345", [&] {
///         type("sle_shelf", "B7");
///         expect_message_containing(failure_text);
///         click("确定");
///         EXPECT_EQ(snapshot(), before);
///         click("确定");
///     });
///     EXPECT_EQ(rows("select plate, shelf from tyres"), Rows{"京A12345|B7"});
class ShopTest : public WindowTest, public TestDatabase {
protected:
    explicit ShopTest(host::NewShop contents = host::NewShop::empty);
    ~ShopTest() override;

    /// A place for a file of the test's, which is removed with the database.
    std::filesystem::path file(const std::filesystem::path& name) const { return folder_ / name; }

private:
    rt::TemporaryFolder folder_;
};

/// The same on the demo shop, with running clocks.
class DemoShopTest : public ShopTest {
protected:
    DemoShopTest() : ShopTest(host::NewShop::demo) {}
};

}  // namespace support
