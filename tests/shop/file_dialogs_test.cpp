/*
 * Opens each save dialog of the desk, cancels it, and then checks the recorded dialogs for their
 * file type and suggested name. The three steps run in a fixed order, since the suggestions are
 * compared in the order in which the dialogs appeared.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "host/desk/desk.h"
#include "host_interface/host/structures.h"
#include "tests/support/shop_test.h"

namespace shop {
namespace {

using namespace rt;
using namespace support;

/// The desk's save dialogs, each cancelled: a query's export of the workbook and of text, a card list's own
/// export, and the print chooser's PDF.
class FileDialogs : public DemoShopTest {
protected:
    // The desk is made only after the main window is dropped, and the destructor calls leave()
    // while the desk still exists.
    FileDialogs() {
        drop_main_window();
        desk_.emplace("test");
    }
    ~FileDialogs() override { leave(); }

    // The export dialog stays open after a cancelled save, so both file types are tried in one
    // visit: rb_1 offers a workbook and rb_4 a text file. It is then closed by hand.
    void export_the_query() {
        open("w_repair_search_repai_xiangmu_list");
        click("cb_1");
        expect_menu("导出数据");
        expect_dialog("w_dw_export", [&] {
            for (const char* type : {"rb_1", "rb_4"}) {
                click(type);
                expect_file_dialog(std::nullopt);
                click("cb_1");
            }
            close_window();
        });
        grid("dw_report").right_click(1, "kwt_qxqp_wtd_repair_main_llzt");
    }

    void export_the_card_types() {
        open("w_basic_car_hy_hyfl_list_wh");
        expect_menu("导出...");
        expect_file_dialog(std::nullopt);
        grid("dw_main").right_click(1, "hykflb_mc");
    }

    void print_a_statement() {
        expect_dialog("win_report_choose_ckdj", [&] {
            expect_file_dialog(std::nullopt);
            click("存为 PDF...");
            click("关闭");
        });
        // The suggested file name joins name and retrieve1 with a space, giving 客户结算单
        // A200101020002.pdf.
        open("win_report_choose_ckdj", host::str_print{.dw_object = "dw_car_repair_cw_ysjsd_customer_print",
                                                       .name = "客户结算单",
                                                       .retrieve1 = "A200101020002"});
    }

private:
    std::optional<host::Desk> desk_;
};

TEST_F(FileDialogs, EachTypeOfFileHasOneNameAndEachDialogOffersTheNameOfWhatItSaves) {
    export_the_query();
    export_the_card_types();
    print_a_statement();

    std::map<std::string, std::set<std::string>> names_of_type;
    std::vector<std::string> offered;
    for (const SaveFileDialog& dialog : file_dialogs()) {
        std::string type = dialog.extension;
        // Extensions may differ in case, as in .xls and .TXT, so they are folded before grouping.
        // The parameter is unsigned char because tolower is undefined for negative values.
        std::ranges::transform(type, type.begin(), [](unsigned char c) { return std::tolower(c); });
        names_of_type[type].insert(dialog.kind.str());
        offered.push_back(dialog.suggestion.string());
    }
    using Names = std::set<std::string>;
    // Collecting the names in a set makes a second name for the same type show up as an extra
    // element.
    EXPECT_EQ(names_of_type,
              (std::map<std::string, Names>{
                  {"xls", Names{"Excel file"}}, {"txt", Names{"TXT文件"}}, {"pdf", Names{"PDF文件"}}}));
    EXPECT_THAT(offered, testing::ElementsAre("维修项目统计.xls", "维修项目统计.TXT", "卡类型设置.xls",
                                              "客户结算单 A200101020002.pdf"));
}

}  // namespace
}  // namespace shop
