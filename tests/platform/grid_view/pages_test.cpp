/*
 * Checks how rows are divided into pages and what those pages then show. Reports are printed to
 * PDF and read back with a separate program, so the paper can be compared with what the grid's own
 * page() and pagecount() answer. Other tests ask the layout directly, using a page with room for
 * exactly ten lines so that the breaks can be worked out by hand. Most of them share the fixture's
 * grid, database and folder; the tests of line breaking at the end need just a font.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <sstream>

#include "host_interface/grid/printing.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/application.h"
#include "tests/platform/grid/grid_test_base.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/programs.h"

namespace rt {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Groups the jobs by owner, with a header and a subtotal for the group, and puts the owner's parts
// in a nested report under the subtotal. The rows are fetched by code and not by owner, so the
// groups rely on codes that rise from one owner to the next.
constexpr std::string_view jobs_report = R"x(report(style=tabular width=page rules=box)
    table(retrieve="select owner, code, amount from jobs order by code")
    group(by=(owner))
    title(text="车辆维修清单")
    section(band=header.1)
    compute(expression="'车主' + owner" font.weight=700)
    section(band=detail)
    column(name=owner type=char(20) heading="客户")
    column(name=code type=char(20) heading="单号")
    column(name=amount type=decimal(2) heading="金额" format="0.00")
    compute(band=trailer.1 under=amount expression="'小计' + string(sum(amount for group 1), '0.00')")
    section(band=trailer.1)
    nested(dataobject=d_parts nest_arguments=("owner"))
    compute(band=summary under=amount expression="'合计' + string(sum(amount for all), '0.00')")
    compute(band=footer expression="'第' + page() + '页共' + pagecount() + '页'" alignment=center))x";

// Two parts stand side by side on a line, so 75 parts take 38 lines. The owner comes in as the
// argument that the outer report passes on.
constexpr std::string_view parts_report = R"x(report(style=tabular rows_per_detail=2 rules=rows width=page)
    table(arguments=(("as_owner", string)) retrieve="select code, name from parts where owner = :as_owner")
    column(name=code type=char(10) heading="配件号")
    column(name=name type=char(20) heading="配件名称"))x";

// Starting at 1000 keeps the numbers at four digits, so none of them is part of another: WX1001 is
// not found inside a longer code, as WX1 would be in WX10.
std::string numbered(std::string_view prefix, int number) {
    return std::string{prefix} + std::to_string(1000 + number);
}

class PagesTest : public GridTestBase {
protected:
    // The nested reports look up d_parts by name, so it has to be published before a test defines
    // a report that uses it.
    static void SetUpTestSuite() { publish("d_parts", parts_report); }

    /// 20 jobs of 10.05 for each of two owners. The first has so many parts that they need a second page.
    void retrieve_jobs() {
        EXPECT_TRUE(
            database.execute("create table jobs (owner varchar(20), code varchar(20), amount decimal(18,2))")
                .ok());
        EXPECT_TRUE(
            database.execute("create table parts (owner varchar(20), code varchar(20), name varchar(20))")
                .ok());
        // Twenty jobs of 10.05 make 201.00 for an owner and 402.00 for both, the sums that the
        // printed report is checked against.
        for (int i = 1; i <= 40; ++i) {
            EXPECT_TRUE(database
                            .execute("insert into jobs (owner, code, amount) values (:owner, :code, 10.05)",
                                     i <= 20 ? "马文" : "高山", numbered("WX", i))
                            .ok());
        }
        // The first owner gets parts 1 to 75 and the second the remaining five.
        for (int i = 1; i <= 80; ++i) {
            EXPECT_TRUE(database
                            .execute("insert into parts (owner, code, name) values (:owner, :code, '机油')",
                                     i <= 75 ? "马文" : "高山", numbered("PJ", i))
                            .ok());
        }
        define(grid, std::string{jobs_report});
        ASSERT_EQ(grid.retrieve(), 40);
    }

    /// Rows whose `kind` changes after each `run` of them.
    void fill(const std::string& definition, int rows, int run) {
        define(grid, definition);
        // Integer division gives the group: with a run of 12, rows 1 to 12 get kind 0 and rows 13
        // to 24 get kind 1.
        for (int i = 0; i < rows; ++i) grid.insert_row().set("kind", i / run);
    }

    // std::stoi throws on an answer that does not start with a number, so an expression that fails
    // cannot pass as a page number.
    int evaluated(const std::string& expression, int row) {
        return std::stoi(grid.describe("evaluate('" + expression + "', " + std::to_string(row) + ")").str());
    }

    /// The text of each page, as an independent reader finds it.
    static QStringList pages_of(const std::filesystem::path& pdf) {
        // Blanks go because the layout mode pads columns with them, which lets 客户单号金额 be searched
        // for as one string. Form feeds separate the pages, and skipping empty parts drops the one
        // after the last form feed. Line ends stay, and some tests match them.
        return QString::fromStdString(support::output_of({"pdftotext", "-layout", pdf, "-"}))
            .remove(u' ')
            .split(u'\f', Qt::SkipEmptyParts);
    }
};

TEST_F(PagesTest, AGroupedReportWithANestedOneIsPrintedWhole) {
    const Application application{"test", Application::Display::offscreen};
    retrieve_jobs();
    const auto file = folder / "jobs.pdf";
    ASSERT_EQ(print_to_pdf(grid, file.string(), "维修清单").outcome, PrintOutcome::printed);

    const QStringList pages = pages_of(file);
    ASSERT_EQ(pages.size(), 3);
    const QString all = pages.join(QString{});
    // Exactly one hit for a part shows that the break inside the nested report neither loses a
    // line nor prints it twice.
    for (int i = 1; i <= 80; ++i) EXPECT_EQ(all.count(numbered("PJ", i).c_str()), 1) << i;
    for (int row = 1; row <= 40; ++row) {
        EXPECT_EQ(all.count(numbered("WX", row).c_str()), 1) << row;
        // page() counts from 1 and the list from 0. This ties the page that the grid reports for a
        // row to the page on which the row is really printed.
        EXPECT_THAT(pages[evaluated("page()", row) - 1].toStdString(), HasSubstr(numbered("WX", row)));
    }
    for (int i = 0; i < 3; ++i) {
        const std::string page = pages[i].toStdString();
        EXPECT_THAT(page, HasSubstr("车辆维修清单"));
        EXPECT_THAT(page, HasSubstr("客户单号金额"));
        EXPECT_THAT(page, HasSubstr("第" + std::to_string(i + 1) + "页共3页"));
    }
    // The headings of the parts appear twice in a line because two parts stand side by side. After
    // them the parts go on directly.
    EXPECT_THAT(pages[1].toStdString(),
                testing::ContainsRegex("车主马文\n+配件号配件名称配件号配件名称\n+PJ"))
        << "the group and the nested report go on under their headers";
    EXPECT_EQ(all.count("小计201.00"), 2);
    EXPECT_THAT(pages[2].toStdString(), HasSubstr("合计402.00"));
}

TEST_F(PagesTest, ThePrintDialogsChoicesAreFollowedAndFailuresAreReported) {
    const Application application{"test", Application::Display::offscreen};
    retrieve_jobs();
    // The dialog blocks the call to print, so the answer has to be queued beforehand. The timer
    // fires in the dialog's own event loop and finds it as the active modal widget. Capturing
    // choose by reference is enough, since print does not return before the dialog is closed.
    const auto print_after = [&](const std::function<void(QPrintDialog&)>& choose) {
        QTimer::singleShot(0,
                           [&] { choose(dynamic_cast<QPrintDialog&>(*QApplication::activeModalWidget())); });
        return print(grid, "维修清单").outcome;
    };
    const auto second_page_to = [](const std::filesystem::path& file) {
        // The path is captured by value because the returned function is called after the
        // parameter is gone.
        return [file](QPrintDialog& dialog) {
            dialog.printer()->setOutputFileName(file.c_str());
            dialog.printer()->setPrintRange(QPrinter::PageRange);
            dialog.printer()->setFromTo(2, 2);
            dialog.done(QDialog::Accepted);
        };
    };
    EXPECT_EQ(print_after([](QPrintDialog& dialog) { dialog.reject(); }), PrintOutcome::cancelled);
    // The folder named missing does not exist, so the file cannot be written. This must be told
    // apart from the operator's cancelling.
    EXPECT_EQ(print_after(second_page_to(folder / "missing" / "out.pdf")), PrintOutcome::failed);
    ASSERT_EQ(print_after(second_page_to(folder / "out.pdf")), PrintOutcome::printed);
    const QStringList pages = pages_of(folder / "out.pdf");
    // The report has three pages and the range asks for page 2, so one page comes out. Part 1075,
    // the first owner's last, shows that it is the right one.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("PJ1075"));

    const PrintResult result = print_to_pdf(grid, (folder / "missing" / "jobs.pdf").string(), "");
    EXPECT_EQ(result.outcome, PrintOutcome::failed);
    EXPECT_THAT(result.error.str(), HasSubstr("jobs.pdf"));
}

TEST_F(PagesTest, APageCarriesNeitherTheCurrentRowNorTheSelection) {
    const Application application{"test", Application::Display::offscreen};
    // The marks that a definition draws for the operator, and a colour of its own that does print: the
    // last row's plate.
    define(grid, R"x(report(style=grid)
        table(retrieve="select plate, size from tyres order by id")
        band(name=detail color.expression="if(getrow() = currentrow(), rgb(102,147,251),
                                              if(isselected(), rgb(0,160,0), rgb(255,255,255)))")
        column(name=plate type=char(20) heading="车牌"
               background.color.expression="if(getrow() = currentrow(), rgb(32,178,190),
                                               if(getrow() = 3, rgb(250,200,0), rgb(255,255,255)))")
        column(name=size type=char(30) heading="规格"))x");
    ASSERT_EQ(grid.retrieve(), 3);
    // The three rows get different roles: row 2 is current, row 1 is selected, and row 3 has the
    // colour that belongs to the row itself.
    grid.set_row(2);
    grid.select_row(1, true);
    EXPECT_EQ(grid.describe("evaluate('currentrow()', 1)"), "2");

    const auto file = folder / "tyres.pdf";
    ASSERT_EQ(print_to_pdf(grid, file.string(), "轮胎").outcome, PrintOutcome::printed);
    EXPECT_THAT(pages_of(file).join(QString{}).toStdString(), AllOf(HasSubstr("京A1"), HasSubstr("京B2")));
    // The four colours are those of the definition in hexadecimal, such as rgb(102,147,251) as
    // 0x6693fb, and the counts come back in the same order.
    const std::vector<int> pixels =
        support::pixels_of_colours(file, {0x6693fb, 0x00a000, 0x20b2be, 0xfac800});
    ASSERT_EQ(pixels.size(), 4U);
    EXPECT_EQ(pixels[0], 0) << "the current row's mark";
    EXPECT_EQ(pixels[1], 0) << "the selection";
    EXPECT_EQ(pixels[2], 0) << "the current cell's mark";
    // This count also gives the three zeros their meaning: it proves that background colours reach
    // the paper and that the search finds them.
    EXPECT_GT(pixels[3], 100) << "the row's own colour";
    // The grid itself still marks them on the screen.
    EXPECT_EQ(grid.describe("evaluate('currentrow()', 1)"), "2");
    // Printing leaves the marks out without clearing them, so the current row and the selection
    // are the same afterwards.
    EXPECT_EQ(grid.describe("evaluate('isselected()', 1)"), "true");
}

/// Room for ten lines of 100 units on a page.
std::string ten_lines(const std::string& report, const std::string& more = {}) {
    // The height of 1100 less 100 for the header leaves 1000, which is ten rows of 100. The first
    // argument goes inside the parentheses of report, the second after the other clauses, where a
    // further band clause can set the detail height anew.
    return "report(style=tabular line_height=100 " + report + R"()
        page(paper.height=1100 margin.top=0 margin.bottom=0)
        column(name=kind type=long heading="类")
        band(name=header height=100) band(name=detail height=100) )" +
           more;
}

TEST_F(PagesTest, ADataStoreKnowsThePageOfEveryRow) {
    const std::string header = "text(band=header.1 text=x) band(name=header.1 height=100)";
    // The expected list has one entry for a page, the number of its first row, so its length is
    // also the page count. With no rows there is still one page, starting at row 1. Three rows
    // side by side make 30 a page, hence 1, 31 and 61.
    const struct {
        const char* what;
        std::string definition;
        int rows;
        int run;
        std::vector<int> first_rows;
    } cases[] = {
        {"no rows", ten_lines(""), 0, 1, {1}},
        {"exactly two pages", ten_lines(""), 20, 1, {1, 11}},
        {"side by side", ten_lines("rows_per_detail=3"), 61, 1, {1, 31, 61}},
        {"a page for each group", ten_lines("", "group(by=(kind) newpage=yes)"), 24, 12, {1, 11, 13, 23}},
        {"no header alone at the foot", ten_lines("", "group(by=(kind))" + header), 16, 8, {1, 9}},
        {"a repeated header takes room", ten_lines("", "group(by=(kind))" + header), 19, 99, {1, 10, 19}},
        {"rows taller than a page", ten_lines("", "band(name=detail height=1500)"), 2, 1, {1, 2, 2, 3}},
    };
    // With a new page for each group of 12, the first fills ten lines and leaves two, so row 13
    // starts page 3. With groups of 8, a header and eight rows use 900, and the last 100 would
    // hold the next header alone, so row 9 moves on with it. A repeated header leaves nine rows to
    // a page: 1, 10, 19.
    for (const auto& [what, definition, rows, run, first_rows] : cases) {
        SCOPED_TRACE(what);
        fill(definition, rows, run);
        std::vector<int> found;
        // A row of 1500 needs two pages of 1000. On its second page no row begins, so the entry is
        // the row that comes next. Two such rows give 1, 2, 2, 3, where 3 lies beyond the last
        // row.
        for (const Page& page : grid.model().layout().pages()) found.push_back(page.rows.first);
        EXPECT_EQ(found, first_rows);
        EXPECT_EQ(evaluated("pagecount()", 1), std::ssize(first_rows));
    }
}

TEST_F(PagesTest, APageOverWhichAGroupGoesOnShowsItsHeaderAgain) {
    // All 19 rows are in one group, because the run of 99 is longer than the data. The header
    // takes one line of ten, so the pages begin at rows 1, 10 and 19.
    fill(ten_lines("", "group(by=(kind)) text(band=header.1 text=x) band(name=header.1 height=100)"), 19, 99);
    ASSERT_EQ(evaluated("pagecount()", 1), 3);
    // Page 1 prints the header as the start of the group, so it does not count as repeated there.
    EXPECT_TRUE(grid.repeated_group_headers(1).empty());
    EXPECT_EQ(grid.repeated_headers_height(1), 0);
    for (const int page : {2, 3}) {
        const std::vector<RepeatedGroupHeader> again = grid.repeated_group_headers(page);
        ASSERT_EQ(again.size(), 1u) << page;
        EXPECT_EQ(again[0].level, 1);
        EXPECT_EQ(again[0].row, 1) << "the group's first row";
        EXPECT_EQ(again[0].top, 0);
        EXPECT_EQ(grid.repeated_headers_height(page), 100) << page;
    }
    EXPECT_TRUE(grid.repeated_group_headers(4).empty()) << "a page that the grid does not print";
    // Page numbers start at 1. Page 0, like page 4 above, gets an empty answer and not a failure.
    EXPECT_EQ(grid.repeated_headers_height(0), 0);
}

TEST_F(PagesTest, PagesAndTheirSumsFollowTheData) {
    fill(ten_lines(""), 25, 10);
    EXPECT_EQ(evaluated("page()", 11), 2);
    // Rows 21 to 25 have kind 2 and are alone on page 3, so the sum for the page is 5 * 2 = 10.
    EXPECT_EQ(evaluated("sum(kind for page)", 25), 10);
    // Setting the condition does not yet apply it; the call of filter does.
    EXPECT_TRUE(grid.set_filter("kind > 0"));
    grid.filter();
    EXPECT_EQ(evaluated("pagecount()", 1), 2);
    // Without the ten rows of kind 0, 15 rows are left on two pages. The first now holds the ten
    // rows of kind 1, which makes 10 again, where the old first page would have given 0.
    EXPECT_EQ(evaluated("sum(kind for page)", 1), 10);
}

TEST_F(PagesTest, ARowGrowsWithItsTextEvenIfThatAsksForPages) {
    // The visibility of kind asks for the page and the row height, while the pages themselves
    // depend on the row heights. Working out a height must come to an end in spite of this circle.
    fill(R"x(report(style=tabular)
        column(name=kind type=long heading="类" visible.expression="if(page() + rowheight() > 0, 1, 0)")
        column(name=note type=char(200) heading="备注" width=320 height.autosize=yes))x",
         2, 1);
    const int plain = grid.row_height(2);
    grid.set_item(2, "note", "一二三四五六七八九十一二三四五六七");
    EXPECT_EQ(grid.row_height(1), plain);
    // The 17 characters need at least four lines in a column 320 wide. The line pitch is in pixels
    // and the row height in units, so it is converted along the vertical axis. Row 1 has no note
    // and keeps its plain height.
    EXPECT_GE(evaluated("rowheight()", 2), pixels_to_units(4 * line_pitch(12), Axis::y));
}

TEST_F(PagesTest, ATextTallerThanAPageIsSharedOutAsThePagesPrintIt) {
    const Application application{"test", Application::Display::offscreen};
    define(grid, R"x(report(style=grid)
        column(name=note type=char(20000) heading="备注" width=600 height.autosize=yes))x");
    std::string text;
    // Two hundred numbered lines, L1001 to L1200, with a line break between them but none after
    // the last, so the text can be compared to the byte.
    for (int line = 1; line <= 200; ++line) text += (line > 1 ? "\r\n" : "") + numbered("L", line);
    grid.insert_row().set("note", text);
    grid.insert_row().set("note", "尾行");
    ASSERT_EQ(grid.row_count(), 2);

    const std::vector<PrintedPart> parts = grid.printed_parts(1, "note");
    ASSERT_GE(parts.size(), 3u);
    // The long text has a part on each page, and the short second row fits below the last part, so
    // it adds no page.
    EXPECT_EQ(std::ssize(parts), evaluated("pagecount()", 1));
    std::string joined;
    int lines = 0;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        EXPECT_EQ(parts[index].page, static_cast<int>(index) + 1);
        joined += parts[index].text.str();
        lines += parts[index].lines;
    }
    // The parts put together must give the text again, including the line breaks where it was
    // divided.
    EXPECT_EQ(joined, text);
    EXPECT_EQ(lines, 200);
    // An empty list means that the text was not divided, so the caller has nothing to put
    // together.
    EXPECT_TRUE(grid.printed_parts(2, "note").empty()) << "a row that its page holds";
    // Nothing comes over to page 1 from an earlier page, so the height carried over is zero.
    EXPECT_EQ(grid.carried_over(1), 0);
    // A table's cell fills its line, so the line runs on as far as the cell's last part.
    EXPECT_EQ(grid.carried_over(static_cast<int>(parts.size())), parts.back().height);

    const auto file = folder / "note.pdf";
    ASSERT_EQ(print_to_pdf(grid, file.string(), "备注").outcome, PrintOutcome::printed);
    const QStringList pages = pages_of(file);
    ASSERT_EQ(pages.size(), std::ssize(parts));
    // Each page prints the lines of its part, whatever the reader makes of the clipped ones at its edges.
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::string page = pages[static_cast<int>(index)].toStdString();
        std::istringstream lines_of_part{parts[index].text.str()};
        for (std::string line; std::getline(lines_of_part, line);) {
            // std::getline splits at the line feed and leaves the carriage return. The last line
            // of the text has none, hence the check.
            if (line.ends_with('\r')) line.pop_back();
            // With the line end in the search, the number must stand at the end of its printed
            // line.
            EXPECT_THAT(page, HasSubstr(line + "\n")) << index;
        }
    }
    EXPECT_THAT(pages.back().toStdString(), HasSubstr("尾行"));
}

TEST_F(PagesTest, AFieldIsWorkedOutAsThePageThatPrintsItShowsIt) {
    define(grid, R"x(report(style=tabular)
        band(name=detail height=80 height.autosize=yes) band(name=footer height=80)
        column(name=note type=char(20000) x=0 y=0 width=600 height=64 height.autosize=yes)
        compute(name=c_page band=footer expression="page()" x=0 y=0 width=300 height=64)
        compute(name=c_rows band=footer expression="count(note for page)" x=300 y=0 width=300 height=64)
        compute(name=c_current band=footer expression="if(currentrow() = getrow(), 1, 0)"
                x=600 y=0 width=300 height=64))x");
    std::string text;
    for (int line = 1; line <= 200; ++line) text += (line > 1 ? "\r\n" : "") + numbered("L", line);
    grid.insert_row().set("note", "首行");
    grid.insert_row().set("note", text);
    grid.insert_row().set("note", "尾行");
    // The long row is made the current one, so that c_current is 1 on its own page and can be seen
    // to change on the pages after it.
    grid.set_row(2);
    const int pages = static_cast<int>(evaluated("pagecount()", 1));
    ASSERT_GE(pages, 3);
    ASSERT_EQ(evaluated("page()", 3), pages);
    // There must be a page strictly between the one where row 2 begins and the last, or the loop
    // below would have nothing to check.
    ASSERT_LT(evaluated("page()", 2) + 1, pages) << "pages on which no row begins";

    const auto on_page = [&](int row, const char* field, int page) {
        return grid.printed_item(row, field, page).text().str();
    };
    // The row's own page is what `item` gives; a page that the long row runs on to counts no row of its own.
    for (const char* field : {"c_page", "c_rows", "c_current"}) {
        // Page 0 stands for the page on which the row begins, so the answer must equal that of
        // item.
        EXPECT_EQ(on_page(2, field, 0), grid.item(2, field).text().str()) << field;
    }
    EXPECT_EQ(grid.item(2, "c_current").text().str(), "1");
    // These pages show just the continuation of row 2. The page number goes up, but count finds no
    // row there, since a row belongs to the page on which it begins.
    for (int page = evaluated("page()", 2) + 1; page < pages; ++page) {
        EXPECT_EQ(on_page(2, "c_page", page), std::to_string(page));
        EXPECT_EQ(on_page(2, "c_rows", page), "0") << page;
        EXPECT_EQ(on_page(2, "c_current", page), "0") << "a page has no current row";
    }
    // The last page also carries the end of row 2, yet it counts 1, for row 3 alone.
    EXPECT_EQ(on_page(3, "c_rows", pages), "1");
    EXPECT_EQ(on_page(2, "note", pages), text) << "a column is the same on any page";
}

TEST_F(PagesTest, TheReportsOfACompositeStandBelowEachOtherOrOnNewPages) {
    retrieve_jobs();
    // The same two reports fit on one page when they follow each other, so the second page comes
    // from newpage alone. The quotes inside the argument make the owner's name a string expression
    // and not a column name.
    for (const auto& [new_page, pages] : {std::pair{"no", 1}, {"yes", 2}}) {
        define(grid, std::string{R"x(report(style=composite)
            nested(name=first dataobject=d_parts nest_arguments=("'高山'"))
            nested(dataobject=d_parts nest_arguments=("'高山'") newpage=)x"} +
                         new_page + ")");
        // A composite has a single row that holds its nested reports, whatever number of rows they
        // fetch themselves.
        ASSERT_EQ(grid.retrieve(), 1);
        EXPECT_EQ(evaluated("pagecount()", 1), pages);
    }
    const int height = grid.row_height(1);
    // The child is fetched again for the owner with 75 parts instead of five. The composite's row
    // must follow with its height, without being retrieved itself.
    EXPECT_GE(grid.child("first")->retrieve("马文"), 0);
    EXPECT_GT(grid.row_height(1), height);
}

TEST(WrapLines, BreaksWhereAReaderExpects) {
    const TextFont song{&face_named("宋体"), 12};
    EXPECT_THAT(wrap_lines("", 48, song), ElementsAre(""));
    // A width of 48 holds four characters of 12 pixels. The comma may not begin a line, so 四 moves
    // down with it and the first line keeps three. Both kinds of line break count, and the empty
    // line stays.
    EXPECT_THAT(wrap_lines("一二三四，五\r\n\n六", 48, song), ElementsAre("一二三", "四，五", "", "六"));
    // The break comes after the blank, which stays at the end of the first line, so no character
    // of the text is lost.
    EXPECT_THAT(wrap_lines("oil filter", 40, song), ElementsAre("oil ", "filter"));
    // Even with no width at all a line takes one character; otherwise wrapping would never get
    // through the text.
    EXPECT_THAT(wrap_lines("一二", 0, song), ElementsAre("一", "二"));
}

TEST(WrapLines, TakesTheWidthsOfTheFaceAndWeight) {
    // At 12 pixels the text is 89 pixels wide in Times New Roman, 84 in 楷体, 94 in 宋体 and 97 in bold 宋体.
    const std::string_view text = "WX0000104 机油";
    // The widths lie between the measured ones. At 90 the texts of 89 and 84 fit and the one of 94
    // does not; at 95 the plain 94 fits and the bold 97 does not. Measuring with the wrong face or
    // weight would change the number of lines.
    for (const auto& [face, bold, width, lines] : {std::tuple{"Times New Roman", false, 90, 1},
                                                   {"楷体", false, 90, 1},
                                                   {"宋体", false, 90, 2},
                                                   {"宋体", false, 95, 1},
                                                   {"宋体", true, 95, 2}}) {
        EXPECT_EQ(wrap_lines(text, width, {&face_named(face), 12, bold}).size(), lines)
            << face << bold << width;
    }
    // Widths are fractions of a pixel, so they are compared with a tolerance of half a pixel.
    EXPECT_NEAR(text_width(text, {&face_named("Times New Roman"), 12}), 89.0, 0.5);
    EXPECT_NEAR(text_width(text, {&face_named("宋体"), 12, true}), 97.1, 0.5);
}

}  // namespace
}  // namespace rt
