// The table route, the picture route, and how every route ends.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "host_interface/files/files.h"
#include "host_interface/objects/registry.h"
#include "platform/automation/automation_server.h"
#include "tests/gridkit/word_export/word_export_test.h"
#include "tests/support/file_contents.h"

namespace {

using namespace rt;
using namespace support;
using testing::ElementsAre;
namespace fs = std::filesystem;

// Exports small grids and reads back what the word processor then holds, what the operator was
// told and what state the grid is left in. Most tests build a grid with grid_of, send it through
// export_pages or run with a function's name, and then look at applications() and the documents,
// shapes and tables inside. Messages and faults that a test provokes have to be announced before
// the export that raises them. Many tests close with expect_put_back, on success and failure
// alike, because an export must hand the grid back as it got it.
class Routes : public WordExportTest {};

// The tag decides what becomes a table column: cp and c_grade have tags and appear under them, je
// has none and is left out, and asd is left out for its tag 不要 although it has a heading. The
// computed column shows its result, so with je at 150 the cell reads 高 and at 80 it reads 低.
TEST_F(Routes, TheTableRouteTypesTagsAndShownValues) {
    GridControl& grid = grid_of(R"~(report(style=grid)
        column(name=cp type=char(20) tag="车牌" heading="车牌")
        column(name=asd type=char(20) tag="不要" heading="不要")
        column(name=je type=long)
        compute(name=c_grade expression="if(je>100,'高','低')" tag="档"))~",
                                {{"京A1", "x", 150}, {"京A2", "y", 80}});
    EXPECT_EQ(run("uf_grid_to_word", grid).value().whole(), 1);

    const word::Document& made = document();
    ASSERT_EQ(made.tables.size(), 1u);
    EXPECT_THAT(made.tables[0].cells,
                ElementsAre(ElementsAre("车牌", "档"), ElementsAre("京A1", "高"), ElementsAre("京A2", "低")));
    expect_put_back(grid);
    // Printing after the export shows that the grid still works as a grid; the last row has to be
    // on the single page.
    const auto printed = printed_pages();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_THAT(printed[0], testing::HasSubstr("京A2"));
}

TEST_F(Routes, ATableNeedsAColumn) {
    GridControl& grid = grid_of(R"~(report(style=tabular) band(name=header height=200)
        text(band=header text="only a heading" x=0 y=0 width=400 height=64))~",
                                {{}});
    // With a row present, it is the missing column that ends the route, not a lack of data.
    grid.insert_row();
    EXPECT_EQ(run("uf_grid_to_word", grid).value().whole(), 0);
    // The route gives up after it has connected: there is an application, but no document was
    // added to it.
    ASSERT_EQ(applications().size(), 1u);
    EXPECT_TRUE(applications()[0]->documents.empty());
    expect_put_back(grid);
}

TEST_F(Routes, ACompositeReportGoesAsOnePictureWithoutMargins) {
    // Static, so that the pointer handed to the registry still leads to living text after the test
    // body has returned.
    static const EmbeddedText nested{"d_word_export_rows",
                                     R"~(report(style=grid) column(name=cp type=char(20) heading="车牌")
                                        column(name=je type=long heading="金额"))~"};
    registry().add_definitions({&nested, 1});
    GridControl& grid =
        grid_of(R"~(report(style=composite) nested(name=r_rows dataobject=d_word_export_rows))~", {{}});
    // The nested report has no retrieve of its own, so its rows are put in by hand, enough of them
    // for the picture to pass the size checked below.
    for (int i = 1; i <= 30; ++i) {
        const GridRow row = grid.child("r_rows")->insert_row();
        row.set(1, "京A" + std::to_string(i));
        row.set(2, i * 100);
    }
    export_pages(grid);

    const word::Document& made = document();
    EXPECT_EQ(made.page_setup.top_margin, 0);
    EXPECT_EQ(made.page_setup.left_margin, 0);
    ASSERT_EQ(made.shapes.size(), 1u);
    EXPECT_EQ(made.shapes[0].kind, word::ShapeKind::picture);
    EXPECT_EQ(made.shapes[0].picture_kind, "wmf");
    EXPECT_GT(made.shapes[0].picture.size(), 4000u);
    // A relative path, so this looks in the working folder: the picture's file must not stay
    // behind there.
    EXPECT_FALSE(std::filesystem::exists("temp.wmf"));
    expect_put_back(grid);
    EXPECT_EQ(printed_pages().size(), 1u);
}

/// What lies under the folders, links as links, and files by their size and a hash of their bytes; not what
/// lies under `apart`.
std::map<fs::path, std::string> everything_under(const std::vector<fs::path>& folders,
                                                 const fs::path& apart) {
    // Keyed by path and therefore ordered, so two snapshots can be compared with == and a file
    // added, removed, replaced or rewritten makes them differ.
    std::map<fs::path, std::string> found;
    for (const fs::path& folder : folders) {
        // The iterator is written out because disable_recursion_pending belongs to it and not to
        // the entry that a range-for would give.
        for (auto entry = fs::recursive_directory_iterator{folder};
             entry != fs::recursive_directory_iterator{}; ++entry) {
            const fs::path& path = entry->path();
            // The folder itself is still recorded, as "folder"; only its contents are skipped. Its
            // disappearance would therefore show.
            if (path == apart) entry.disable_recursion_pending();
            // Links have to be asked for first: is_regular_file follows a link, so a link to a
            // file would otherwise be recorded as that file, and replacing one by the other would
            // go unseen.
            if (entry->is_symlink()) {
                found[path] = "link to " + fs::read_symlink(path).string();
            } else if (entry->is_regular_file()) {
                const std::string bytes = content_of(path);
                found[path] = std::to_string(bytes.size()) + " bytes, " +
                              std::to_string(std::hash<std::string>{}(bytes));
            } else {
                found[path] = "folder";
            }
        }
    }
    return found;
}

TEST_F(Routes, APictureIsMadeInTheExportsOwnFolderAndGoesThroughNoLinkThatSomeonePlanted) {
    given("create table word_pictured (cp varchar(20))");
    for (int i = 1; i <= 40; ++i) given("insert into word_pictured values ('京A" + std::to_string(i) + "')");
    // The first definition gives 40 rows, the second none because of "1 = 0", and the third wraps
    // the first in a composite so that pages can hold a picture.
    static const EmbeddedText definitions[] = {
        {"d_word_pictured_rows", R"~(report(style=grid)
            table(columns=(cp char(20)) retrieve="select cp from word_pictured order by cp")
            column(name=cp heading="车牌"))~"},
        {"d_word_pictured_none", R"~(report(style=grid)
            table(columns=(cp char(20)) retrieve="select cp from word_pictured where 1 = 0")
            column(name=cp heading="车牌"))~"},
        {"d_word_pictured", "report(style=composite) nested(name=r_rows dataobject=d_word_pictured_rows)"}};
    registry().add_definitions(definitions);

    // Someone has put a link where the picture went before, in the folder where the desk runs and in the
    // temporary folder, to a file of the user's.
    const TemporaryFolder home, desk, temporary;
    const fs::path bashrc = home / ".bashrc";
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the snapshot reads it.
    std::ofstream{bashrc} << "export PATH=$HOME/bin:$PATH\n";
    // Writing through either link would change .bashrc, and deleting the picture by this name
    // would remove the link; the snapshot notices both.
    for (const fs::path& folder : {desk.path(), temporary.path()})
        fs::create_symlink(bashrc, folder / "temp.wmf");
    fs::current_path(desk.path());
    // Must come before documents_folder() is asked for, since the folder is expected directly
    // below this one.
    documents_under(temporary.path());
    const fs::path own = documents_folder().path;
    ASSERT_EQ(own.parent_path(), temporary.path());
    EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all) << "for the user alone";
    const std::vector<fs::path> outside = {home.path(), desk.path(), temporary.path()};
    // Taken once the export's own folder exists, so its entry is in the snapshot from the start.
    // That folder lies below temporary and is set apart because pictures come and go in it.
    const auto before = everything_under(outside, own);
    const fs::path picture = own / "temp.wmf";

    struct Case {
        const char* what;
        std::string definition;
        /// The rows of the pages; none for a picture, which reads its own.
        std::vector<std::vector<Value>> rows;
        bool made;
    };
    const Case cases[] = {
        {"a picture",
         "report(style=composite) nested(name=r_rows dataobject=d_word_pictured_rows)",
         {},
         true},
        {"a picture inside the pages",
         R"~(report(style=tabular) band(name=detail height=1200)
            column(name=cp type=char(20) x=0 y=0 width=400 height=64)
            nested(name=r_picture dataobject=d_word_pictured x=0 y=80 width=2000 height=1000))~",
         {{"京A1"}},
         true},
        // Too small a picture: the file stays for whoever looks into it, and the operator is told where.
        {"a picture that cannot be made",
         "report(style=composite) nested(name=r_rows dataobject=d_word_pictured_none)",
         {},
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case starts with no applications, so that back() further down finds this case's
        // document and not an earlier one's.
        word::forget_applications();
        GridControl& grid = grid_of(each.definition, each.rows);
        grid.set_trans_object(sqlca());
        // Zero rows is a good result here, as the last case retrieves none on purpose; only a
        // negative result stops the test.
        if (each.rows.empty()) {
            ASSERT_GE(grid.retrieve(), 0);
        }
        if (!each.made) expect_message_containing("保存严重错误，请与管理员联系!");
        export_pages(grid);

        // Compared after each case, the failing one included, against the same first snapshot.
        EXPECT_EQ(everything_under(outside, own), before);
        if (each.made) {
            // The picture's document comes after the pages' in the one word processor.
            const word::Document& made = applications().back()->documents.back();
            ASSERT_EQ(made.shapes.size(), 1u);
            EXPECT_EQ(made.shapes[0].kind, word::ShapeKind::picture);
            EXPECT_GT(made.shapes[0].picture.size(), 4000u);
            // Once the picture is in the document its file is gone from the export's own folder
            // too.
            EXPECT_FALSE(fs::exists(picture));
        } else {
            EXPECT_THAT(messages().back().text.str(), testing::HasSubstr("图片文件留在 " + picture.string()));
            // symlink_status does not follow links, so a link lying at this path would not pass
            // for the file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(picture)));
        }
        close_window();
    }
}

TEST_F(Routes, APictureOfPagesOnTheirSideLiesOnAPageOnItsSide) {
    static const EmbeddedText nested{"d_word_export_wide_rows",
                                     R"~(report(style=grid) column(name=cp type=char(20) heading="车牌")
                                        column(name=cx type=char(20) heading="车型"))~"};
    registry().add_definitions({&nested, 1});
    GridControl& grid = grid_of(R"~(report(style=composite) page(orientation=landscape)
        nested(name=r_rows dataobject=d_word_export_wide_rows))~",
                                {{}});
    // A picture of fewer rows makes too small a file.
    for (int i = 1; i <= 30; ++i) {
        const GridRow row = grid.child("r_rows")->insert_row();
        row.set(1, "京A" + std::to_string(i));
        row.set(2, "捷达");
    }
    export_pages(grid);

    const word::Document& made = document();
    EXPECT_EQ(made.page_setup.orientation, word::landscape);
    // 8419 with one decimal is 841.9 and 5953 is 595.3: an A4 sheet in points with the long side
    // across.
    EXPECT_EQ(made.page_setup.page_width, Decimal::from_units(8419, 1));
    EXPECT_EQ(made.page_setup.page_height, Decimal::from_units(5953, 1));
    ASSERT_EQ(made.shapes.size(), 1u);
    // The pages one below the other, each as wide as the page to within the rounding of layout units.
    EXPECT_LT((made.shapes[0].width - made.page_setup.page_width).abs(), Decimal{1});
}

TEST_F(Routes, AnEmptyGridMakesNothing) {
    GridControl& grid =
        grid_of(R"~(report(style=tabular) column(name=cp type=char(20) x=0 y=0 width=400 height=64))~");
    export_pages(grid);
    // A grid without rows ends before a word processor is even started, and the operator gets no
    // message.
    EXPECT_TRUE(applications().empty());
    EXPECT_TRUE(messages().empty());
    expect_put_back(grid);
}

// The two routes word the same failure differently: the first message has a full-width colon
// before -3 and a second line about OFFICE, the second a plain colon and no second line. The texts
// are compared as they stand, so they cannot be merged without changing this test.
TEST_F(Routes, WithoutAWordProcessorTheOperatorIsToldTheCode) {
    GridControl& grid = grid_of(
        R"~(report(style=tabular) column(name=cp type=char(20) x=0 y=0 width=400 height=64))~", {{"京A1"}});
    refuse_automation_connections(true);
    expect_message("OLE无法连接!错误号：-3\r\n请确认您是否装了OFFICE!");
    export_pages(grid);
    EXPECT_EQ(messages().back().title, "OLE错误");
    expect_put_back(grid);

    expect_message("OLE无法连接!错误号:-3");
    EXPECT_EQ(run("uf_grid_to_word", grid).value().whole(), 0);
    expect_put_back(grid);
    EXPECT_TRUE(applications().empty());
}

// The column is drawn before the picture, so when AddPicture fails on a file that is no image, one
// shape is already in the document. It stays there, and the application is made visible.
TEST_F(Routes, AFaultHalfwayLeavesTheHalfDocumentShownAndTheGridAsItWas) {
    const std::filesystem::path not_a_picture = file("broken.png");
    std::ofstream{not_a_picture} << "no picture";
    GridControl& grid = grid_of(R"~(report(style=tabular) band(name=detail height=80)
        column(name=cp type=char(20) x=0 y=0 width=400 height=64)
        picture(name=p_logo filename=")~" +
                                    not_a_picture.string() + R"~(" x=500 y=0 width=100 height=64))~",
                                {{"京A1"}});
    expect_fault("AddPicture");
    export_pages(grid);
    expect_put_back(grid);
    ASSERT_EQ(applications().size(), 1u);
    EXPECT_TRUE(applications()[0]->visible);
    EXPECT_EQ(applications()[0]->documents.at(0).shapes.size(), 1u)
        << "the column of row 1 is in the document";
}

TEST_F(Routes, AWordProcessorThatRunsTakesEachRoutesDocumentHiddenAndIsShownAtTheEnd) {
    given("create table word_running (cp varchar(20))");
    for (int i = 1; i <= 40; ++i) given("insert into word_running values ('京A" + std::to_string(i) + "')");
    static const EmbeddedText definitions[] = {
        {"d_word_running_rows", R"~(report(style=grid)
            table(columns=(cp char(20)) retrieve="select cp from word_running order by cp")
            column(name=cp heading="车牌"))~"},
        {"d_word_running_picture",
         "report(style=composite) nested(name=r_rows dataobject=d_word_running_rows)"}};
    registry().add_definitions(definitions);

    // The operator's word processor, with a document of the operator's shown.
    OleObject running;
    ASSERT_EQ(running.connect_to_new_object("word.application"), 0);
    running("documents")("add");
    // Shown before any export, so that hiding it during the drawing is a change the test can see.
    running.application().set("visible", true);
    const std::shared_ptr<word::Application> shared = applications().at(0);
    const fs::path operators = shared->files.at(0);
    const std::string operators_bytes = content_of(operators);
    // The pages read their nested rows while they are drawn.
    std::optional<bool> shown_while_drawn;
    // The pages stand first among the cases and are given their row, so no retrieve in the loop
    // sends a request ahead of their drawing.
    before_request(1, [&] {
        shown_while_drawn = static_cast<bool>(running.application()("visible").value().boolean());
    });

    struct Case {
        const char* what;
        const char* function;
        std::string definition;
        std::vector<std::vector<Value>> rows;
    };
    const Case cases[] = {
        {"the pages",
         "uf_datawindow_to_word",
         R"~(report(style=tabular) band(name=detail height=1200)
            column(name=cp type=char(20) x=0 y=0 width=400 height=64)
            nested(name=r_rows dataobject=d_word_running_rows x=0 y=80 width=2000 height=1000))~",
         {{"京A1"}}},
        {"a picture",
         "uf_datawindow_to_word",
         "report(style=composite) nested(name=r_rows dataobject=d_word_running_picture)",
         {}},
        {"a table",
         "uf_grid_to_word",
         R"~(report(style=grid) column(name=cp type=char(20) heading="车牌"))~",
         {{"京A1"}}},
    };
    // Counts the exports finished so far; with the operator's own document in front, the shared
    // application must hold 1 + done documents, so 3 after the second case.
    for (std::size_t done = 0; const Case& each : cases) {
        SCOPED_TRACE(each.what);
        GridControl& grid = grid_of(each.definition, each.rows);
        grid.set_trans_object(sqlca());
        if (each.rows.empty()) {
            ASSERT_GE(grid.retrieve(), 0);
        }
        run(each.function, grid);
        ++done;

        // Still one application: the export joined the running one and did not start another.
        ASSERT_EQ(applications().size(), 1u);
        ASSERT_EQ(shared->documents.size(), 1 + done);
        const word::Document& made = shared->documents.back();
        // The table route fills tables and the others shapes, so this fails only for a document
        // with neither.
        EXPECT_FALSE(made.shapes.empty() && made.tables.empty());
        EXPECT_TRUE(shared->visible);
        ASSERT_EQ(shared->files.size(), 1 + done);
        EXPECT_EQ(shared->files.back(), made.file);
        close_window();
    }
    EXPECT_EQ(shown_while_drawn, false) << "hidden while the pages are drawn";
    // The file of the operator's document is byte for byte what it was before the three exports.
    EXPECT_EQ(content_of(operators), operators_bytes);

    // The operator's connection goes on in the operator's document.
    running("activedocument")("shapes")("addtextbox", {1, 10, 20, 100, 40});
    EXPECT_EQ(shared->documents.front().shapes.size(), 1u);
}

}  // namespace

namespace {

TEST_F(Routes, TheBarStandsCentredOnTheGrid) {
    GridControl& grid = grid_of(
        R"~(report(style=tabular) column(name=cp type=char(20) x=0 y=0 width=400 height=64))~", {{"京A1"}});
    const auto exporter = create("nvo_dwtoword");
    // Calls the positioning alone, without an export, so the bar can be examined while it stands
    // open.
    step("open the bar", [&] { exporter->call("uf_setposition", {grid}); });
    Control* bar = window().find_control("uo_hprogressbar");
    ASSERT_NE(bar, nullptr);
    // The grid's corner plus half its size, less half the bar's: 40 + 1550 - 727 = 863 across and
    // 40 + 800 - 86 = 754 down.
    EXPECT_EQ(bar->bounds().x, 40 + 3100 / 2 - 727);
    EXPECT_EQ(bar->bounds().y, 40 + 1600 / 2 - 86);
    EXPECT_TRUE(bar->is_visible());
}

}  // namespace
