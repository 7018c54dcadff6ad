// Tests read files back with other programs; what they hand those programs must arrive as it stands.

#include <gmock/gmock.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace support {
namespace {

using testing::HasSubstr;

// sh takes the word after the script as $0, so awkward is $1 and the empty word is $2. printf
// repeats '%s|' for each argument, so the empty word shows as "||".
TEST(Programs, WordsReachTheProgramAsTheyStandInItsFolderAndEnvironment) {
    const TemporaryFolder folder;
    const std::string awkward = "it's \"quoted\" $HOME `date` ; * \\ 京";
    ASSERT_EQ(setenv("PROGRAMS_TEST_KEPT", "kept", 1), 0);
    ASSERT_EQ(setenv("PROGRAMS_TEST_GONE", "gone", 1), 0);
    const ProgramRun run = run_program(
        {"sh", "-c",
         R"x(printf '%s|' "$1" "$2" "$(pwd)" "$PROGRAMS_TEST_KEPT" )x"
         R"x("${PROGRAMS_TEST_GONE-unset}" "$PROGRAMS_TEST_SET"; echo said >&2)x",
         "sh", awkward, ""},
        {.folder = folder.path(),
         .environment = {
             {"PROGRAMS_TEST_GONE", {}}, {"PROGRAMS_TEST_SET", "first"}, {"PROGRAMS_TEST_SET", "set"}}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, awkward + "||" + folder.path().string() + "|kept|unset|set|");
    EXPECT_EQ(run.errors, "said\n");
}

// A program that ran gives its own exit code, here 3; one that could not start gives -1, with the
// system's reason in errors. output_of returns the output alone, so it throws when the exit code
// is not 0.
TEST(Programs, AProgramThatFailsOrCannotStartSaysSo) {
    const ProgramRun failed = run_program({"sh", "-c", "echo why >&2; exit 3"});
    EXPECT_EQ(failed.status, 3);
    EXPECT_EQ(failed.errors, "why\n");
    const ProgramRun missing = run_program({"no such program here"});
    EXPECT_EQ(missing.status, -1);
    EXPECT_THAT(missing.errors, HasSubstr("No such file"));
    EXPECT_THROW(output_of({"sh", "-c", "exit 1"}), std::runtime_error);
    EXPECT_EQ(output_of({"printf", "%s", "out"}), "out");
}

}  // namespace
}  // namespace support
