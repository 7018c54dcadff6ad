// A document that the disk does not take: the export ends, the operator is told where and why in the export's
// own message, and nothing is shown as written.

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "host_interface/objects/registry.h"
#include "tests/gridkit/word_export/word_export_test.h"
#include "tests/support/disk_faults.h"

namespace {

using namespace rt;
using namespace support;
namespace fs = std::filesystem;

// The fixture adds, to the base's window and word processor, a table of plates and two stored
// definitions: a grid that selects them and a composite that nests that grid. Each test points the
// documents at a folder that refuses them, runs a route through expect_told() and then looks at
// what was left behind.
class UnsavedDocument : public WordExportTest {
protected:
    UnsavedDocument() {
        given("create table word_unsaved (cp varchar(20))");
        for (int i = 1; i <= 40; ++i)
            given("insert into word_unsaved values ('京A" + std::to_string(i) + "')");
        static const EmbeddedText definitions[] = {
            {"d_word_unsaved_rows", R"~(report(style=grid)
                table(columns=(cp char(20)) retrieve="select cp from word_unsaved order by cp")
                column(name=cp heading="车牌"))~"},
            {"d_word_unsaved_picture",
             "report(style=composite) nested(name=r_rows dataobject=d_word_unsaved_rows)"}};
        registry().add_definitions(definitions);
    }
    /// Exports the grid by the route and expects one message, the export's, that says where and why.
    void expect_told(GridControl& grid, const char* route, const std::string& where, const std::string& why) {
        // Messages add up over a test, so the count is taken first and compared afterwards: in a
        // loop the second pass starts with one message told and must end with two.
        const std::size_t earlier = messages().size();
        // The box comes up while the export runs, so the expected words have to be registered
        // before run().
        expect_message_containing(why);
        const Any made = run(route, grid);
        // A failed ASSERT leaves this helper but not the calling test. It stands before the lines
        // that read the last message, which need one to be there.
        ASSERT_EQ(messages().size(), earlier + 1);
        EXPECT_EQ(messages().back().title, "保存错误");
        const std::string words = messages().back().text.str();
        // For a folder /x on a full disk the text begins "文档不能保存到 /x" and ends "：磁盘空间已满". Whatever
        // stands between is left open, so a caller may give a folder or the whole path of the
        // document.
        EXPECT_TRUE(words.starts_with("文档不能保存到 " + where) && words.ends_with("：" + why)) << words;
        if (std::string_view{route} == "uf_grid_to_word") {
            EXPECT_EQ(made.value().whole(), 0);
        }
        // This looks at the current window, so a caller closes the window after this helper, not
        // before.
        expect_put_back(grid);
        EXPECT_FALSE(fs::exists("temp.wmf"));
    }

    /// So many connections were made, no application is shown or has a file, and no document lies under the
    /// folder.
    static void expect_nothing_written(const fs::path& folder, std::size_t connections = 1) {
        EXPECT_EQ(applications().size(), connections);
        // With 0 connections expected, this loop has nothing to visit and the count above is the
        // whole check.
        for (const auto& application : applications()) {
            EXPECT_FALSE(application->visible);
            EXPECT_TRUE(application->files.empty());
        }
        // The walk goes into subfolders too. It asks for the extension alone, so other files under
        // the folder pass, but even a folder whose name ends in .docx would fail it.
        for (const auto& entry : fs::recursive_directory_iterator{folder}) {
            EXPECT_NE(entry.path().extension(), ".docx") << entry.path();
        }
    }

    GridControl& grid_of_plates() {
        return grid_of(R"~(report(style=tabular) band(name=detail height=100)
            column(name=cp type=char(20) x=0 y=0 width=400 height=64))~",
                       {{"京A1"}, {"京A2"}});
    }
    /// A report that goes as a picture into a document of its own, inside the pages.
    GridControl& grid_with_picture_inside() {
        // The nested report lies from 80 to 80 + 1000 = 1080, below the column that ends at 64 and
        // within the band's 1200.
        GridControl& grid = grid_of(R"~(report(style=tabular) band(name=detail height=1200)
            column(name=cp type=char(20) x=0 y=0 width=400 height=64)
            nested(name=r_picture dataobject=d_word_unsaved_picture x=0 y=80 width=2000 height=1000))~",
                                    {{"京A1"}});
        // The nested rows come from a select, so the grid needs a transaction although its own row
        // is inserted by hand.
        grid.set_trans_object(sqlca());
        return grid;
    }
    GridControl& picture_grid() {
        GridControl& grid =
            grid_of("report(style=composite) nested(name=r_rows dataobject=d_word_unsaved_rows)");
        grid.set_trans_object(sqlca());
        // A negative result is a failure; the number of rows is not checked here.
        EXPECT_GE(grid.retrieve(), 0);
        return grid;
    }
};

TEST_F(UnsavedDocument, AReadOnlyTemporaryFolderIsToldByEveryRoute) {
    SmallFileSystem disk{SmallFileSystem::Mode::read_only};
    SKIP_WITHOUT_MOUNT(disk);
    documents_under(disk.path());
    struct Case {
        const char* grid;
        const char* route;
        // A function and not a finished grid, because each grid has to be made in its own pass,
        // after the window of the pass before is closed.
        std::function<GridControl&()> open;
        /// A picture whose folder cannot be made gets none of its own.
        std::size_t applications = 1;
    };
    // Inside the pages the picture leaves one application, that of the pages. Exported alone it
    // leaves 0, since the route ends before it connects.
    const Case cases[] = {
        {"pages", "uf_datawindow_to_word", [&]() -> GridControl& { return grid_of_plates(); }},
        {"a picture inside the pages", "uf_datawindow_to_word",
         [&]() -> GridControl& { return grid_with_picture_inside(); }},
        {"a picture", "uf_datawindow_to_word", [&]() -> GridControl& { return picture_grid(); }, 0},
        {"a table", "uf_grid_to_word", [&]() -> GridControl& { return grid_of_plates(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.grid);
        // Applications outlast an export. Without this, the picture case, which expects 0, would
        // find the one that the pass before it left.
        word::forget_applications();
        expect_told(each.open(), each.route, disk.path().string(), "文件所在的磁盘是只读的");
        expect_nothing_written(disk.path(), each.applications);
        close_window();
    }
}

TEST_F(UnsavedDocument, AFullDiskIsTold) {
    const TemporaryFolder folder;
    documents_under(folder.path());
    // A full disk may refuse the write itself or report the lack of space at the sync; the
    // operator must read the same words for both.
    for (const auto call : {FailingDisk::Call::write, FailingDisk::Call::sync}) {
        word::forget_applications();
        // The grid is made before the fault is set and the folder is read after it is lifted, so
        // the export alone meets the failing calls.
        GridControl& grid = grid_of_plates();
        {
            const FailingDisk full{call, ENOSPC};
            expect_told(grid, "uf_datawindow_to_word", folder.path().string(), "磁盘空间已满");
        }
        expect_nothing_written(folder.path());
        close_window();
    }

    // After the simulated failures, a real file system of 256 * 1024 = 262144 bytes, filled before
    // the export starts.
    SmallFileSystem disk{SmallFileSystem::Mode::writable, 256 * 1024};
    SKIP_WITHOUT_MOUNT(disk);
    disk.fill();
    documents_under(disk.path());
    word::forget_applications();
    expect_told(grid_of_plates(), "uf_datawindow_to_word", disk.path().string(), "磁盘空间已满");
    expect_nothing_written(disk.path());
}

TEST_F(UnsavedDocument, AFolderWhereTheDocumentGoesIsTold) {
    const TemporaryFolder folder;
    documents_under(folder.path());
    export_pages(grid_of_plates());
    close_window();
    // Called for its checks: it throws unless one document was made and shown, so the at(0) that
    // follows has a file to give.
    document();
    const fs::path first = applications()[0]->files.at(0);
    ASSERT_TRUE(fs::exists(first));

    // The documents are numbered one after the other.
    const std::string name = first.stem().string();
    // From "Document 7" the last blank leaves "7", and the folder is then made as "Document
    // 8.docx". Reading the number off the first document keeps the test free of any fixed start.
    const int number = std::stoi(name.substr(name.rfind(' ') + 1));
    const fs::path next = first.parent_path() / ("Document " + std::to_string(number + 1) + ".docx");
    fs::create_directory(next);
    word::forget_applications();
    expect_told(grid_of_plates(), "uf_datawindow_to_word", next.string(), "已有同名的文件夹");
    // expect_nothing_written() does not fit here: the earlier document and the folder itself both
    // end in .docx.
    ASSERT_EQ(applications().size(), 1u);
    EXPECT_FALSE(applications()[0]->visible);
    EXPECT_TRUE(applications()[0]->files.empty());
    EXPECT_TRUE(fs::is_directory(next));
    EXPECT_TRUE(fs::is_empty(next));
    EXPECT_TRUE(fs::exists(first)) << "the earlier document stays";
    close_window();

    // The next export attaches to the word processor that holds the refused document, and shows only its
    // own, untold of the refused one.
    const std::size_t told = messages().size();
    // The applications are not forgotten before this export, since finding the one left by the
    // refused export is what is tested.
    export_pages(grid_of(R"~(report(style=tabular) band(name=detail height=100)
        column(name=cp type=char(20) x=0 y=0 width=400 height=64))~",
                         {{"沪B9"}}));
    EXPECT_EQ(messages().size(), told);
    ASSERT_EQ(applications().size(), 1u);
    const word::Application& shared = *applications()[0];
    EXPECT_TRUE(shared.visible);
    ASSERT_EQ(shared.documents.size(), 2u);
    EXPECT_TRUE(shared.documents[0].file.empty()) << "the refused document is not shown";
    // Two documents but one file: the refused one keeps its place in the list, at index 0, with an
    // empty file name.
    ASSERT_EQ(shared.files, std::vector{shared.documents[1].file});
    ASSERT_EQ(shared.documents[1].shapes.size(), 1u);
    EXPECT_EQ(shared.documents[1].shapes[0].text, "沪B9");
    EXPECT_TRUE(fs::is_empty(next));
}

}  // namespace
