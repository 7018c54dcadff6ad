/*
 * Writes compound files through the interface of the program and reads them back with a separate
 * reader. The stages are create, open a stream, write, close the stream, close the file; until the
 * last succeeds, the path must keep what it had. The tests break off at various stages, limit the
 * room on the disk or ask for unusable paths, and then compare the whole folder, so that a
 * leftover temporary file would show as well.
 */
#include "host_interface/files/compound_file.h"

#include <gmock/gmock.h>

#include <fstream>

#include "tests/platform/compound_file/support/compound_files.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace rt;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Pair;

/// No two sectors are alike.
std::string pattern(std::size_t size) {
    std::string bytes;
    for (int i = 0; bytes.size() < size; ++i) bytes += std::to_string(i) + " is the number of this line\n";
    return bytes.substr(0, size);
}

/// Goes on after a failure, as a careless caller would.
bool write_stream(CompoundFile& file, std::string_view name, std::string_view bytes) {
    OutputStream* stream = file.open_stream(name);
    bool complete = true;
    // Pieces of 4048 bytes are no multiple of 512 or 4096, so writes run across sector borders.
    for (std::size_t offset = 0; offset < bytes.size(); offset += 4048) {
        const std::string_view piece = bytes.substr(offset, 4048);
        complete &= stream->write(piece) == std::ssize(piece);
    }
    // The stream is closed first, even after a failed write, because && evaluates its left side
    // regardless.
    return file.close_stream() && complete;
}

class CompoundFiles : public testing::Test {
protected:
    TemporaryFolder folder;
    // Relies on the declaration order: folder has to exist before its path is taken.
    const std::filesystem::path path = folder.path() / "会员.xls";

    std::unique_ptr<CompoundFile> create() const { return create_compound_file(path.string()); }
};

TEST_F(CompoundFiles, ReplaceWhateverWasAtThePathAtAnySize) {
    std::ofstream{path} << "no compound file";
    // Beyond 7 MB the header cannot list all of the sector table; below 4096 bytes a stream has small
    // sectors.
    for (const std::size_t size : {8'000'000, 4096, 4095, 1, 0}) {
        const std::string name = "Stream" + std::to_string(size), bytes = pattern(size);
        const auto file = create();
        ASSERT_TRUE(write_stream(*file, name, bytes) && file->close());
        EXPECT_TRUE(read_streams(path) == (std::map<std::string, std::string>{{name, bytes}})) << size;
        // Bounds the overhead to 2% and 4096 bytes: the file for a one-byte stream must stay
        // within 4097 bytes.
        EXPECT_LT(file_size(path), size * 1.02 + 4096);
    }
    EXPECT_THAT(folder_content(folder.path()), ElementsAre(Key("会员.xls")));
}

TEST_F(CompoundFiles, LeaveNoTraceUnlessClosed) {
    // The temporary file object dies at the end of this statement without close().
    EXPECT_TRUE(write_stream(*create(), "Book", pattern(10'000)));
    EXPECT_THAT(folder_content(folder.path()), IsEmpty());

    std::ofstream{path} << "earlier";
    EXPECT_EQ(create()->open_stream("Book")->write("half"), 4);
    const auto unfinished = create();
    ASSERT_TRUE(unfinished->open_stream("Book"));
    // One stream at a time: a second is refused while the first is open, and so is closing the
    // file.
    EXPECT_FALSE(unfinished->open_stream("Second"));
    EXPECT_FALSE(unfinished->close());
    EXPECT_THAT(folder_content(folder.path()), ElementsAre(Pair("会员.xls", "earlier")));
}

TEST_F(CompoundFiles, ReportAFullDiskWhereverItStrikes) {
    for (const std::size_t size : {1000, 20'000}) {
        const std::string bytes = pattern(size);
        const auto save = [&] {
            const auto file = create();
            write_stream(*file, "Book", bytes);
            return file->close();
        };
        ASSERT_TRUE(save());
        // The size of a complete save, made without a limit, gives the rooms below that are just
        // too small, down to a single missing byte.
        const std::size_t needed = file_size(path);
        std::ofstream{path} << "earlier";

        for (const std::size_t room : {0UL, 600UL, size, needed - 600, needed - 1}) {
            // The temporary FullDisk lasts to the end of the full expression: the limit covers
            // save() and is lifted before the folder is read.
            const bool saved = (FullDisk{room}, save());
            EXPECT_FALSE(saved) << size << " bytes into " << room;
            EXPECT_THAT(folder_content(folder.path()), ElementsAre(Pair("会员.xls", "earlier")));
        }
    }
}

TEST_F(CompoundFiles, TellOfAFullDiskAsSoonAsTheyKnow) {
    const FullDisk disk{1000};
    // Fails without a call of close(): a write or the closing of the stream has to report it.
    EXPECT_FALSE(write_stream(*create(), "Book", pattern(100'000)));
}

TEST_F(CompoundFiles, RefuseAPathThatCannotBeHad) {
    EXPECT_FALSE(create_compound_file(""));
    EXPECT_FALSE(create_compound_file(folder.path().string()));
    EXPECT_FALSE(create_compound_file((folder.path() / "missing/a.xls").string()));

    // While one writer holds the path, a second is refused even under another spelling of it;
    // destroying the first frees the path.
    auto first = create();
    EXPECT_FALSE(create_compound_file((folder.path() / "./会员.xls").string()));
    first.reset();
    EXPECT_TRUE(create());
}

}  // namespace
