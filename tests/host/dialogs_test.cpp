/*
 * Works the shop's dialogs as an operator would, with typed keys, clicks and double clicks, and
 * checks the answer that each hands back to its opener. The steps run as a lambda while the dialog
 * is open, so controls are looked up and read inside it, and the answer is examined after it has
 * closed. A message, file dialog or nested dialog has to be expected before the click that raises
 * it. The print tests also turn the written PDF back into text to see what reached the page.
 */
#include <gmock/gmock.h>

#include "host_interface/grid/grid.h"
#include "host_interface/host/structures.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "tests/support/programs.h"
#include "tests/support/shop_test.h"

namespace host {
namespace {

using namespace rt;
using support::Key;
using support::Rows;
using testing::ElementsAre;
using testing::IsEmpty;

class Dialogs : public support::DemoShopTest {
protected:
    // Reads the open dialog's dw_list as text, in row order, so it has to be called from within
    // the steps.
    Rows listed(const char* column) {
        Rows values;
        for (const GridRow row : control<GridControl>("dw_list").rows())
            values.push_back(row[column].text().str());
        return values;
    }

    /// Faults unless the picker answers a `str_select`.
    std::vector<Text> picked_in(const char* picker, const support::Steps& steps) {
        const Any answer = open_dialog(picker, "S", steps);
        const auto* selection = answer.get_if<str_select>();
        // A picker left without a choice still answers a str_select with an empty s_code. Throwing
        // for another type keeps a wrong answer from passing as nothing chosen.
        return selection ? selection->s_code : throw Fault("no str_select");
    }

    // Leaves the second layout unset; a test that needs one fills dw_object2 and name2 in the
    // result.
    static str_print statement(const char* number) {
        return {
            .dw_object = "dw_car_repair_cw_ysjsd_customer_print", .name = "客户结算单", .retrieve1 = number};
    }
};

TEST_F(Dialogs, CustomerPickersNarrowAsTheOperatorTypes) {
    EXPECT_THAT(picked_in("w_bus_sel",
                          [&] {
                              // Pasted into a query, this text would make its condition true for
                              // each row, so an empty list shows that it was matched as plain
                              // characters.
                              type_keys("' or 1=1 --");
                              EXPECT_THAT(listed("customer_id"), IsEmpty());
                              EXPECT_FALSE(can_use("确定"));
                              // KH0002 does not contain n6r, so the search has to look beyond the
                              // customer number.
                              type("sle_find", "n6r");
                              press(Key::enter);
                          }),
                ElementsAre("KH0002"));

    EXPECT_THAT(picked_in("w_sale_sel",
                          [&] {
                              type_keys("0002");
                              // Both numbers contain 0002. Tab moves from the search field to the
                              // list, Down goes from the first row to the second, and Enter
                              // answers that one, LSKH0002.
                              EXPECT_EQ(listed("customer_id"), (Rows{"KH0002", "LSKH0002"}));
                              press(Key::tab);
                              press(Key::down);
                              press(Key::enter);
                          }),
                ElementsAre("LSKH0002"));
}

TEST_F(Dialogs, PickersAnswerNothingChosenHoweverTheyAreLeft) {
    const support::Steps ways_out[] = {[&] { click("取消"); }, [&] { press(Key::escape); },
                                       [&] { close_window(); }};
    for (const auto& leave_it : ways_out) {
        EXPECT_THAT(picked_in("w_bus_sel", leave_it), IsEmpty());
        EXPECT_EQ(open_dialog("w_query_cw_ysjsd_find", str_query{}, leave_it).text(), "");
        EXPECT_EQ(open_dialog("w_unpaid_document_sel", {}, leave_it).get_if<st_fk>(), nullptr);
    }
}

TEST_F(Dialogs, TheFinderAnswersAStatementsNumber) {
    const Any answer =
        open_dialog("w_query_cw_ysjsd_find", str_query{.dw_object = "d_car_repair_cw_ysjsd_find"}, [&] {
            type_keys("李娜");
            grid("dw_list").double_click(1, "kh_name");
        });
    EXPECT_EQ(answer.text(), "A200101020001");
}

TEST_F(Dialogs, OnlyDocumentsThatAreNotSettledAreOfferedForPayment) {
    // T-received and T-part carry the same by_1, so that mark cannot decide alone. The amounts do:
    // 100 - 100 leaves nothing owed, while 100.5 - 60 leaves the 40.50 expected below.
    given(R"(insert into KWT_qxqp_repair_jiesuan_main (yw_code, khcode, kh, cp, ysje, bcsk, by_1)
             values ('T-settled', 'C1', '甲', 'P1', 100, 100, '已付清'), ('T-received', 'C1', '甲', 'P1', 100, 100, '付讫'),
                    ('T-part', 'C2', '乙', 'P2', 100.5, 60, '付讫'))");
    const Any answer = open_dialog("w_unpaid_document_sel", {}, [&] {
        // The shared prefix keeps documents of the demo data out of the list.
        type_keys("T-");
        EXPECT_EQ(listed("owed"), Rows{"40.50"});
        click("确定");
    });
    ASSERT_TRUE(answer.get_if<st_fk>());
    // The answer carries the document's full 100.5, not the 40.50 still owed.
    EXPECT_THAT(*answer.get_if<st_fk>(),
                testing::FieldsAre("乙", "T-part", 100.5_dec, "P2", testing::_, "C2"));
}

TEST_F(Dialogs, APurchaseNeedsACustomerANewNumberAndAnAmount) {
    // A refusal leaves the dialog open, so the steps can go on to correct one entry after another.
    const auto refused = [&](const char* reason) {
        expect_message_containing(reason);
        click("确定");
    };
    const Any answer = open_dialog("w_purchase_entry", {}, [&] {
        // Customer, number and amount are checked in this order, so each later refusal is reached
        // once the earlier entries are valid.
        refused("客户");
        // Confirming at once takes the row that the picker starts on, which gives the KH0001 in
        // the answer.
        expect_dialog("w_bus_sel", [&] { click("确定"); });
        click("cb_customer");
        type("sle_number", "WX0000102");
        refused("已经入账");
        type("sle_number", "GM1");
        // Read as a grid cell reads an amount.
        for (const auto& [amount, reason] : {std::pair{"", "金额"},
                                             {"-5", "金额"},
                                             {"1.005", "金额"},
                                             {"1e3", "请输入有效的数字！"},
                                             {"1,5", "请输入有效的数字！"}}) {
            // 1e3 and 1,5 are refused as not being numbers. The empty entry, -5 and 1.005, with
            // its third decimal, get the message about the amount instead.
            type("sle_amount", amount);
            refused(reason);
        }
        // A comma that groups thousands is accepted, so this is read as 1000.5.
        type("sle_amount", "1,000.50");
        click("确定");
    });
    ASSERT_TRUE(answer.get_if<st_fk>());
    EXPECT_THAT(*answer.get_if<st_fk>(),
                testing::FieldsAre("张伟", "GM1", 1000.5_dec, "京A12345", "", "KH0001"));
}

TEST_F(Dialogs, ThePrintChooserRetrievesTheChosenLayoutAndWritesItAsPdf) {
    str_print request = statement("A200101020002");
    request.dw_object2 = "dw_car_cw_ysjsd_customer_public_total";
    request.name2 = "单头";
    open_dialog("win_report_choose_ckdj", request, [&] {
        auto& preview = control<GridControl>("dw_preview");
        EXPECT_EQ(preview.item(1, "in_capitals").text(), "捌佰元整");
        EXPECT_EQ(preview.item(1, "remainder").decimal(), 450);

        expect_file_dialog(file("statement.pdf"));
        expect_message("已存为 " + file("statement.pdf").string());
        click("cb_pdf");
        const std::string text = support::output_of({"pdftotext", file("statement.pdf"), "-"});
        EXPECT_THAT(text, testing::AllOf(testing::HasSubstr("WX0000102"), testing::HasSubstr("捌佰元整")));

        // The folder does not exist, so writing fails. The chooser must report that and stay
        // usable for the layout change that follows.
        expect_file_dialog(file("no folder") / "statement.pdf");
        expect_message_containing("无法写入文件 " + (file("no folder") / "statement.pdf").string() + "：");
        click("cb_pdf");

        choose("ddlb_layout", "单头");
        // The same preview control switches to the second layout and retrieves again, so the
        // reference taken above still holds.
        EXPECT_EQ(preview.data_object(), request.dw_object2.str());
        EXPECT_EQ(preview.item(1, "kh_name").text(), "张伟");
        click("关闭");
    });
}

TEST_F(Dialogs, ThePrintChooserPrintsNothingOfAnUnsavedDocument) {
    // No statement has this number, so the preview gets no rows: the st_empty control becomes
    // usable and both outputs are disabled.
    open_dialog("win_report_choose_ckdj", statement("A999"), [&] {
        EXPECT_TRUE(can_use("st_empty"));
        EXPECT_FALSE(can_use("cb_print"));
        EXPECT_FALSE(can_use("cb_pdf"));
        press(Key::escape);
    });
}

TEST_F(Dialogs, ThePrintPreviewShowsAnyGridAsItWillPrintAndWritesItAsPdf) {
    DataStore grouped;
    // create answers an empty string on success and otherwise the error, which the assertion then
    // shows.
    ASSERT_EQ(grouped.create(R"(report(style=tabular width=page)
        table(retrieve="select xllb, yw_code, cp from KWT_qxqp_wtd_repair_main order by xllb, yw_code")
        group(by=(xllb) newpage=yes)
        compute(band=header.1 expression="'修理类别 ' + xllb" font.weight=700)
        column(name=xllb type=char(20) heading="类别")
        column(name=yw_code type=char(20) heading="单号")
        column(name=cp type=char(20) heading="车牌"))"),
              "");
    grouped.set_trans_object(sqlca());
    ASSERT_GT(grouped.retrieve(), 0);
    // An editable list whose rows are typed and not yet saved.
    DataStore typed;
    ASSERT_EQ(typed.create(R"(report(style=grid editable=yes)
        column(name=plate type=char(20) heading="车牌")
        column(name=amount type=decimal(2) heading="金额"))"),
              "");
    for (const char* plate : {"京A11111", "京B22222"}) typed.insert_row().set("plate", plate);

    for (DataStore* grid : {&grouped, &typed}) {
        // The first cell names the PDF and is later sought in its text, for example 京A11111 for
        // the typed list.
        const std::string first = grid->item(1, 1).text().str();
        const std::string pdf = file(first + ".pdf").string();
        expect_dialog("win_report_bz", [&] {
            auto& preview = control<GridControl>("dw_preview");
            EXPECT_EQ(preview.row_count(), grid->row_count());
            EXPECT_EQ(preview.describe("DataWindow.Print.Preview"), "yes");
            expect_file_dialog(pdf);
            expect_message("已存为 " + pdf);
            click("cb_pdf");
            click("关闭");
        });
        step("popup", [&] { call_function("gf_dw_printpreview_popup", {Any{*grid}}); });
        const std::string text = support::output_of({"pdftotext", pdf, "-"});
        EXPECT_THAT(text, testing::HasSubstr(first));
        // Preview mode belongs to the dialog's own control; the caller's grid must not be left in
        // it.
        EXPECT_EQ(grid->describe("DataWindow.Print.Preview"), "no");
    }
    // Previewing neither saves the two inserted rows nor clears their modified state.
    EXPECT_EQ(typed.modified_count(), 2);
}

TEST_F(Dialogs, ThePrintPreviewOfAGridWithoutRowsOffersNothingToPrint) {
    DataStore empty;
    ASSERT_EQ(empty.create("report(style=grid) column(name=plate type=char(20) heading=\"车牌\")"), "");
    // The preview still opens for a grid without rows, but with both outputs disabled.
    expect_dialog("win_report_bz", [&] {
        EXPECT_FALSE(can_use("cb_print"));
        EXPECT_FALSE(can_use("cb_pdf"));
        press(Key::escape);
    });
    step("popup", [&] { call_function("gf_dw_printpreview_popup", {Any{empty}}); });
}

}  // namespace
}  // namespace host
