/*
 * Checks that a ScopeExit runs its function when the scope ends, be it by reaching the end, by a
 * return or by an exception, and which failure the caller sees if that function throws too. It
 * also checks set_for_scope, which changes a variable for the length of a scope.
 */
#include "common/scope_exit.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using common::ScopeExit;

TEST(ScopeExit, RunsOnEveryWayOut) {
    std::string done;
    const auto leave = [&](int how) {
        const ScopeExit mark{[&] { done += std::to_string(how); }};
        if (how == 1) return;
        if (how == 2) throw std::runtime_error("fault");
    };
    leave(0);
    leave(1);
    EXPECT_THROW(leave(2), std::runtime_error);
    // Each way out adds its digit exactly once.
    EXPECT_EQ(done, "012");
}

TEST(ScopeExit, ItsOwnFailureReachesTheCallerUnlessAnotherIsOnItsWay) {
    const auto failing_end = [](bool fault_first) {
        const ScopeExit end{[] { throw std::logic_error("the end failed"); }};
        if (fault_first) throw std::runtime_error("the first fault");
    };
    EXPECT_THROW(failing_end(false), std::logic_error);
    // An exception that leaves a destructor during unwinding ends the program through
    // std::terminate, so the guard has to hold its own failure back here.
    EXPECT_THROW(failing_end(true), std::runtime_error) << "the first one is kept";

    // A guard that lives in a destructor run by unwinding tells its own scope's failures apart from that one.
    struct Cleaner {
        bool& failed_inside;
        ~Cleaner() {
            try {
                // This guard is made and ended while "outside" is unwinding. If it asked only
                // whether some exception is on its way, it would swallow "inside", and
                // failed_inside would stay false.
                const ScopeExit end{[] { throw std::logic_error("inside"); }};
            } catch (const std::logic_error&) {
                failed_inside = true;
            }
        }
    };
    bool failed_inside = false;
    try {
        const Cleaner cleaner{failed_inside};
        throw std::runtime_error("outside");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(failed_inside);
}

TEST(ScopeExit, SetForScopePutsBackTheEarlierValue) {
    bool saving = false;
    try {
        const auto during = common::set_for_scope(saving, true);
        EXPECT_TRUE(saving);
        throw std::runtime_error("fault");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(saving);
}

}  // namespace
