#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "host_interface/files/files.h"
#include "host_interface/files/profile.h"
#include "tests/support/temporary_folder.h"

namespace rt {
namespace {

class Files : public testing::Test {
protected:
    Files() : earlier_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
    ~Files() override { std::filesystem::current_path(earlier_); }

    static void write(const std::filesystem::path& file, const std::string& contents) {
        std::ofstream{file, std::ios::binary} << contents;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in{file, std::ios::binary};
        return {std::istreambuf_iterator<char>{in}, {}};
    }

    support::TemporaryFolder folder_;
    std::filesystem::path earlier_;
};

TEST_F(Files, ABackslashSeparatesThePartsOfAScriptsPath) {
    std::filesystem::create_directory("reports");
    const Text in_folder = current_directory() + "\\reports\\temp.wmf";
    EXPECT_TRUE(create_file(in_folder));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "reports" / "temp.wmf"));
    EXPECT_TRUE(file_exists("reports\\temp.wmf"));
    EXPECT_EQ(file_length("reports\\temp.wmf"), 0);
    EXPECT_TRUE(change_directory("reports"));
    EXPECT_TRUE(file_exists("temp.wmf"));
    EXPECT_TRUE(delete_file(current_directory() + "\\temp.wmf"));
    EXPECT_FALSE(delete_file("temp.wmf"));
    EXPECT_EQ(file_length("temp.wmf"), -1);
    EXPECT_FALSE(change_directory("nowhere"));
}

TEST_F(Files, CreatingAFileThatExistsKeepsWhatItHolds) {
    write("kept.ini", "[a]\nb=1\n");
    EXPECT_TRUE(create_file("kept.ini"));
    EXPECT_EQ(read("kept.ini"), "[a]\nb=1\n");
    EXPECT_FALSE(create_file("no\\such\\folder\\x.ini"));
}

TEST_F(Files, AFileIsBusyWhileAnotherHoldsItLockedOrTheOfficeSuiteHasItOpen) {
    write("book.xls", "cells");
    EXPECT_FALSE(is_file_busy("book.xls"));
    EXPECT_FALSE(is_file_busy("absent.xls"));

    write(".~lock.book.xls#", "operator,desk,05.01.2024 10:00,");
    EXPECT_TRUE(is_file_busy("book.xls"));
    std::filesystem::remove(".~lock.book.xls#");

    for (const bool whole_file_lock : {true, false}) {
        const int other = ::open("book.xls", O_RDWR);
        ASSERT_GE(other, 0);
        if (whole_file_lock) {
            ASSERT_EQ(::flock(other, LOCK_EX), 0);
        } else {
            struct flock range {};
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;
            ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &range), 0);
        }
        EXPECT_TRUE(is_file_busy(current_directory() + "\\book.xls")) << whole_file_lock;
        ::close(other);
        EXPECT_FALSE(is_file_busy("book.xls")) << whole_file_lock;
    }
    EXPECT_EQ(read("book.xls"), "cells");

    std::filesystem::permissions("book.xls", std::filesystem::perms::owner_read);
    if (::geteuid() != 0) {
        EXPECT_TRUE(is_file_busy("book.xls"));
    }
}

TEST_F(Files, AKeyIsReadWithItsDefaultAndWrittenKeepingTheRest) {
    const Text file = current_directory() + "\\search.ini";
    EXPECT_EQ(profile_string(file, "d_list", "FilterString", "无"), "无");
    EXPECT_EQ(set_profile_string(file, "d_list", "FilterString", "cp^t=^t京A^r^ncz^tlike^t张"), 1);
    EXPECT_EQ(profile_string(file, "d_list", "FilterString", ""), "cp^t=^t京A^r^ncz^tlike^t张");
    EXPECT_EQ(set_profile_string(file, "d_other", "FilterString", ""), 1);
    EXPECT_EQ(profile_string(file, "d_other", "FilterString", "none"), "");
    EXPECT_EQ(set_profile_string(file, "d_list", "FilterString", "x^t>^t5"), 1);
    EXPECT_EQ(profile_string(file, "d_list", "FilterString", ""), "x^t>^t5");
    EXPECT_EQ(profile_string(file, "d_other", "missing", "fallback"), "fallback");
    EXPECT_EQ(profile_string(file, "d_none", "FilterString", "fallback"), "fallback");
}

TEST_F(Files, AnUnreadableSettingsFileIsAnAnswerAndIsNeverOverwritten) {
    const std::string broken = "this is not a settings file\n\xff\xfe\n";
    write("broken.ini", broken);
    EXPECT_EQ(profile_string("broken.ini", "d_list", "FilterString", "默认"), "默认");
    EXPECT_EQ(set_profile_string("broken.ini", "d_list", "FilterString", "x"), -1);
    EXPECT_EQ(read("broken.ini"), broken);
    EXPECT_EQ(set_profile_string("no\\such\\folder.ini", "d_list", "FilterString", "x"), -1);
    // A value that would break its line, or a section that would end early, is refused.
    EXPECT_EQ(set_profile_string("ok.ini", "d_list", "FilterString", "a\r\nb"), -1);
    EXPECT_EQ(set_profile_string("ok.ini", "d]x", "FilterString", "a"), -1);
    EXPECT_FALSE(file_exists("ok.ini"));
}

}  // namespace
}  // namespace rt
