/*
 * Gives the writer tests a fixture that opens a fresh workbook in a temporary folder, collects the
 * error messages it raises, and turns the closed file into records to compare. A test fills the
 * book through sheet() or book, then asks for records; the first such call closes and reads the
 * file, and later ones use the copy kept then. The parameter chooses BIFF8 or BIFF5 for the whole
 * test.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/objects/message_presenter.h"
#include "sheetwright/biff5/workbook.h"
#include "sheetwright/biff8/workbook.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/sheetwright/read_back/stream_records.h"
#include "tests/support/temporary_folder.h"

namespace sheetwright {

using namespace rt;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

enum class Version { v97, v5 };

// The test names are built from this output, so the words must stay valid in a test name: letters,
// digits and underscores.
inline std::ostream& operator<<(std::ostream& out, Version version) {
    return out << (version == Version::v97 ? "biff8" : "biff5");
}

inline std::unique_ptr<n_xls_workbook> new_workbook(Version version) {
    if (version == Version::v97) return std::make_unique<n_xls_workbook_v97>();
    return std::make_unique<n_xls_workbook_v5>();
}

// Counts repetitions, not bytes: three times "修" is 9 bytes of UTF-8. Zero or less gives an empty
// text.
inline std::string repeated(std::string_view text, int times) {
    std::string result;
    while (times-- > 0) result += text;
    return result;
}

/// A workbook that is open on `path`, once in each version. A message that a test does not take fails it.
class WriterTest : public testing::TestWithParam<Version> {
protected:
    // The members below are initialised before this body runs, so the folder, the book and the
    // message collector are already in place.
    WriterTest() { EXPECT_EQ(book->of_create(path.string()), 1); }
    // The collector refers to this object, so the earlier presenter must be back before the
    // members are destroyed.
    ~WriterTest() override {
        EXPECT_THAT(messages_, IsEmpty());
        set_message_presenter(presenter_before_);
    }

    static bool is_biff8() { return GetParam() == Version::v97; }
    // Both values are evaluated whichever is returned, and they must have one type; a nullptr
    // beside a text needs the type spelled out.
    template <class T>
    static T by_version(T in_biff8, T in_biff5) {
        return is_biff8() ? in_biff8 : in_biff5;
    }

    /// The first sheet, which is added when there is none.
    n_xls_worksheet& sheet() {
        return book->worksheets().empty() ? *book->of_add_worksheet("Sheet1") : *book->worksheets().front();
    }
    /// The texts of the messages since the last call.
    std::vector<std::string> take_messages() { return std::exchange(messages_, {}); }

    /// Closes the workbook and reads it.
    const StreamRecords& saved() {
        // Runs at every call, so closing a closed book must succeed again. The file is read once:
        // what a test changes after that does not show in the records.
        EXPECT_EQ(book->of_close(), 1);
        if (!saved_) saved_ = read_records(path);
        return *saved_;
    }
    std::vector<StreamRecord> records(RecordId id) { return saved().with_id(static_cast<int>(id)); }
    // Throws when there is no such record, which fails the test instead of reading beyond the
    // list.
    StreamRecord record(RecordId id, std::size_t index = 0) { return records(id).at(index); }
    std::vector<std::size_t> continued_lengths(RecordId id) {
        return saved().continued_lengths(static_cast<int>(id));
    }
    /// One 16-bit field of every such record.
    std::vector<unsigned> fields(RecordId id, std::size_t at) {
        std::vector<unsigned> values;
        for (const StreamRecord& each : records(id)) values.push_back(each.u16(at));
        return values;
    }
    /// What the only sheet has between its dimensions and its margins, as hex.
    std::vector<std::string> cell_table() {
        const auto first = record(by_version(RecordId::dimensions, RecordId::dimensions_biff5)).offset;
        const auto last = record(RecordId::bottom_margin).offset;
        std::vector<std::string> table;
        for (const StreamRecord& each : saved().all) {
            // Both bounds are left out of the table, and offsets decide, so the records keep their
            // order in the stream.
            if (each.offset > first && each.offset < last) table.push_back(each.hex());
        }
        return table;
    }
    void expect_directory_points_at_sheets() {
        const auto starts = records(RecordId::bof), entries = records(RecordId::boundsheet);
        // The first bof opens the workbook's globals and has no directory entry, so entry i
        // belongs to bof i + 1.
        ASSERT_EQ(starts.size(), entries.size() + 1);
        for (std::size_t i = 0; i < entries.size(); ++i) ASSERT_EQ(entries[i].u32(0), starts[i + 1].offset);
    }

    // The order of these members matters: the path needs the folder and the constructor needs
    // both. Destruction runs backwards, so the book goes before its folder is removed.
    TemporaryFolder folder;
    const std::filesystem::path path = folder.path() / "book.xls";
    std::unique_ptr<n_xls_workbook> book = new_workbook(GetParam());

private:
    std::optional<StreamRecords> saved_;
    std::vector<std::string> messages_;
    // Installs the collector and keeps the presenter that it replaces. It is declared after
    // messages_, which it fills, and answers ok so that the code under test runs on.
    MessagePresenter presenter_before_ = set_message_presenter({[this](const MessageBox& box) {
        EXPECT_EQ(box.title, "Error");
        messages_.push_back(box.text.str());
        return Answer::ok;
    }});
};

inline const auto both_versions = testing::Values(Version::v97, Version::v5);

}  // namespace sheetwright
