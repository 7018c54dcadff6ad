#include <gtest/gtest.h>

#include "host_interface/database/transaction.h"
#include "tests/support/shop_test.h"

namespace host {
namespace {

using namespace rt;
using ShopDatabase = support::ShopTest;

TEST_F(ShopDatabase, GivesThePinyinInitialsOfAPartName) {
    EXPECT_EQ(sqlca().select("exec GetPYCode @ChineseString = '机油滤清器', @py_type = 'pj'").value().text(),
              "JYLQQ");
    const std::pair<const char*, const char*> cases[] = {
        {"空气滤芯 K-100", "KQLX K-100"},
        {"", ""},
        {"'s", "'S"},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(
            sqlca().select("exec GetPYCode @ChineseString = :name, @py_type = 'pj'", name).value().text(),
            code)
            << name;
    }
    EXPECT_FALSE(sqlca().is_open());
}

}  // namespace
}  // namespace host
