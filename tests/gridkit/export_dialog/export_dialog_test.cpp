// The export dialog over two unlike grids, a grouped report and an editable list, each file read back by a
// program made for its format.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "host/desk/window_commands.h"
#include "host_interface/files/files.h"
#include "host_interface/host/globals.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"
#include "platform/word_processor/word_document.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/disk_faults.h"
#include "tests/support/file_contents.h"
#include "tests/support/office.h"
#include "tests/support/programs.h"
#include "tests/support/shop_test.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace rt;
using namespace support;
using testing::HasSubstr;
namespace fs = std::filesystem;

// Both definitions name the columns `kh` and `je`, so the readers, `evaluate('kh')` and
// `set_item(2, "kh", ...)` work on either. The grouped one puts `kind` first, which moves the
// other two columns one place on; `fill` allows for that.
constexpr EmbeddedText definitions[] = {
    {"d_export_test_list", R"~(report(style=grid editable=yes)
        column(name=kh type=char(10) heading="kh") column(name=je type=decimal(2) heading="je"))~"},
    {"d_export_test_grouped", R"~(report(style=tabular)
        column(name=kind type=char(10)) column(name=kh type=char(10) heading="kh")
        column(name=je type=decimal(2) heading="je")
        group(by=(kind))
        band(name=header.1 height=80) band(name=trailer.1 height=80)
        column(name=kind_1 column=kind band=header.1 x=0 y=8 width=400 height=64)
        compute(name=c_sum band=trailer.1 expression="sum(je for group 1)" x=400 y=8 width=400 height=64))~"},
};

/// A window with a grid that declares the export event, which hands its grid to the dialog.
class w_export_test : public Window {
public:
    w_export_test() : Window({.title = "导出测试", .size = {2400, 1400}, .kind = WindowKind::popup}) {}

    GridControl dw_1{*this, "dw_1", {.at = {40, 40, 2300, 1300}}};
    // Hands `dw_1` itself to the dialog as its argument, just as the tests do when they call
    // `open_dialog` directly. The menu test is the one that needs this event.
    Event<> ue_daochu{*this, "ue_daochu", [this] { open_window("w_dw_export", dw_1); }};
};

/// The file as the office suite's spreadsheet reads it through that import filter, as comma-separated lines.
std::string as_sheet(const fs::path& file, const std::string& filter) {
    // The converted file lands in a folder that goes when the function returns. Its contents are
    // read in the return expression, before the folder is destroyed.
    const TemporaryFolder folder;
    return content_of(read_with_office(file, "csv:Text - txt - csv (StarCalc):44,34,76", folder.path(),
                                       {.options = {"--infilter=" + filter}}));
}

// Joins the text and number cells of all sheets, each followed by "|", and passes over cells of
// other kinds. Numbers go through `std::to_string`, so 12.5 comes out as "12.500000|". Places are
// dropped, so the result suits substring checks only.
std::string as_xlrd_text(const fs::path& file) {
    std::string text;
    for (const ReadSheet& sheet : read_with_xlrd(file)) {
        for (const auto& [place, cell] : sheet.cells) {
            if (const auto* value = std::get_if<std::string>(&cell.value)) text += *value + "|";
            if (const auto* value = std::get_if<double>(&cell.value)) text += std::to_string(*value) + "|";
        }
    }
    return text;
}

/// The rows of a report file, as the engine reads its definition and data back.
std::string rows_of_report_file(const fs::path& file) {
    // A form feed ends the definition, and the data begins after the next line break. The first
    // part creates a fresh `DataStore` and the second is imported into it, so a definition the
    // engine cannot read fails here as well as bad data. The two rows of `fill` give "A001|张三|". A
    // file without a form feed gives "no rows", which no caller's check for "A001" accepts.
    const std::string whole = content_of(file);
    const std::size_t form_feed = whole.find('\f');
    if (form_feed == whole.npos) return "no rows";
    DataStore copy;
    EXPECT_EQ(copy.create(whole.substr(0, form_feed)), "");
    EXPECT_GE(copy.import_string(whole.substr(whole.find('\n', form_feed) + 1)), 0);
    std::string rows;
    for (long row = 1; row <= copy.row_count(); ++row)
        rows += copy.describe("evaluate('kh'," + std::to_string(row) + ")").str() + "|";
    return rows;
}

// Registers the two definitions and the window class for each test, and undoes what outlasts a
// test: the Word applications, the application's path and the working folder.
class ExportDialog : public ShopTest {
protected:
    ExportDialog() {
        registry().add_definitions(definitions);
        registry().add_class<w_export_test>("w_export_test");
        // The Word test counts exactly one application, so any left by an earlier test must be
        // forgotten before the body runs; the destructor forgets this test's own.
        word::forget_applications();
    }
    ~ExportDialog() override {
        word::forget_applications();
        // Tests overwrite this global and move the working folder, both of which belong to the
        // whole process. Without putting them back, a later test would start in a folder that may
        // already be gone.
        host::gs_currentpath = start_path_;
        fs::current_path(start_folder_);
    }

    /// The grid of a new window: the editable list, or the grouped report.
    GridControl& grid_of(const char* definition) {
        // The grid belongs to the window opened here, so the reference holds only until that
        // window closes. Tests that loop call `close_window` at the end of a round and fetch a new
        // grid in the next.
        open("w_export_test");
        auto& grid = control<GridControl>("dw_1");
        grid.set_data_object(definition);
        // The comparison goes through `std::string_view` so that it looks at the characters; two
        // `const char*` would be compared by address.
        fill(grid, std::string_view{definition} == "d_export_test_grouped");
        return grid;
    }

    /// ("A001", 12.50) and ("张三", null); in the grouped report both of kind "甲".
    static void fill(GridControl& grid, bool grouped = false) {
        const std::vector<std::vector<Value>> rows{{"A001", Decimal::parse("12.50").value()}, {"张三", null}};
        for (const auto& values : rows) {
            const GridRow row = grid.insert_row();
            // Columns count from 1. In the list, `kh` is 1 and `je` is 2; in the grouped report
            // `kind` takes 1 and pushes them to 2 and 3.
            int column = 1;
            if (grouped) row.set(column++, "甲");
            for (const Value& value : values) row.set(column++, value);
        }
    }

    /// Chooses the type by its button and exports into the file; the success message names it.
    void export_by_button(const char* button, const fs::path& file, const std::string& code) {
        // The file dialog and the message both come up while the click on `cb_1` is running, so
        // they must be announced before it. The button stays chosen afterwards, and another click
        // on `cb_1` exports the same type again.
        click(button);
        expect_file_dialog(file);
        expect_message("保存为" + code + "文件成功！\r\n文件为：" + file.string());
        click("cb_1");
    }

private:
    /// The spreadsheet route goes back to the application's folder, which the tests set to their own.
    const fs::path start_folder_ = fs::current_path();
    const Text start_path_ = host::gs_currentpath;
};

TEST_F(ExportDialog, NothingChosenAsksForATypeAndEachChoiceWritesItsFileWhileTheDialogStaysOpen) {
    GridControl& grid = grid_of("d_export_test_list");
    open_dialog("w_dw_export", grid, [&] {
        EXPECT_EQ(window().title(), "数据导出");
        for (const char* hidden : {"rb_7", "rb_10"}) EXPECT_FALSE(can_use(hidden)) << hidden;
        for (const char* shown : {"rb_1", "rb_4", "rb_5", "rb_6", "rb_11"}) {
            EXPECT_TRUE(can_use(shown)) << shown;
            EXPECT_FALSE(control<RadioButton>(shown).is_checked()) << shown;
        }
        // Enter stands for the OK button here: with no type chosen it brings the request for one,
        // and no file dialog is announced because none may appear.
        expect_message("请选择要导出的数据类型！");
        press(Key::enter);
        EXPECT_EQ(messages().back().title, "提示");

        export_by_button("rb_4", file("out.TXT"), "TXT");
        EXPECT_EQ(messages().back().title, "提示信息");
        EXPECT_TRUE(is_open("w_dw_export"));
        EXPECT_TRUE(window().is_visible());

        // Pressed again, the same type is exported again; a folder that is not there cannot take it.
        expect_file_dialog(file("no such folder") / "out.TXT");
        expect_message("保存为TXT文件失败！\r\n文件夹不存在。");
        click("cb_1");

        // Codes that no button sets: both dBASE codes are named "DB"; one that is not known writes nothing.
        expect_file_dialog(file("out.dbf"));
        expect_message("保存为DB文件成功！\r\n文件为：" + file("out.dbf").string());
        trigger("export_other", {"DB1"});
        expect_file_dialog(file("out.CSV"));
        expect_message("保存为CSV文件失败！");
        trigger("export_other", {"CSV"});
        EXPECT_FALSE(fs::exists(file("out.CSV")));
        click("cb_2");
    });
    EXPECT_FALSE(is_open("w_dw_export"));

    // Read back once the dialog has closed. The headings make the first line, 12.50 returns as the
    // number 12.5, and the null amount leaves an empty field after the comma: "张三,".
    const std::string text = as_sheet(file("out.TXT"), "Text - txt - csv (StarCalc):9,34,76");
    EXPECT_THAT(text, HasSubstr("kh,je\nA001,12.5\n张三,\n"));
}

TEST_F(ExportDialog, EveryFormatOpensInAReaderOfItsOwnForAGroupedReportAndAnEditableList) {
    // Exactly one of `button` and `event` is filled. A button is clicked and then confirmed with
    // `cb_1`; an event is triggered directly with `argument`, for the formats that no visible
    // button offers.
    struct Case {
        /// A button of the dialog, or an event with its argument.
        std::string button, event;
        Value argument;
        std::string file;
        std::function<std::string(const fs::path&)> read;
    };
    const std::vector<Case> cases{
        {"rb_4", "", {}, "t.TXT", [](auto& f) { return as_sheet(f, "Text - txt - csv (StarCalc):9,34,76"); }},
        {"rb_6", "", {}, "t.HTM", [](auto& f) { return as_sheet(f, "HTML (StarCalc)"); }},
        {"rb_11", "", {}, "t.WKS", [](auto& f) { return as_sheet(f, "Lotus:61"); }},
        {"rb_5", "", {}, "t.PSR", [](auto& f) { return rows_of_report_file(f); }},
        {"rb_1", "", {}, "t.xls", [](auto& f) { return as_xlrd_text(f); }},
        {"", "export_other", "DB2", "t.dbf", [](auto& f) { return as_sheet(f, "dBase:61"); }},
        {"", "export_other", "XML", "t.XML",
         [](auto& f) {
             // `string()` of a node set takes its first node, so this yields the `kh` of the first
             // row alone, "A001". That is why the check for "张三" further down leaves out the XML
             // file.
             return output_of({"xmllint", "--xpath", "string(//kh[1])", f});
         }},
        {"", "ue_export_pdf", 1, "t1.PDF", [](auto& f) { return text_of_pdf(f); }},
        {"", "ue_export_pdf", 2, "t2.PDF", [](auto& f) { return text_of_pdf(f); }},
    };
    for (const char* definition : {"d_export_test_grouped", "d_export_test_list"}) {
        GridControl& grid = grid_of(definition);
        const TemporaryFolder folder;
        // One dialog runs through all the formats in turn, so a route that left the grid or the
        // dialog changed would upset those after it. The files are read only after the dialog has
        // closed.
        open_dialog("w_dw_export", grid, [&] {
            for (const Case& test : cases) {
                const fs::path path = folder.path() / test.file;
                if (!test.button.empty()) click(test.button);
                expect_file_dialog(path);
                // The routes word their success differently, so only the part they share is
                // matched: the spreadsheet route says "文件导出成功！", the others "保存为…文件成功！".
                expect_message_containing("成功");
                if (!test.button.empty()) {
                    click("cb_1");
                } else {
                    trigger(test.event, {test.argument});
                }
            }
            click("cb_2");
        });
        for (const Case& test : cases) {
            const std::string read = test.read(folder.path() / test.file);
            EXPECT_THAT(read, HasSubstr("A001")) << definition << " " << test.file;
            if (test.file != "t.XML") {
                EXPECT_THAT(read, HasSubstr("张三")) << definition << " " << test.file;
            }
        }
        // PDF route 2 is the last case, so its setting is the one found here. The grid must be
        // asked before `close_window` takes it away.
        EXPECT_EQ(lower(grid.describe("Export.PDF.Method")), "xslfop!")
            << "the second PDF route's setting stays";
        close_window();
    }
}

TEST_F(ExportDialog, TheSpreadsheetRouteProbesAsksAndPutsTheGridBack) {
    GridControl& grid = grid_of("d_export_test_list");
    // Preview is switched on beforehand so that there is a state to lose: `put_back` looks for
    // "yes" after each outcome, whether cancelled, busy, declined, refused or exported.
    ASSERT_EQ(grid.modify("DataWindow.Print.Preview='yes'"), "");
    host::gs_currentpath = file("").parent_path().string();
    const fs::path book = file("a.xls");
    std::ofstream{book} << "old";
    // What must hold after each way out of the route: the dialog is visible, preview is on, and
    // the working folder is the application's. Folders are compared as `fs::path`, so differences
    // such as doubled separators do not count.
    const auto put_back = [&](const char* when) {
        EXPECT_TRUE(window().is_visible()) << when;
        EXPECT_EQ(grid.describe("DataWindow.Print.Preview").str(), "yes") << when;
        EXPECT_EQ(fs::path{current_directory().str()}, fs::path{host::gs_currentpath.str()}) << when;
    };
    // Steps out to the parent folder before each export. If the working folder already were the
    // application's, `put_back` would pass even for a route that never returned to it.
    const auto export_book = [&] {
        EXPECT_TRUE(change_directory(file("..").string()));
        click("cb_1");
    };

    open_dialog("w_dw_export", grid, [&] {
        click("rb_1");
        expect_file_dialog(std::nullopt);
        export_book();
        put_back("cancelled");

        // A `flock` lock belongs to the open file description, so a lock taken through this
        // separate `open` stands in the way even within the same process. The busy message must
        // come before any question about overwriting, since none is announced. Closing the
        // descriptor releases the lock for the next steps.
        const int other = ::open(book.c_str(), O_RDWR);
        ASSERT_EQ(::flock(other, LOCK_EX), 0);
        expect_file_dialog(book);
        expect_message("文件被打开，请先关闭此文件！");
        export_book();
        ::close(other);
        put_back("busy");

        expect_file_dialog(book);
        expect_question("文件已存在是否覆盖？", Answer::no);
        export_book();
        EXPECT_EQ(messages().back().buttons, Buttons::yes_no);
        // The question must offer No as its default, so that a hasty Enter keeps the old file.
        EXPECT_EQ(messages().back().preferred, Answer::no);
        EXPECT_EQ(content_of(book), "old");
        put_back("declined");

        // An empty grid is refused by the export, and the old file stays.
        grid.reset();
        // The overwrite question comes first and is answered yes; only then does the export find
        // no rows. So consent alone must not empty or remove the old file, and "old" is still read
        // back.
        expect_file_dialog(book);
        expect_question("文件已存在是否覆盖？", Answer::yes);
        expect_message("Rows not found");
        export_book();
        EXPECT_EQ(content_of(book), "old");
        put_back("refused");

        fill(grid);
        expect_file_dialog(book);
        expect_question("文件已存在是否覆盖？", Answer::yes);
        expect_message("文件导出成功！");
        export_book();
        EXPECT_TRUE(content_of(book).starts_with("\xD0\xCF\x11\xE0"));
        put_back("exported");
        click("cb_2");
    });
    EXPECT_THAT(as_xlrd_text(book), HasSubstr("张三"));
}

/// Every name in the folder: after a failed save, the earlier file alone, with no temporary file beside it.
std::vector<std::string> names_in(const fs::path& folder) {
    // A directory iterator gives names in no set order, so they are sorted before they are
    // compared. Dot files such as ".filler" are included.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator{folder}) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

/// The routes of the dialog that save one file, each by its button or event.
struct Route {
    std::string code, button, event;
    Value argument;
    std::string extension;
};
// The spreadsheet route is left out because it asks before overwriting and words its messages
// differently; it is tested separately.
const std::vector<Route> saving_routes{
    {"TXT", "rb_4", "", {}, "TXT"},
    {"PSR", "rb_5", "", {}, "PSR"},
    {"HTM", "rb_6", "", {}, "HTM"},
    {"WKS", "rb_11", "", {}, "WKS"},
    {"XML", "", "export_other", "XML", "XML"},
    {"SQL", "", "export_other", "SQL", "SQL"},
    {"DB", "", "export_other", "DB1", "dbf"},
    {"PDF", "", "ue_export_pdf", 1, "PDF"},
};

constexpr std::string_view earlier_bytes = "earlier contents!";  // 17 bytes

// Each test here starts from a file already holding `earlier_bytes` and makes the save fail. The
// old bytes must survive, and no half-written or temporary file may stay beside them.
class FailedSaves : public ExportDialog {
protected:
    /// Saves through each route over an earlier file in the folder; each must fail with `reason`, and leave
    /// the earlier file byte for byte and nothing else.
    void expect_each_route_to_fail(const fs::path& folder, const std::string& reason,
                                   const std::function<void()>& before = {}) {
        GridControl& grid = grid_of("d_export_test_list");
        open_dialog("w_dw_export", grid, [&] {
            for (const Route& route : saving_routes) {
                const fs::path path = folder / ("earlier." + route.extension);
                // Written only where missing: the full-disk test lays these files down in advance,
                // because by now its disk has no room for them.
                if (!fs::exists(path)) std::ofstream{path, std::ios::binary} << earlier_bytes;
                // Runs once the earlier file is in place and before the route starts, so a fault
                // set here is fresh for this route's save.
                if (before) before();
                if (!route.button.empty()) click(route.button);
                expect_file_dialog(path);
                // The PDF route puts the path in front of the reason; the others give the reason
                // alone after the line break.
                const std::string words =
                    route.code == "PDF" ? "无法写入文件 " + path.string() + "：" + reason : reason;
                expect_message("保存为" + route.code + "文件失败！\r\n" + words);
                if (!route.button.empty()) {
                    click("cb_1");
                } else {
                    trigger(route.event, {route.argument});
                }
                EXPECT_EQ(content_of(path), earlier_bytes) << route.code;
            }
            click("cb_2");
        });
        // ".filler" exists only on a disk that was filled. Its dot sorts before the "e" of
        // "earlier.…", so after sorting it is the first entry, and erasing `begin()` removes it
        // where no such file was made.
        std::vector<std::string> expected{".filler"};
        for (const Route& route : saving_routes) expected.push_back("earlier." + route.extension);
        std::ranges::sort(expected);
        std::vector<std::string> found = names_in(folder);
        if (!fs::exists(folder / ".filler")) expected.erase(expected.begin());
        EXPECT_EQ(found, expected);
    }
};

TEST_F(FailedSaves, OnAFullFileSystemEveryRouteSaysSoAndKeepsTheEarlierFile) {
    SmallFileSystem disk;
    SKIP_WITHOUT_MOUNT(disk);
    // The earlier files are written first, then the disk is filled to its last byte.
    for (const Route& route : saving_routes)
        std::ofstream{disk / ("earlier." + route.extension), std::ios::binary} << earlier_bytes;
    disk.fill();
    expect_each_route_to_fail(disk.path(), "磁盘空间已满。");
}

TEST_F(FailedSaves, AFailedWriteSyncOrRenameInEveryRouteKeepsTheEarlierFile) {
    struct Case {
        FailingDisk::Call call;
        int error;
        std::string reason;
    };
    // Three stages of a save can fail: writing, syncing and renaming. Writing is tried with two
    // errors, which shows that the message follows the error code and not the stage: EIO reads the
    // same from a write as from a sync.
    for (const Case& test : {Case{FailingDisk::Call::write, ENOSPC, "磁盘空间已满。"},
                             Case{FailingDisk::Call::write, EIO, "磁盘读写出错。"},
                             Case{FailingDisk::Call::sync, EIO, "磁盘读写出错。"},
                             Case{FailingDisk::Call::rename, EACCES, "没有写入此文件夹的权限。"}}) {
        const TemporaryFolder folder;
        std::unique_ptr<FailingDisk> disk;
        // A new fault for each route, so that each fails at its own first call of that kind.
        expect_each_route_to_fail(folder.path(), test.reason, [&] {
            // The old fault is removed before the new one is made. Assigning directly would
            // construct the second `FailingDisk` while the first was still alive.
            disk.reset();
            disk = std::make_unique<FailingDisk>(test.call, test.error);
        });
        close_window();
    }
}

TEST_F(FailedSaves, ACharacterThatDbaseAndWksCannotHoldIsNamedWithItsRow) {
    GridControl& grid = grid_of("d_export_test_grouped");
    // "京" and "𠮷" are both outside ASCII, but only "𠮷" is missing from GBK, so the message must
    // pick out that one character. It also gives the row, 2, and the column's heading.
    grid.set_item(2, "kh", "京A𠮷88");
    const TemporaryFolder folder;
    open_dialog("w_dw_export", grid, [&] {
        for (const auto& [code, extension] : {std::pair{"DB", "dbf"}, std::pair{"WKS", "WKS"}}) {
            const fs::path path = folder / ("earlier." + std::string{extension});
            std::ofstream{path, std::ios::binary} << earlier_bytes;
            // WKS has a button and dBASE has none, so the second is reached through
            // `export_other`.
            const bool by_button = std::string_view{code} == "WKS";
            if (by_button) click("rb_11");
            expect_file_dialog(path);
            expect_message("保存为" + std::string{code} +
                           "文件失败！\r\n第2行“kh”列的“𠮷”字不在GBK字符集中，" + code + "文件不能保存它。");
            if (by_button) {
                click("cb_1");
            } else {
                trigger("export_other", {"DB2"});
            }
            EXPECT_EQ(content_of(path), earlier_bytes) << code;
        }
        click("cb_2");
    });
}

TEST_F(ExportDialog, EveryRouteSavesWhereALinkLeadsToAFileNotYetThereAndKeepsTheLink) {
    GridControl& grid = grid_of("d_export_test_list");
    const TemporaryFolder folder;
    fs::create_directories(folder / "A");
    fs::create_directories(folder / "B");
    /// The link "A/x.EXTENSION" to "../B/new.EXTENSION", where nothing is yet; the link's path.
    const auto link_to_new = [&](const std::string& extension) {
        const fs::path link = folder / "A" / ("x." + extension);
        fs::create_symlink(fs::path{".."} / "B" / ("new." + extension), link);
        return link;
    };
    // A save that renamed a finished file onto the link's own path would replace the link by a
    // plain file. This check catches that, and also a link whose target text was rewritten.
    const auto expect_link_kept = [&](const fs::path& link, const std::string& extension) {
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::read_symlink(link), fs::path{".."} / "B" / ("new." + extension));
    };
    open_dialog("w_dw_export", grid, [&] {
        for (const Route& route : saving_routes) {
            const fs::path link = link_to_new(route.extension);
            if (!route.button.empty()) click(route.button);
            expect_file_dialog(link);
            // The message names the path the user chose, which is the link, not the file it leads
            // to.
            expect_message("保存为" + route.code + "文件成功！\r\n文件为：" + link.string());
            if (!route.button.empty()) {
                click("cb_1");
            } else {
                trigger(route.event, {route.argument});
            }
            expect_link_kept(link, route.extension);
        }
        const fs::path book = link_to_new("xls");
        click("rb_1");
        // No overwrite question is announced: the link exists, but nothing lies at its end, so
        // there is nothing to overwrite.
        expect_file_dialog(book);
        expect_message("文件导出成功！");
        click("cb_1");
        expect_link_kept(book, "xls");

        // A link into a folder that is not there, or links that lead round in a circle, cannot take the file.
        fs::create_symlink(fs::path{"C"} / "new.TXT", folder / "A" / "nowhere.TXT");
        // This link names itself, so following it never reaches a file; the system gives up, and
        // the dialog reports the circle as its reason.
        fs::create_symlink("circle.TXT", folder / "A" / "circle.TXT");
        for (const auto& [name, reason] : {std::pair{"nowhere.TXT", "文件夹不存在。"},
                                           std::pair{"circle.TXT", "文件的链接太多或绕成了环。"}}) {
            click("rb_4");
            expect_file_dialog(folder / "A" / name);
            expect_message("保存为TXT文件失败！\r\n" + std::string{reason});
            click("cb_1");
            EXPECT_TRUE(fs::is_symlink(folder / "A" / name)) << name;
        }
        fs::create_symlink("circle.xls", folder / "A" / "circle.xls");
        click("rb_1");
        expect_file_dialog(folder / "A" / "circle.xls");
        expect_message("不能写入文件：文件的链接太多或绕成了环。");
        click("cb_1");
        click("cb_2");
    });
    // The failed save must not create the missing folder on the way.
    EXPECT_FALSE(fs::exists(folder / "A" / "C"));
    std::vector<std::string> made{"new.xls"};
    for (const Route& route : saving_routes) made.push_back("new." + route.extension);
    std::ranges::sort(made);
    EXPECT_EQ(names_in(folder / "B"), made) << "each file where its link leads, and nothing else";
    for (const std::string& name : made) {
        const fs::path file = folder / "B" / name;
        // PDF and xls need a reader to give up their text; in the other formats "A001" stands in
        // the raw bytes and can be searched for directly.
        const std::string read = name.ends_with(".PDF")   ? text_of_pdf(file)
                                 : name.ends_with(".xls") ? as_xlrd_text(file)
                                                          : content_of(file);
        EXPECT_THAT(read, HasSubstr("A001")) << name;
    }
}

TEST_F(FailedSaves, ACharacterThatXmlCannotHoldIsNamedWithItsRowAndTheEarlierFileStays) {
    GridControl& grid = grid_of("d_export_test_grouped");
    const TemporaryFolder folder;
    const fs::path path = folder / "earlier.XML";
    open_dialog("w_dw_export", grid, [&] {
        // The second literal is split after "\x01" because a hex escape takes in all the hex
        // digits that follow: written in one piece, "\x01A" would be a single escape and the
        // letter A would be lost. XML 1.0 allows neither of the two characters, even as a
        // character reference.
        for (const auto& [text, code] : {std::pair{"京A\xEF\xBF\xBF", "U+FFFF"}, std::pair{"京\x01"
                                                                                           "A",
                                                                                           "U+0001"}}) {
            std::ofstream{path, std::ios::binary} << earlier_bytes;
            grid.set_item(2, "kh", text);
            expect_file_dialog(path);
            expect_message("保存为XML文件失败！\r\n第2行“kh”列的字符" + std::string{code} +
                           "不在XML允许的字符中，XML文件不能保存它。");
            trigger("export_other", {"XML"});
            EXPECT_EQ(content_of(path), earlier_bytes) << code;
        }
        click("cb_2");
    });
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"earlier.XML"});
}

TEST_F(FailedSaves, TheSpreadsheetRouteGivesTheRealReasonAndCallsAFileBusyOnlyWhenItIs) {
    GridControl& grid = grid_of("d_export_test_list");
    host::gs_currentpath = file("").parent_path().string();
    SmallFileSystem disk;
    SKIP_WITHOUT_MOUNT(disk);
    const fs::path book = disk / "a.xls";
    std::ofstream{book, std::ios::binary} << earlier_bytes;
    // The earlier file survives each failure, so each call meets the overwrite question again. The
    // folder then holds one name, or two once the disk has been filled and ".filler" is there; one
    // more would be a leftover temporary file.
    const auto export_book = [&](const std::string& message) {
        expect_file_dialog(book);
        expect_question("文件已存在是否覆盖？", Answer::yes);
        expect_message(message);
        click("cb_1");
        EXPECT_EQ(content_of(book), earlier_bytes) << message;
        EXPECT_EQ(names_in(disk.path()).size(), fs::exists(disk / ".filler") ? 2u : 1u) << message;
    };
    open_dialog("w_dw_export", grid, [&] {
        click("rb_1");
        {
            // Each fault lives only in its own block, so the next export meets its own fault and
            // not this one.
            const FailingDisk failing{FailingDisk::Call::write};
            export_book("不能写入文件：磁盘空间已满。");
        }
        {
            const FailingDisk failing{FailingDisk::Call::sync, EIO};
            export_book("不能写入文件：磁盘读写出错。");
        }
        disk.fill();
        export_book("不能写入文件：磁盘空间已满。");
        // Comes last because nothing can be written after it, the filler included. The disk is
        // still full at this point, yet the reason given must be that it is read-only.
        disk.make_read_only();
        export_book("不能写入文件：文件所在的磁盘是只读的。");
        click("cb_2");
    });
}

TEST_F(ExportDialog, AFaultInAHiddenRouteStillBringsTheDialogBack) {
    host::gs_currentpath = file("").parent_path().string();
    // The dialog is opened with no grid, so the route breaks off with a fault partway through.
    // Being visible again and back in the application's folder shows that the clean-up also runs
    // when the route is left by a fault.
    open_dialog("w_dw_export", {}, [&] {
        click("rb_1");
        expect_file_dialog(file("b.xls"));
        expect_fault("null object");
        EXPECT_TRUE(change_directory(file("..").string()));
        click("cb_1");
        EXPECT_TRUE(window().is_visible());
        EXPECT_EQ(fs::path{current_directory().str()}, fs::path{host::gs_currentpath.str()});
        click("cb_2");
    });
}

TEST_F(ExportDialog, TheWordRouteLeavesItsDocumentOpenAndSaysNothing) {
    GridControl& grid = grid_of("d_export_test_grouped");
    open_dialog("w_dw_export", grid, [&] {
        // No button is clicked for this type; the dialog's variable is set directly, and `cb_1`
        // then acts on it. No file dialog or message is announced, since this route shows neither.
        window().set_variable("is_type", "word");
        click("cb_1");
        EXPECT_TRUE(window().is_visible());
        click("cb_2");
    });
    const auto& made = word::applications();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->visible);
    ASSERT_EQ(made[0]->documents.size(), 1u);
    EXPECT_FALSE(made[0]->documents[0].shapes.empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ExportDialog, TheGridMenuOfAWindowWithTheExportEventOpensTheDialog) {
    grid_of("d_export_test_grouped");
    host::add_host_commands(window());
    expect_menu("导出数据");
    // The dialog opens inside the right click below, so the menu choice and the dialog's steps are
    // both announced first. The steps run during that click, and the file is complete when it
    // returns.
    expect_dialog("w_dw_export", [&] {
        export_by_button("rb_6", file("menu.HTM"), "HTM");
        click("cb_2");
    });
    grid("dw_1").right_click(1, "kh");
    EXPECT_THAT(as_sheet(file("menu.HTM"), "HTML (StarCalc)"), HasSubstr("A001"));
}

}  // namespace
