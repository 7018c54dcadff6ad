/*
 * Opens the shared library windows on the demo shop and checks what each makes of the request it
 * is handed: a structure, a text, a data store or global variables. Most tests fill a data store
 * or a request first, open the window by its registered name, and act as the operator inside the
 * callback, which has to close the dialog before open_dialog can return. What is checked
 * afterwards is the caller's side: the answer, the handed rows and the current row. Small helper
 * functions behind the windows are called directly as well, and a probe window records the order
 * of its own events.
 */
#include <gmock/gmock.h>

#include "host/windows/graph_window.h"
#include "host/windows/text_message_window.h"
#include "host_interface/host/functions.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/main_window.h"
#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "tests/support/programs.h"
#include "tests/support/shop_test.h"

namespace host {
namespace {

using namespace rt;
using support::Key;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class LibraryWindows : public support::DemoShopTest {
protected:
    /// The demo shop's unpaid documents, newest first: WX0000104 368.00 owed, ... WX0000102 450.00 owed.
    static std::shared_ptr<DataStore> unpaid_documents() {
        auto documents = std::make_shared<DataStore>("d_unpaid_document_list");
        documents->set_trans_object(sqlca());
        // A negative count would mean that the query failed. EXPECT is used because ASSERT returns
        // without a value and does not compile in a function that returns one.
        EXPECT_GE(documents->retrieve("%"), 0);
        return documents;
    }

    // The final "-" sends the text to standard output instead of a file, and -layout keeps the
    // cells of a row together on a line.
    std::string pdf_text(const std::filesystem::path& pdf) {
        return support::output_of({"pdftotext", "-layout", pdf, "-"});
    }
};

TEST_F(LibraryWindows, TheMainWindowOpensTheSettlementOfANumberItIsGiven) {
    // A single blank still counts as a number and opens the window. The empty and the null text
    // further down open nothing, and no dialog is announced for them.
    for (const Text& number : {Text{"WX0000102"}, Text{" "}}) {
        // The dialog is announced before the event that opens it, because the trigger does not
        // come back until the callback has closed the window.
        expect_dialog("w_repair_check_jsd", [&] {
            EXPECT_EQ(window().parameter().text(), number);
            close_window();
        });
        step("a settlement is asked for", [&] { w_main().trigger("ue_jsd1", {0, number}); });
    }
    for (const Text& nothing : {Text{}, Text{null}})
        step("no settlement is asked for", [&] { w_main().trigger("ue_jsd1", {0, nothing}); });
}

TEST_F(LibraryWindows, ThePrintToolPrintsTheGridItIsHandedUnderItsTitles) {
    const auto documents = unpaid_documents();
    // set_filter only stores the condition; the rows change when filter() runs. Three documents
    // owe more than 1000, which is the row count expected in the preview and again after it has
    // closed.
    EXPECT_TRUE(documents->set_filter("owed > 1000"));
    documents->filter();
    const str_printtool request{.str_dw = *documents,
                                .str_title_1 = is_报表标题,
                                .str_title_2 = "未付清的单据",
                                .str_title_3 = "todaypage",
                                .str_align_3 = 3};
    open_dialog("w_printtool", request, [&] {
        const auto& preview = control<GridControl>("dw_preview");
        EXPECT_EQ(preview.row_count(), 3);
        EXPECT_TRUE(can_use("cb_print"));

        // Both answers are lined up before the click, since the file dialog and then the message
        // come up while the click is still being handled.
        expect_file_dialog(file("tool.pdf"));
        expect_message("已存为 " + file("tool.pdf").string());
        click("cb_pdf");
        // WX0000104 owes 368.00, so the filter has dropped it. Finding it in the PDF would mean
        // that the tool printed the filtered rows as well.
        EXPECT_THAT(
            pdf_text(file("tool.pdf")),
            AllOf(HasSubstr("顺达汽车服务有限公司"), HasSubstr("未付清的单据"), HasSubstr("第 1 页，共 1 页"),
                  HasSubstr("WX0000103"), HasSubstr("5,620.00"), Not(HasSubstr("WX0000104"))));
        click("关闭");
    });
    EXPECT_EQ(documents->row_count(), 3);  // the handed grid is left as it was

    // With no grid in the request the window still opens, but shows its empty notice and offers
    // neither printing nor the PDF.
    open_dialog("w_printtool", str_printtool{.str_title_2 = "空"}, [&] {
        EXPECT_TRUE(can_use("st_empty"));
        EXPECT_FALSE(can_use("cb_print"));
        EXPECT_FALSE(can_use("cb_pdf"));
        press(Key::escape);
    });
}

TEST_F(LibraryWindows, ThePrintPreviewsShowAGridAsItStandsOrALayoutAsItReads) {
    const auto documents = unpaid_documents();
    for (const char* preview : {"win_report_bz", "win_report_retrieve"}) {
        open_dialog(preview, str_print{.name = "单据", .dw = *documents}, [&] {
            EXPECT_EQ(control<GridControl>("dw_preview").row_count(), documents->row_count());
            EXPECT_EQ(window().title(), "打印预览 - 单据");
            press(Key::escape);
        });
        // Here no rows are handed over: the window gets the name of a layout and one argument and
        // retrieves by itself. The amount in capitals reads eight hundred yuan.
        open_dialog(
            preview,
            str_print{.dw_object = "dw_car_repair_cw_ysjsd_customer_print", .retrieve1 = "A200101020002"},
            [&] {
                EXPECT_EQ(control<GridControl>("dw_preview").item(1, "in_capitals").text(), "捌佰元整");
                press(Key::escape);
            });
        // A document window may hand over its request before anything fills it.
        open_dialog(preview, str_print{}, [&] {
            EXPECT_FALSE(can_use("cb_print"));
            press(Key::escape);
        });
    }
}

TEST_F(LibraryWindows, TheChartWindowSumsAColumnOfTheGridByAColumnOfTexts) {
    DataStore items;
    // create answers with an empty text on success and with the error otherwise. The column
    // "hidden" is in the table but has no column(...) entry, and so graph_fields does not offer
    // it, although it holds texts like "name".
    ASSERT_EQ(items.create(R"(report(style=grid)
                    table(columns=(name char(20), hidden char(10), amount decimal(0), money decimal(2)))
                    column(name=name heading="产品名称")
                    column(name=amount heading="数量")
                    column(name=money heading="金额"))"),
              "");
    // The rows cover a repeated name, a null value and a null name. For 机油 the money is 100 + null
    // + 20 = 120.00, so a null adds nothing instead of making the sum null, and the amount is 10 +
    // 5 + 1 = 16.
    const std::tuple<Text, Decimal, Decimal> rows[] = {
        {"机油", 10, 100}, {"滤芯", 2, 57.5_dec}, {"机油", 5, null}, {null, 1, 1}, {"机油", 1, 20}};
    for (const auto& [name, amount, money] : rows) {
        const GridRow row = items.insert_row();
        row.set("name", name);
        row.set("amount", amount);
        row.set("money", money);
    }

    const GraphFields fields = graph_fields(items);
    ASSERT_EQ(fields.categories.size(), 1);
    EXPECT_EQ(fields.categories[0].heading, "产品名称");
    ASSERT_EQ(fields.values.size(), 2);
    std::vector<std::string> points;
    // The row without a name forms a group of its own. or_empty turns its null category into an
    // empty text, hence the point "=1.00".
    for (const GraphPoint& point : graph_points(items, "name", "money"))
        points.push_back(point.category.or_empty().str() + "=" + point.total.str());
    EXPECT_THAT(points, ElementsAre("机油=120.00", "滤芯=57.50", "=1.00"));

    // The window takes shared ownership of a data store, which the local "items" cannot give. A
    // second store is therefore built from the same syntax and the rows are copied into it.
    const auto shared = std::make_shared<DataStore>();
    EXPECT_EQ(shared->create(items.describe("DataWindow.Syntax").str()), "");
    EXPECT_TRUE(items.rows_copy(1, items.row_count(), *shared));
    open("w_report_graph", std::shared_ptr<Object>{shared});
    const auto& chart = control<GridControl>("dw_graph");
    EXPECT_TRUE(can_use("dw_graph"));
    EXPECT_EQ(chart.describe("DataWindow.Processing"), "3");  // a graph
    // The chart holds the five single rows, while the totals grid holds one row for each of the
    // three names.
    EXPECT_EQ(chart.row_count(), 5);
    EXPECT_EQ(grid("dw_totals").column("value"), (std::vector<std::string>{"120.00", "57.50", "1.00"}));
    choose("ddlb_value", "数量");
    // The group with a null name, which graph_points leaves null, is labelled (空) in the window.
    EXPECT_EQ(grid("dw_totals").column("category"), (std::vector<std::string>{"机油", "滤芯", "(空)"}));
    EXPECT_EQ(grid("dw_totals").column("value"), (std::vector<std::string>{"16.00", "2.00", "1.00"}));
    EXPECT_EQ(control<GridControl>("dw_totals").describe("value_t.text"), "数量");
    // Choosing another value column sums again without touching the handed rows.
    EXPECT_EQ(shared->row_count(), 5);
}

TEST_F(LibraryWindows, TheTextMessageWindowListsTheNumbersItWasHanded) {
    // The order of the numbers is kept. Empty pieces and pieces of blanks are dropped, so a
    // trailing semicolon adds no entry.
    EXPECT_THAT(handed_phone_numbers("C;B;A;"), ElementsAre("C", "B", "A"));
    EXPECT_THAT(handed_phone_numbers("13800000101"), ElementsAre("13800000101"));
    EXPECT_THAT(handed_phone_numbers(";; ;"), ElementsAre());
    EXPECT_THAT(handed_phone_numbers(null), ElementsAre());

    // This window gets its request through global variables, which therefore have to be set before
    // it opens. Three records were picked and two numbers came along, so the window reports 3 - 2
    // = 1 record without a number.
    is_电话号码 = "13800000105;13800000102;";
    is_shoujicount = 3;
    open("w_sms_main_new");
    EXPECT_EQ(grid("dw_numbers").column("phone"), (std::vector<std::string>{"13800000105", "13800000102"}));
    EXPECT_EQ(text_of("st_count"), "共 2 个号码，另有 1 条资料没有号码");
    click("关闭");
    EXPECT_FALSE(is_open("w_sms_main_new"));
}

TEST_F(LibraryWindows, TheQueryWindowBringsTheOpenersGridToThePickedRow) {
    const auto customers = std::make_shared<DataStore>("d_repair_customer_list");
    customers->set_trans_object(sqlca());
    EXPECT_GE(customers->retrieve("%"), 0);
    ASSERT_GT(customers->row_count(), 3);
    const Any answer =
        open_dialog("w_query", str_query{.dw = *customers, .dw_object = "d_repair_customer_list"}, [&] {
            type_keys("KH0004");
            // The typed number has brought KH0004 to the first row of the window's own list, and
            // the double click picks it and ends the dialog.
            grid("dw_list").double_click(1, "customer_id");
        });
    // The answer itself is empty. The pick comes back as the current row of the opener's data
    // store, which the request refers to.
    EXPECT_EQ(answer.text(), "");
    EXPECT_EQ(customers->current()["customer_id"].text(), "KH0004");
}

TEST_F(LibraryWindows, TheLookUpsShowWhatTheyWereAskedAndWhatTheyCannotRead) {
    // The select fails where the table does not exist, and only then is it created; creating it a
    // second time would be an error.
    if (!sqlca().select("select count(*) from BA_qxqp_repair_gonghuoshang_info").ok()) {
        given(R"(create table BA_qxqp_repair_gonghuoshang_info (
                     xh int identity primary key, gys_code varchar(20), gys_name varchar(60) not null,
                     lxr varchar(20), phone varchar(30)))");
    }
    given(
        "insert into BA_qxqp_repair_gonghuoshang_info (gys_code, gys_name, lxr, phone) "
        "values ('G-T1', '测试供货商', '钱七', '010-1234')");
    open_dialog("w_basic_gongyingshang_info_list_add", Text{"测试供货商"}, [&] {
        EXPECT_EQ(text_of("st_subject"), "供应商：测试供货商");
        EXPECT_EQ(grid("dw_list").shown(1, "gys_code"), "G-T1");
        EXPECT_EQ(grid("dw_list").shown(1, "phone"), "010-1234");
        EXPECT_FALSE(can_use("st_failure"));
        click("关闭");
    });

    // Has to come before the window opens, because the window reads while opening. It stays open
    // after the failed read, with its subject filled, the reason shown and no rows.
    fail_statement_containing("KWT_qxqp_qipei_KC_kucun_main");
    open("w_help_kucun", str_kccx{.gys_code = "G-T1", .ck_code = "CK1", .sp_code = "P-1"});
    EXPECT_EQ(text_of("st_subject"), "配件编码：P-1    仓库：CK1    供应商：G-T1");
    EXPECT_EQ(text_of("st_failure"), std::string{"无法读取："} + failure_text);
    EXPECT_EQ(grid("dw_list")->row_count(), 0);
}

// Notes the order of its events and closes itself with an answer as soon as it finds a parameter
// after opening.
class Probe : public w_center {
public:
    Probe() : w_center("probe", {1000, 600}) {
        open.extend([this] { seen.push_back("open"); });
        ue_postopen.extend([this] {
            seen.push_back("postopen " + parameter().text().str());
            // Stays open without one, as a sample window must when the whole application is tried in this
            // process.
            if (!parameter().text().is_empty()) close_with_return(Text{"done"});
        });
        closing.extend([this] { seen.push_back("close"); });
    }
    // Static, because the window has gone by the time the test reads the list. It outlives each
    // window, so the test clears it first.
    static inline std::vector<std::string> seen;

    // A click would add "clicked" to the list, and the exact list that the test expects leaves no
    // room for it.
    u_button cb_hidden{
        *this, "cb_hidden", {.text = "&Add", .visible = false}, [] { seen.push_back("clicked"); }};
};

TEST_F(LibraryWindows, ADialogOnTheCentredAncestorTakesItsParameterAfterItHasOpened) {
    registry().add_class<Probe>("w_probe");
    Probe::seen.clear();
    // open returns what close_with_return was given, so the window has already closed itself here.
    EXPECT_EQ(open("w_probe", Text{"grid"}).text(), "done");
    EXPECT_THAT(Probe::seen, ElementsAre("open", "postopen grid", "close"));
}

TEST(HostFunctions, TellAnEmptyText) {
    // Null and the empty text count as empty. Blanks, tabs and line ends do not, so nothing is
    // trimmed before the test.
    EXPECT_TRUE(f_str_isnull(null));
    EXPECT_TRUE(f_str_isnull(""));
    for (const char* something : {" ", "\t", "\r\n", "0"}) EXPECT_FALSE(f_str_isnull(something)) << something;
}

}  // namespace
}  // namespace host
