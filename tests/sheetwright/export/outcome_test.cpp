// Failures, the progress window, and workbooks of several sheets.

#include <fstream>

#include "tests/platform/compound_file/support/compound_files.h"
#include "tests/sheetwright/export/export_test.h"

namespace {

using namespace rt;
using namespace support;
using testing::ElementsAre;

// The text names both limits, so the tests below expect it for one row too many and for one column
// too many alike.
constexpr const char* does_not_fit = "Report does not fit on a worksheet (65536 rows, 256 columns)";

class Failure : public ExportTest {
protected:
    /// Exports once into an empty folder and once over an earlier file.
    void expect_no_trace(const Any& grid, const Steps& announce) {
        // The first pass starts without a file and the second with one: a failed save must neither
        // create a file nor change one.
        for (const bool has_earlier_file : {false, true}) {
            if (has_earlier_file) std::ofstream{path} << "earlier";
            const auto before = folder_content(folder.path());
            // Runs inside the loop because each save needs its expectations set anew, before it
            // starts.
            announce();
            EXPECT_EQ(save(grid), -1);
            EXPECT_EQ(folder_content(folder.path()), before);
        }
        // A test may call this again, and the first pass then has to start without the earlier
        // file.
        remove(path);
    }
    void expect_refusal(const Any& grid, const char* text) {
        expect_no_trace(grid, [&] { expect_message(text); });
        // Two saves have run by now, so this looks at the message of the second, the one over the
        // earlier file.
        EXPECT_EQ(messages().back().title, "Error");
        EXPECT_EQ(messages().back().icon, Icon::stop);
    }
};

TEST_F(Failure, WhatIsNoGridWithRowsIsRefused) {
    DataStore undefined;
    expect_refusal(numbers(0), "Rows not found");
    // An empty argument and a DataStore without a definition get the same text; numbers(0) above
    // is defined and lacks only rows.
    expect_refusal({}, "Report is empty");
    expect_refusal(undefined, "Report is empty");
    expect_refusal(options, "Object type is not supported");
    EXPECT_EQ(save(undefined, "uf_save_ds_as_excel"), -1);
}

TEST_F(Failure, AGridWithoutObjectsFailsSilentlyAndClosesTheWindow) {
    expect_no_trace(grid_of("report(style=grid) column(name=n type=long)", {{1}}), [] {});
}

TEST_F(Failure, CancelShowsNothing) {
    expect_no_trace(numbers(100), [&] { interrupt(progress_window, [&] { click("Cancel"); }); });
}

TEST_F(Failure, AFileThatCannotBeWrittenIsReported) {
    const FailingStorage failing;
    expect_refusal(numbers(1), "不能写入文件：磁盘读写出错。");
}

TEST_F(Failure, TheLastSheetRowCanBeUsedButNoMore) {
    // The heading takes row 0, so 65,535 data rows fill rows 1 to 65535 and bring the sheet to
    // exactly 65536 rows. Read back from row 65535 on, only the value 65535 is left.
    Grid& grid = numbers(65'535);
    EXPECT_THAT(lines(exported(grid, 65'535), 65'535), ElementsAre("65535"));
    remove(path);

    // One more data row makes 65,537 rows with the heading.
    grid.insert_row();
    // The second export, over an earlier file, runs without the window.
    bool with_window = true;
    expect_no_trace(grid, [&] {
        // exchange hands back the old value: true in the first pass, false in the second. The flag
        // lives outside the lambda to last from one pass to the next.
        options->set_variable("ib_show_progress", std::exchange(with_window, false));
        expect_message(does_not_fit);
    });
}

TEST_F(Failure, ANestedReportWithTooManyColumnsStopsTheWholeExport) {
    static const std::string wide = [] {
        std::string text = "report(style=grid)";
        // Gives columns c0 to c256, one more than the 256 that fit.
        for (int n = 0; n < 257; ++n)
            text += " column(name=c" + std::to_string(n) + " type=long width=40 heading=C)";
        return text;
    }();
    define("d_wide", wide.c_str());
    Grid& composite = grid_of("report(style=composite) nested(name=child dataobject=d_wide)", {{}});
    // The composite has no columns of its own; only this child, with one row, breaks the limit.
    composite.child("child")->insert_row();
    expect_refusal(composite, does_not_fit);
}

using Progress = ExportTest;

TEST_F(Progress, TheRemainingTimeIsEstimatedEveryFewSeconds) {
    // The expected line is elapsed time * (100 - percent) / percent: 30 seconds at 20 percent
    // leave 30 * 80 / 20 = 120 seconds. At 7 seconds and 3 percent that is about 226, shown as
    // 225. The report at 12 seconds comes too soon after that and changes nothing; 0 percent gives
    // no rate to reckon with, so the old line stays. At 100 percent the line is emptied.
    const struct {
        int second, percent;
        const char* line;
    } reports[] = {
        {5, 1, ""},
        {7, 3, "3 Minutes 45 Seconds Remaining"},
        {12, 50, "3 Minutes 45 Seconds Remaining"},
        {20, 0, "3 Minutes 45 Seconds Remaining"},
        {30, 20, "2 Minutes 0 Seconds Remaining"},
        {65, 50, "1 Minute 5 Seconds Remaining"},
        {400, 10, "1 Hour 0 Minutes 0 Seconds Remaining"},
        {495, 99, "5 Seconds Remaining"},
        {510, 100, ""},
    };
    // Must come before the window opens: starting at midnight makes each report's second its
    // elapsed time as well.
    set_clocks(DateTime{Date{2024, 3, 15}});
    open_dialog(progress_window, options, [&] {
        for (const auto& [second, percent, line] : reports) {
            // Second 400 becomes 00:06:40; the table stays below one hour, so the hour can be
            // fixed at 0.
            set_clocks({Date{2024, 3, 15}, Time{0, second / 60, second % 60}});
            trigger("ue_show_progress", {percent});
            EXPECT_EQ(text_of("st_remain"), line) << second;
        }
        EXPECT_EQ(control<ProgressBar>("uo_prog").position(), 100);
        // Escape must not close the window, even at 100 percent.
        press(Key::escape);
        EXPECT_TRUE(is_open(progress_window));
        press(Key::enter);
    });
}

class SeveralSheets : public ExportTest {
protected:
    // Takes the arguments by value, so whatever the function writes back into them is lost to the
    // caller. A test that needs it calls the workbook directly.
    int call(const char* function, Arguments arguments = {}) {
        int result = 0;
        step(function, [&] { result = workbook->call(function, arguments).value().as<int>(); });
        return result;
    }
    int add(const char* sheet_name, Grid& grid, const char* function = "of_save_dw2sheet") {
        // The options are shared by the whole test, so the name stays set for later calls that
        // pass them.
        options->set_variable("is_sheet_name", sheet_name);
        return call(function, {grid, options});
    }
    Lines sheet_names() const {
        Lines names;
        for (const ReadSheet& sheet : read_with_xlrd(path)) names.push_back(sheet.name);
        return names;
    }

    std::shared_ptr<Object> workbook = create("n_dwr_service_excel");
};

TEST_F(SeveralSheets, ARefusedNameDoesNotStopLaterSaves) {
    ASSERT_EQ(call("of_create_wb", {path.string(), options}), 1);
    expect_message("Invalid worksheet name");
    EXPECT_EQ(add("a/b", numbers(1)), -1);
    // With null for the options there is no name to use, and the sheet becomes "Sheet1". That is
    // why the next save under this name is a duplicate.
    EXPECT_EQ(call("of_save_dw2sheet", {numbers(1), null}), 1);
    expect_message("Duplicate worksheet name");
    EXPECT_EQ(add("Sheet1", numbers(2)), -1);
    interrupt(progress_window, [&] { EXPECT_EQ(text_of("st_title"), "Sheet \"B\""); });
    EXPECT_EQ(add("B", numbers(3), "of_save_ds2sheet"), 1);
    EXPECT_EQ(call("of_close_wb"), 1);
    EXPECT_THAT(sheet_names(), ElementsAre("Sheet1", "B"));
    EXPECT_THAT(lines(read_with_xlrd(path).at(1)), ElementsAre("N", "1", "2", "3"));
}

TEST_F(SeveralSheets, ACancelledSheetStaysAsFarAsItCame) {
    call("of_create_wb", {path.string(), options});
    interrupt(progress_window, [&] { click("Cancel"); });
    // The cancelled save returns -1, yet its sheet stays in the workbook with the heading row
    // alone, and the next sheet can still be added.
    EXPECT_EQ(add("A", numbers(3)), -1);
    EXPECT_EQ(add("B", numbers(1)), 1);
    EXPECT_EQ(call("of_close_wb"), 1);
    EXPECT_THAT(sheet_names(), ElementsAre("A", "B"));
    EXPECT_THAT(lines(read_with_xlrd(path).at(0)), ElementsAre("N"));
}

TEST_F(SeveralSheets, OnlyASuccessfulCloseLeavesAFile) {
    {
        // Adding a sheet succeeds on failing storage; the error shows only when the workbook is
        // closed.
        const FailingStorage failing;
        call("of_create_wb", {path.string(), options});
        EXPECT_EQ(add("A", numbers(1)), 1);
        expect_message("不能写入文件：磁盘读写出错。");
        EXPECT_EQ(call("of_close_wb"), -1);
    }
    // A failed close also ends the workbook, so the same object can create a new one.
    EXPECT_EQ(call("of_create_wb", {path.string(), options}), 1);
    EXPECT_EQ(add("A", numbers(1)), 1);
    // Lets go of the object without of_close_wb; the sheet added to it must not reach the folder.
    workbook.reset();
    EXPECT_TRUE(is_empty(folder.path()));
}

TEST_F(SeveralSheets, CallsOutOfOrderAreRefusedAndMissingOptionsAreHandedBack) {
    expect_message("There is no created Workbook!");
    EXPECT_EQ(add("A", numbers(1)), -1);
    expect_message("Workbook was not created!");
    EXPECT_EQ(call("of_close_wb"), -1);

    // Called without the helper, because the test looks at what replaces the null: an options
    // object whose version is "97".
    Arguments arguments{path.string(), null};
    workbook->call("of_create_wb", arguments);
    ASSERT_NE(arguments[1].get_if<Object>(), nullptr);
    EXPECT_EQ(arguments[1].get_if<Object>()->variable("is_version").text(), "97");
    // The workbook from the direct call above is still open.
    expect_message("Workbook already created!");
    EXPECT_EQ(call("of_create_wb", {path.string(), options}), -1);
}

}  // namespace
