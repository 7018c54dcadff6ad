// What the README tells a technician to type holds what the desk needs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace shop {
namespace {

/// A connection string of several hosts leads a desk to the primary alone, which takes the shop's saves:
/// without `target_session_attrs=read-write` libpq takes the first host that answers, a standby too.
TEST(Readme, EachConnectionStringOfSeveralHostsAsksForThePrimary) {
    const std::string readme =
        (std::ostringstream{} << std::ifstream{std::filesystem::path{SOURCE_FOLDER} / "README.md"}.rdbuf())
            .str();
    ASSERT_FALSE(readme.empty()) << "README.md was not found";
    // A quoted string, which the README may wrap, with `host=` naming more than one host.
    static const std::regex several_hosts{R"(`[^`]*\bhost=[^ `,]+,[^`]*`)"};
    int found = 0;
    for (auto quoted = std::sregex_iterator{readme.begin(), readme.end(), several_hosts};
         quoted != std::sregex_iterator{}; ++quoted, ++found)
        EXPECT_NE(quoted->str().find("target_session_attrs=read-write"), std::string::npos) << quoted->str();
    EXPECT_GT(found, 0) << "the README shows no connection string of several hosts";
}

}  // namespace
}  // namespace shop
