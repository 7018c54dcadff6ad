/*
 * Exercises the file and settings functions on real files in a temporary folder, which the fixture
 * makes the working folder. A test sets files up, calls a function and reads back contents, names,
 * links or permissions, so that a failure has to show in the result and must also leave the disk
 * as it was. FailingDisk makes a chosen write, sync or rename fail, while SmallFileSystem gives a
 * disk that is really full or read-only. replace_file answers 0 or an errno value,
 * set_profile_string 1 or -1.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host_interface/files/files.h"
#include "host_interface/files/profile.h"
#include "platform/files/replacing_file.h"
#include "tests/support/disk_faults.h"
#include "tests/support/temporary_folder.h"

namespace rt {
namespace {

class Files : public testing::Test {
protected:
    Files() : earlier_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
    // This runs before folder_ is destroyed, so the process does not stay in a folder that is
    // going away. The working folder belongs to the whole process, so tests in one process cannot
    // run side by side.
    ~Files() override { std::filesystem::current_path(earlier_); }

    static void write(const std::filesystem::path& file, const std::string& contents) {
        std::ofstream{file, std::ios::binary} << contents;
    }
    // A file that cannot be opened reads as "", just like an empty one.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in{file, std::ios::binary};
        return {std::istreambuf_iterator<char>{in}, {}};
    }

    support::TemporaryFolder folder_;
    std::filesystem::path earlier_;
};

TEST_F(Files, ABackslashSeparatesThePartsOfAScriptsPath) {
    std::filesystem::create_directory("reports");
    // The path mixes the system's own slashes with backslashes; the check through std::filesystem
    // below shows that a folder was used and not a file name containing backslashes.
    const Text in_folder = current_directory() + "\\reports\\temp.wmf";
    EXPECT_TRUE(create_file(in_folder));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "reports" / "temp.wmf"));
    EXPECT_TRUE(file_exists("reports\\temp.wmf"));
    EXPECT_EQ(file_length("reports\\temp.wmf"), 0);
    EXPECT_TRUE(change_directory("reports"));
    // Relative names now start from reports, so the same file is found without its folder.
    EXPECT_TRUE(file_exists("temp.wmf"));
    EXPECT_TRUE(delete_file(current_directory() + "\\temp.wmf"));
    EXPECT_FALSE(delete_file("temp.wmf"));
    // -1 tells a missing file from an empty one, whose length is 0.
    EXPECT_EQ(file_length("temp.wmf"), -1);
    EXPECT_FALSE(change_directory("nowhere"));
}

TEST_F(Files, CreatingAFileThatExistsKeepsWhatItHolds) {
    write("kept.ini", "[a]\nb=1\n");
    EXPECT_TRUE(create_file("kept.ini"));
    EXPECT_EQ(read("kept.ini"), "[a]\nb=1\n");
    // Missing folders are not created along the way.
    EXPECT_FALSE(create_file("no\\such\\folder\\x.ini"));
}

TEST_F(Files, AFileIsBusyWhileAnotherHoldsItLockedOrTheOfficeSuiteHasItOpen) {
    write("book.xls", "cells");
    EXPECT_FALSE(is_file_busy("book.xls"));
    EXPECT_FALSE(is_file_busy("absent.xls"));

    // An office suite puts a file of this name beside a document while it has it open. No lock is
    // held on the document itself, so the name alone has to be enough.
    write(".~lock.book.xls#", "operator,desk,05.01.2024 10:00,");
    EXPECT_TRUE(is_file_busy("book.xls"));
    // Has to go before the loop, or book.xls would count as busy whatever the locks say.
    std::filesystem::remove(".~lock.book.xls#");

    // On Linux a flock() lock and an fcntl() lock on a local file do not see each other, so
    // is_file_busy has to notice both kinds.
    for (const bool whole_file_lock : {true, false}) {
        const int other = ::open("book.xls", O_RDWR);
        ASSERT_GE(other, 0);
        if (whole_file_lock) {
            ASSERT_EQ(::flock(other, LOCK_EX), 0);
        } else {
            struct flock range {};
            // The zeroed rest matters: a length of 0 reaches to the end of the file, and the
            // process number must be 0 for this command. Such a lock belongs to the open file and
            // not to the process, so it also conflicts with a second opening from this same
            // process.
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;
            ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &range), 0);
        }
        EXPECT_TRUE(is_file_busy(current_directory() + "\\book.xls")) << whole_file_lock;
        ::close(other);
        // Closing the descriptor gave the lock up, so the answer must follow the lock and not be
        // remembered.
        EXPECT_FALSE(is_file_busy("book.xls")) << whole_file_lock;
    }
    EXPECT_EQ(read("book.xls"), "cells");

    // Nobody holds a file that this desk may not open; saving it says why it cannot be written.
    std::filesystem::permissions("book.xls", std::filesystem::perms::none);
    EXPECT_FALSE(is_file_busy("book.xls"));
}

TEST_F(Files, AKeyIsReadWithItsDefaultAndWrittenKeepingTheRest) {
    const Text file = current_directory() + "\\search.ini";
    EXPECT_EQ(profile_string(file, "d_list", "FilterString", "无"), "无");
    EXPECT_EQ(set_profile_string(file, "d_list", "FilterString", "cp^t=^t京A^r^ncz^tlike^t张"), 1);
    EXPECT_EQ(profile_string(file, "d_list", "FilterString", ""), "cp^t=^t京A^r^ncz^tlike^t张");
    EXPECT_EQ(set_profile_string(file, "d_other", "FilterString", ""), 1);
    // A key stored with an empty value is found and answers "", not the default; only a missing
    // key, section or file brings the default.
    EXPECT_EQ(profile_string(file, "d_other", "FilterString", "none"), "");
    EXPECT_EQ(set_profile_string(file, "d_list", "FilterString", "x^t>^t5"), 1);
    // The second value replaced the first instead of being added after it, which would leave the
    // old one to be found.
    EXPECT_EQ(profile_string(file, "d_list", "FilterString", ""), "x^t>^t5");
    EXPECT_EQ(profile_string(file, "d_other", "missing", "fallback"), "fallback");
    EXPECT_EQ(profile_string(file, "d_none", "FilterString", "fallback"), "fallback");
}

TEST_F(Files, AnUnreadableSettingsFileIsAnAnswerAndIsNeverOverwritten) {
    const std::string broken = "this is not a settings file\n\xff\xfe\n";
    write("broken.ini", broken);
    // The first line is neither a section nor a key. Reading falls back on the default, but
    // writing must refuse, since a rewrite would lose what could not be understood.
    EXPECT_EQ(profile_string("broken.ini", "d_list", "FilterString", "默认"), "默认");
    EXPECT_EQ(set_profile_string("broken.ini", "d_list", "FilterString", "x"), -1);
    EXPECT_EQ(read("broken.ini"), broken);
    EXPECT_EQ(set_profile_string("no\\such\\folder.ini", "d_list", "FilterString", "x"), -1);
    // A value that would break its line, or a section that would end early, is refused.
    EXPECT_EQ(set_profile_string("ok.ini", "d_list", "FilterString", "a\r\nb"), -1);
    EXPECT_EQ(set_profile_string("ok.ini", "d]x", "FilterString", "a"), -1);
    // Both values were turned down before a file was created.
    EXPECT_FALSE(file_exists("ok.ini"));
}

using support::FailingDisk;
using support::SmallFileSystem;

/// Every name in the folder.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator{folder})
        names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted to be comparable.
    std::ranges::sort(names);
    return names;
}

TEST_F(Files, AFailedCallAnywhereLeavesTheEarlierFileByteForByteAndNoTemporaryOne) {
    struct Case {
        // Which call is to fail, at which occurrence, and the errno value it reports.
        FailingDisk::Call call;
        int nth, error;
    };
    // Larger than what is gathered before a write, so that it takes several.
    const std::string replacement(300'000, 'n');
    for (const Case& test :
         {Case{FailingDisk::Call::write, 1, ENOSPC}, Case{FailingDisk::Call::write, 1, EIO},
          Case{FailingDisk::Call::sync, 1, EIO}, Case{FailingDisk::Call::rename, 1, EACCES}}) {
        write("kept.txt", "earlier contents!");
        // Made after the earlier contents are written, or the fault would strike the preparation
        // instead of replace_file.
        const FailingDisk disk{test.call, test.error, test.nth};
        EXPECT_EQ(replace_file("kept.txt", replacement), test.error);
        // Shows that the error came from the planned fault and not from something else on the way.
        EXPECT_TRUE(disk.has_failed());
        EXPECT_EQ(read("kept.txt"), "earlier contents!");
        EXPECT_EQ(names_in(folder_.path()), std::vector<std::string>{"kept.txt"});
    }

    // A library that writes through a stream and comes back to patch its start is checked the same way, be
    // it the first write that fails or the patch.
    for (const int failing_write : {1, 2, 0}) {
        const std::optional<FailingDisk> disk =
            failing_write
                ? std::optional<FailingDisk>{std::in_place, FailingDisk::Call::write, ENOSPC, failing_write}
                : std::nullopt;
        ReplacingFile file{"kept.txt"};
        std::FILE* stream = file.stream();
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(std::fwrite(replacement.data(), 1, replacement.size(), stream) == replacement.size(),
                  failing_write != 1);
        // After the failed first write the data still waiting cannot be flushed, so the seek fails
        // too.
        EXPECT_EQ(std::fseek(stream, 0, SEEK_SET), failing_write == 1 ? -1 : 0);
        // The result is not looked at: the text may just land in the stream's buffer and fail to
        // be written later, so commit() has to report it.
        std::fputs("head", stream);
        EXPECT_EQ(file.commit(), failing_write == 0) << failing_write;
        // The patch overwrites the first four bytes, and the remainder of the long text follows
        // unchanged.
        EXPECT_EQ(read("kept.txt"), failing_write ? "earlier contents!" : "head" + replacement.substr(4));
        // The file object is still alive here, so no temporary name may be left for its destructor
        // to remove.
        EXPECT_EQ(names_in(folder_.path()), std::vector<std::string>{"kept.txt"});
    }
}

TEST_F(Files, ASettingWhoseWriteFailsIsRefusedAndTheFileKept) {
    const Text file = current_directory() + "\\search.ini";
    ASSERT_EQ(set_profile_string(file, "d_list", "FilterString", "x^t>^t5"), 1);
    const std::string earlier = read("search.ini");
    // The three stages at which a save can break: storing the data, forcing it to the disk and
    // putting the new file in the old one's place.
    for (const auto call : {FailingDisk::Call::write, FailingDisk::Call::sync, FailingDisk::Call::rename}) {
        const FailingDisk disk{call};
        EXPECT_EQ(set_profile_string(file, "d_list", "FilterString", "y"), -1);
        // The earlier setting has to stay readable; a file cut short would lose other sections as
        // well.
        EXPECT_EQ(read("search.ini"), earlier);
        EXPECT_EQ(names_in(folder_.path()), std::vector<std::string>{"search.ini"});
    }
}

TEST_F(Files, AReplacedFileKeepsItsPermissionsAndItsLink) {
    namespace fs = std::filesystem;
    write("shared.txt", "old");
    // A new file put in the old one's place would have permissions of its own, so the group's
    // right to read has to be carried over.
    fs::permissions("shared.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("shared.txt", "link.txt");
    // Renaming onto the link's name would turn the link into a plain file and leave shared.txt
    // old, so the link has to be followed first.
    ASSERT_EQ(replace_file("link.txt", "new"), 0);
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(read("shared.txt"), "new");
    EXPECT_EQ(fs::status("shared.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // There is no earlier file to copy permissions from, so here the argument decides them.
    ASSERT_EQ(replace_file("secret.ini", "key=1", ReplacingFile::Readers::owner), 0);
    EXPECT_EQ(fs::status("secret.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(replace_file("missing/x.txt", "x"), ENOENT);
    EXPECT_EQ(write_failure_text(ENOENT), "文件夹不存在");
}

TEST_F(Files, AFileIsWrittenWhereItsLinksLeadThereYetOrNotAndTheLinksStay) {
    namespace fs = std::filesystem;
    struct Case {
        std::string name;
        /// Each link, made in this order, and the path it names.
        std::vector<std::pair<fs::path, fs::path>> links;
        /// Where the new file goes, and what was there before ("" for nothing).
        fs::path written;
        std::string earlier;
        int error = 0;
    };
    const fs::path elsewhere = folder_ / "B";
    // A link's relative path starts from the folder the link is in. In the chain, A/x.txt leads to
    // B/y.txt, whose "new.txt" then means B/new.txt. Links that lead nowhere usable must end in
    // the matching errno value.
    const std::vector<Case> cases{
        {"relative, from the link's folder", {{"A/x.txt", "../B/new.txt"}}, "B/new.txt", ""},
        {"absolute", {{"A/x.txt", elsewhere / "new.txt"}}, "B/new.txt", ""},
        {"to a file that is there", {{"A/x.txt", "../B/new.txt"}}, "B/new.txt", "old"},
        {"a chain", {{"A/x.txt", "../B/y.txt"}, {"B/y.txt", "new.txt"}}, "B/new.txt", ""},
        {"to a folder that is not there", {{"A/x.txt", "../C/new.txt"}}, "", "", ENOENT},
        {"to a folder", {{"A/x.txt", "../B"}}, "", "", EISDIR},
        {"round in a circle", {{"A/x.txt", "y.txt"}, {"A/y.txt", "x.txt"}}, "", "", ELOOP},
        {"to itself", {{"A/x.txt", "x.txt"}}, "", "", ELOOP},
    };
    for (const Case& test : cases) {
        fs::remove_all("A");
        fs::remove_all("B");
        fs::create_directories("A");
        fs::create_directories("B");
        // A link can be made before its target exists, which the cases with a new file and the
        // circles rely on.
        for (const auto& [link, named] : test.links) fs::create_symlink(named, link);
        if (!test.earlier.empty()) write(test.written, test.earlier);
        // Links are listed as names too, even those whose target is missing, so an added or lost
        // link would show.
        const auto names_before = std::pair{names_in("A"), names_in("B")};

        // From another folder, so that a link's relative path is not taken from the working folder.
        fs::current_path(folder_.path() / "B");
        EXPECT_EQ(replace_file("../A/x.txt", "new"), test.error) << test.name;
        fs::current_path(folder_.path());

        for (const auto& [link, named] : test.links) {
            EXPECT_TRUE(fs::is_symlink(link)) << test.name << ": " << link;
            // The link must still hold the same path as before, not one that was worked out from
            // it.
            EXPECT_EQ(fs::read_symlink(link), named) << test.name;
        }
        if (test.error == 0) {
            EXPECT_EQ(read(test.written), "new") << test.name;
            auto names_after = names_before;
            auto& names = test.written.parent_path() == "A" ? names_after.first : names_after.second;
            // Just a file that was not there before adds a name. An overwritten one leaves the
            // list the same, and a leftover temporary file would show in either case.
            if (test.earlier.empty()) names.push_back(test.written.filename());
            std::ranges::sort(names);
            EXPECT_EQ(std::pair(names_in("A"), names_in("B")), names_after) << test.name;
        } else {
            EXPECT_EQ(std::pair(names_in("A"), names_in("B")), names_before) << test.name;
            // The folder the link names must not be made just to hold the file.
            EXPECT_FALSE(fs::exists("C")) << test.name;
        }
    }
    EXPECT_EQ(write_failure_text(ELOOP), "文件的链接太多或绕成了环");
}

TEST_F(Files, OnAFullOrReadOnlyFileSystemSettingsAndFilesStayAsTheyWere) {
    SmallFileSystem disk{SmallFileSystem::Mode::writable, 256 * 1024};
    // Mounting needs rights that not each machine gives, so the test is skipped where it fails.
    SKIP_WITHOUT_MOUNT(disk);
    const Text settings = (disk / "search.ini").string();
    ASSERT_EQ(set_profile_string(settings, "d_list", "FilterString", "x^t>^t5"), 1);
    const std::string earlier = read(disk / "search.ini");
    write(disk / "kept.txt", "earlier contents!");
    // Comes after both files are stored, as they would not fit any more.
    disk.fill();

    // Far longer than the stored value, so it cannot be fitted in without new space. The earlier
    // file must not be emptied first to make room.
    EXPECT_EQ(set_profile_string(settings, "d_list", "FilterString", std::string(5000, 'y')), -1);
    EXPECT_EQ(replace_file(disk / "kept.txt", std::string(5000, 'n')), ENOSPC);
    EXPECT_EQ(read(disk / "search.ini"), earlier);
    EXPECT_EQ(read(disk / "kept.txt"), "earlier contents!");
    // .filler is what takes up the space; beside it no half-written file may be left.
    EXPECT_EQ(names_in(disk.path()), (std::vector<std::string>{".filler", "kept.txt", "search.ini"}));

    disk.make_read_only();
    // A single character would do on a writable disk, so the refusal is now about the file system
    // and not about space.
    EXPECT_EQ(replace_file(disk / "kept.txt", "n"), EROFS);
    EXPECT_EQ(write_failure_text(EROFS), "文件所在的磁盘是只读的");
    EXPECT_EQ(set_profile_string(settings, "d_list", "FilterString", "z"), -1);
    EXPECT_EQ(read(disk / "search.ini"), earlier);
}

}  // namespace
}  // namespace rt
