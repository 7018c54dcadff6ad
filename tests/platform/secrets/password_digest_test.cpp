/*
 * Checks that password digests are salted, match only their own password, and reject null or
 * incomplete input.
 */
#include "host_interface/files/password_digest.h"

#include <gtest/gtest.h>

#include "platform/secrets/password_cost.h"

namespace rt {
namespace {

TEST(PasswordDigest, IsSaltedAndMatchesOnlyItsPassword) {
    // Made before the cost is lowered, to show that a digest still matches under a different cost
    // setting.
    const Text at_full_cost = password_digest("123456");
    use_cheap_password_digests();
    EXPECT_NE(password_digest("123456"), password_digest("123456"));

    // Trailing blanks, as a fixed-width column would add, must not spoil the match.
    for (const Text& digest : {at_full_cost, password_digest("123456"), at_full_cost + "   "}) {
        EXPECT_TRUE(is_password_digest(digest));
        EXPECT_TRUE(digest_matches(digest, "123456"));
        EXPECT_FALSE(digest_matches(digest, "123457"));
    }
}

TEST(PasswordDigest, NothingMatchesNullOrWhatIsNoWholeDigest) {
    use_cheap_password_digests();
    // An empty password is valid and has a digest; null has none and faults.
    const Text digest = password_digest("");
    EXPECT_TRUE(digest_matches(digest, ""));
    EXPECT_FALSE(digest_matches(digest, null));
    EXPECT_FALSE(digest_matches(left(digest, 30), ""));
    EXPECT_FALSE(digest_matches(null, ""));
    EXPECT_FALSE(is_password_digest("123456"));
    EXPECT_FALSE(digest_matches("123456", "123456"));
    EXPECT_THROW(password_digest(null), Fault);
}

}  // namespace
}  // namespace rt
