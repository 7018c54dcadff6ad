/*
 * Plays a whole working day as one test at a desk built on fixed rows, then checks what it left in
 * the tables, the settings file, the workbook and the Word documents. Each helper does one job
 * through menus, tools and grids, and returns what the operator would read or checks it on the
 * spot. The helpers share the open report and the database, so their order matters: the filter
 * narrows the report for the search, the replacement and the second statistics. Messages, menus
 * and dialogs are announced before the click that brings them up.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QHelpEvent>
#include <QToolBar>
#include <fstream>
#include <tuple>

#include "host/desk/desk.h"
#include "host_interface/host/globals.h"
#include "host_interface/windows/date_picker.h"
#include "host_interface/windows/pictures.h"
#include "host_interface/windows/user_object.h"
#include "platform/widgets/desktop_windows.h"
#include "platform/widgets/peer.h"
#include "platform/word_processor/word_document.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/shop_test.h"

namespace shop {
namespace {

using namespace rt;
using namespace support;

/// The shop's second day, worked at the desk that `shop_host` shows: the repair archive through the grid
/// tools, and the parts desk's documents.
class SecondDay : public ShopTest {
protected:
    SecondDay() {
        // The rows are chosen so that each query has something to leave out: W0 lies before March,
        // YY3 is a day late, M0 a day early, and 8003 expires a year later. All reminders are
        // switched off first, so only the four set afterwards are on.
        given(R"(
            insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, zje, sh, jsfs, djzt, xszt, xllb, cz)
            values ('W1', '2024-03-02 09:00:00', '京A1', 368, 1, '挂账', '完工已结算', 1, '小修', '王五'),
                   ('W2', '2024-03-09 10:00:00', '京B2', 1200, 1, '已付清', '完工已结算', 1, '大修', '李四'),
                   ('W3', '2024-03-14 15:00:00', '京A1', 80, 1, '挂账', '完工已结算', 1, '小修', '王五'),
                   ('W0', '2024-02-27 08:00:00', '京C3', 50, 1, '挂账', '完工已结算', 1, '小修', '赵六');
            insert into KWT_qxqp_bjd_repair_main (yw_code, cp, zje, ysje, jc_date)
            values ('YY1', '京A1', 100, 90, '2024-03-15 09:00:00'), ('YY2', '京B2', 300, 300, '2024-03-15 14:00:00'),
                   ('YY3', '京C3', 200, 200, '2024-03-16 09:00:00');
            insert into hykczjlb (hykb_kh, cz_id, cz_date, czje, ywy)
            values ('8001', 'M1', '2024-03-15', 1000, '刘洋'), ('8002', 'M2', '2024-03-15', 200.5, '刘洋'),
                   ('8001', 'M0', '2024-03-14', 50, '刘洋');
            update kwt_qxqp_car_repair_xxtx set io = 'f';
            update kwt_qxqp_car_repair_xxtx set io = 't', shu = '30' where id = 112;
            update kwt_qxqp_car_repair_xxtx set io = 't', shu = '100' where id = 108;
            update kwt_qxqp_car_repair_xxtx set io = 't', shu = '2' where id = 109;
            update kwt_qxqp_car_repair_xxtx set io = 't', shu = '50' where id = 111;
            insert into hykb (hykb_kh, hykb_zt, cz, cp, phone, hykb_jsrq, kyye)
            values ('8001', 1, '王五', '京A1', '13800000001', '2024-04-01 00:00:00', 1500),
                   ('8002', 1, '李四', '京B2', '13800000002', '2024-03-20 00:00:00', 80),
                   ('8003', 1, '赵六', '京C3', '13800000003', '2025-03-20 00:00:00', null);
            insert into hykxmhz (hykb_kh, xmbh, xmmc, kycs, yycs, sycs)
            values ('8002', 'X01', '洗车', 10, 9, 1), ('8003', 'X01', '洗车', 10, 5, 5);
            insert into hykjfb (hykb_kh, hykjfb_bm, hykjfb_zjf, hykjfb_syjf)
            values ('8001', '00001', 230, 230), ('8003', '00001', 20, 20))");
        // The fixture's main window goes before the desk is built, as the day is worked at the
        // desk.
        drop_main_window();
        desk_.emplace("test");
    }
    // Members are destroyed after this body has run, so `leave` still finds the desk alive.
    ~SecondDay() override { leave(); }

    // Looked up at each call, and gives the control itself, which the grid tools take as their
    // parameter.
    GridControl& report() { return *grid("dw_report").operator->(); }

    // Rows count from 1. Only the rows that pass the filter are read, so the list goes from three
    // plates to two after `filter_by_value`.
    Rows plates() {
        Rows shown;
        for (int row = 1; row <= report().row_count(); ++row)
            shown.push_back(report().item(row, "cp").text().str());
        return shown;
    }

    void query_the_month() {
        choose_from_menu_bar("维修档案");
        step("pick the month", [&] {
            control<DatePicker>("uo_1").set_date({2024, 3, 1});
            control<DatePicker>("uo_2").set_date({2024, 3, 31});
        });
        click("查询");
    }

    // Keeps W1 and W3, the two March orders of 京A1. The filter stays on the report after the
    // dialog has closed.
    void filter_by_value() {
        open_dialog("w_value_filter", Any{report()}, [&] {
            grid("dw_filter").choose(1, "filter_colname", "车牌");
            grid("dw_filter").choose(1, "filter_eq", "等于");
            grid("dw_filter").choose(1, "filter_coldata", "京A1");
            click("确定(&O)");
        });
    }

    void find_the_plate(const Text& plate, int hits) {
        open("w_dw_find", Any{report()});
        choose("ddlb_column", "车牌");
        type("sle_value", plate);
        // The message is expected before the click, and its number has to match the hits exactly.
        expect_message("查找完成，共找到了 " + to_text(hits) + " 条记录。");
        click("cb_1");
        close_window();
    }

    /// The archive is read only: every match is shown and said to be out of reach, and nothing is replaced.
    void replace_the_plate(const Text& plate, const Text& replacement) {
        open("w_dw_replace", Any{report()});
        choose("ddlb_column", "车牌");
        type("sle_value", plate);
        type("sle_replace", replacement);
        // Rows 1 and 2 are named outright, so this needs the filtered report, in which both rows
        // hold the plate. As neither could be changed, the closing message says that nothing was
        // found.
        expect_message("记录号：1 符合条件，但无法编辑!");
        expect_message("记录号：2 符合条件，但无法编辑!");
        expect_message("在“车牌”中没有找到符合要求的“" + plate + "”。");
        click("全部替换(&A)");
        close_window();
    }

    std::vector<std::string> statistics_of_the_amounts() {
        open("w_dw_statistic", Any{report()});
        choose("ddlb_column", "总金额");
        click("cb_ok");
        std::vector<std::string> texts;
        // In this order the boxes hold the smallest amount, the largest, the count and the sum.
        // For 368, 1200 and 80 that is 80, 1200, 3 and 1648; with the filter on it is 80, 368, 2
        // and 448.
        for (const char* box : {"sle_1", "sle_2", "sle_4", "sle_7"}) texts.push_back(text_of(box));
        close_window();
        return texts;
    }

    void save_the_column_layout() {
        open_dialog("w_dw_set", Any{report()}, [&] {
            click("读取");
            // The second column is selected and moved up one place, so yw_code comes before xh.
            grid("dw_1").click(2, "colname");
            click("↑");
            expect_message("保存成功！");
            click("保存");
            click("确定");
        });
    }

    // Opens the dialog afresh, without 读取, so the names come from what was stored. Leaving by 取消
    // changes nothing. Only the first two names are returned, as they are the ones that moved.
    Rows read_the_layout_again() {
        Rows names;
        open_dialog("w_dw_set", Any{report()}, [&] {
            names = grid("dw_1").column("colname");
            click("取消");
        });
        return names.size() > 2 ? Rows{names[0], names[1]} : names;
    }

    // Saves twice on purpose: the first save stores a new document with 4 pieces, the second
    // changes the stored one to 6. The window stays open, because the test deletes this document
    // next.
    void enter_and_change_a_purchase() {
        choose_from_menu_bar("进货订单");
        press_tool(" 新增单");
        grid("dw_2").fill(1, "pjbm", "A001");
        grid("dw_2").fill(1, "dj", "12.5");
        grid("dw_2").fill(1, "sl", "4");
        expect_message("保存成功！");
        press_tool("保存");
        grid("dw_2").fill(1, "sl", "6");
        expect_message("保存成功！");
        press_tool("保存");
    }

    /// A stored business document takes no more changes: the lines are read only once saved.
    void enter_a_business_document() {
        choose_from_menu_bar("配件进货单");
        grid("dw_1").fill(1, "gys", "上海汽配批发");
        for (const auto& [row, part, count] : {std::tuple{1, "A001", "2"}, std::tuple{2, "A002", "3"}}) {
            // button_new adds the line that the next two steps fill, so the row number has to rise
            // by one with each pass.
            grid("dw_3").press(1, "button_new");
            grid("dw_2").fill(row, "sp_code", part);
            grid("dw_2").fill(row, "sl", count);
        }
        expect_message("存盘成功!");
        press_tool("保存");
        EXPECT_FALSE(grid("dw_2").can_enter(1, "sl"));
    }

    static std::string read_text_file(const std::filesystem::path& path) {
        // Binary mode keeps the line ends as they are stored, so the comparison covers them too.
        std::ifstream in{path, std::ios::binary};
        return {std::istreambuf_iterator<char>{in}, {}};
    }

    /// The texts of the Word documents made.
    static std::string word_texts() {
        std::string texts;
        for (const auto& application : word::applications()) {
            for (const word::Document& document : application->documents) {
                // A null text counts as empty and still gets its bar, so each blank cell keeps its
                // place in the result.
                for (const word::Shape& shape : document.shapes) texts += shape.text.or_empty().str() + "|";
            }
        }
        return texts;
    }

    /// The cards of each reminder; then those that expire within the month, sorted from the grid's menu,
    /// narrowed to one owner, exported and texted.
    void remind_the_expiring_cards(const std::filesystem::path& workbook) {
        choose_from_menu_bar("会员提醒");
        // Each tab picks out other cards: 8002 has a balance of 80 and one wash left, 8003 has 20
        // points, and 8001 and 8002 expire on 1 April and 20 March.
        for (const auto& [page, list, cards] : {std::tuple{"卡余额提醒", "dw_2", Rows{"8002"}},
                                                std::tuple{"卡剩余次数提醒", "dw_3", Rows{"8002"}},
                                                std::tuple{"会员积分提醒", "dw_5", Rows{"8003"}},
                                                std::tuple{"卡到期提醒", "dw_1", Rows{"8001", "8002"}}}) {
            select_tab(page);
            EXPECT_EQ(grid(list).column("hykb_kh"), cards) << page;
        }
        expect_menu("排序...");
        expect_dialog("w_set_dwsort", [&] {
            // The column is found by its caption, so the test does not depend on its place in the
            // list.
            const int row = grid("dw_all")->find("coltext = '会员卡号'", 1, grid("dw_all")->row_count());
            grid("dw_all").double_click(row, "coltext");
            click("uob_ok");
        });
        // This click opens the menu and, through it, the sort dialog; both answers had to be in
        // place by now.
        grid("dw_1").right_click(1, "hykb_kh");
        EXPECT_EQ(grid("dw_1").column("hykb_kh"), (Rows{"8002", "8001"})) << "from the largest down";

        // Card 8002 belongs to 李四, so only 8001 remains for the export, the Word document and the
        // text message.
        expect_dialog("w_set_dwfilter", [&] {
            click("增加[&A]");
            grid("dw_set").choose(1, "col", "车主");
            grid("dw_set").choose(1, "oper", "不等于");
            grid("dw_set").fill(1, "text", "李四");
            // Ticked so that the filter is also kept in search.ini, which the test reads at the
            // end.
            click("cbx_save");
            click("确认[&O]");
        });
        click("cb_1");
        EXPECT_EQ(grid("dw_1").column("hykb_kh"), (Rows{"8001"}));
        expect_dialog("w_dw_export", [&] {
            click("rb_1");
            expect_file_dialog(workbook);
            expect_message("文件导出成功！");
            click("cb_1");
            // The export window stays open after its message and has to be closed by hand.
            close_window();
        });
        click("cb_4");
        expect_menu("导出到 Word");
        grid("dw_1").right_click(1, "hykb_kh");
        click("cb_3");
        EXPECT_TRUE(is_open("w_sms_main_new"));
        EXPECT_EQ(host::is_电话号码, "13800000001");
    }

    /// The pointer comes to rest on the tool bar's button with that caption; gives the tip then shown.
    std::string tip_over(const Text& caption) {
        // Stays empty when no tip is shown, and the function then gives an empty string, which
        // fails the comparison.
        std::optional<Text> tip;
        step("rest on a tool", [&] {
            auto& bar = widget_of<QToolBar>(control("dw_button"));
            for (QAction* action : bar.actions()) {
                // Buttons with another caption get no event.
                if (action->text() != QString::fromStdString(caption.str())) continue;
                QWidget* button = bar.widgetForAction(action);
                const QPoint middle = button->rect().center();
                QHelpEvent help{QEvent::ToolTip, middle, button->mapToGlobal(middle)};
                // `sendEvent` returns only after the button has handled the event, so the tip can
                // be read directly afterwards.
                QApplication::sendEvent(button, &help);
            }
            tip = shown_tip(tooltip_windows().back());
        });
        return tip ? tip->str() : "";
    }

    /// Today's appointments, sorted by their amounts through the grid menu, counted and searched from the
    /// tool bar, whose buttons show their tips, and summed beside the list.
    Rows sort_the_appointments() {
        choose_from_menu_bar("预约提醒");
        step("pick the day", [&] {
            // Both ends are the same day, which leaves YY1 and YY2 and drops YY3 of the 16th.
            control<DatePicker>("uo_1").set_date({2024, 3, 15});
            control<DatePicker>("uo_2").set_date({2024, 3, 15});
        });
        click("检索");
        expect_menu("综合排序");
        expect_dialog("w_set_dwsort", [&] {
            const int row = grid("dw_all")->find("coltext = '总金额'", 1, grid("dw_all")->row_count());
            grid("dw_all").click(row, "coltext");
            click("uob_add");
            EXPECT_EQ(grid("dw_sel").shown(1, "sort"), "☑");  // from the largest down
            click("uob_ok");
        });
        grid("dw_1").right_click(1, "yw_code");
        // Sorted by zje from the largest down, YY2 with 300 comes before YY1 with 100.
        Rows order = grid("dw_1").column("yw_code");

        EXPECT_EQ(tip_over("定位"), "提示文字：定位");
        expect_message("记录总数：  2 条");
        press_tool("合计");
        press_tool("定位");
        choose("ddlb_column", "车牌");
        // Part of a plate is enough: 京B finds 京B2.
        type("sle_value", "京B");
        expect_message("查找完成，共找到了 1 条记录。");
        click("cb_1");
        close_window();

        expect_menu("统计指标");
        grid("dw_1").right_click(1, "yw_code");
        choose("ddlb_column", "应收金额");
        click("cb_ok");
        // The sum of ysje, 90 + 300 = 390, goes behind the two document numbers, so one comparison
        // covers the order and the total.
        order.push_back(text_of("sle_7"));
        close_window();
        return order;
    }

    /// What the card statistics give for today's recharges: how many and how much.
    Rows todays_recharges() {
        choose_from_menu_bar("会员卡统计报表");
        step("pick the day", [&] {
            control<DatePicker>("uo_1").set_date({2024, 3, 15});
            control<DatePicker>("uo_2").set_date({2024, 3, 15});
        });
        choose("ddlb_1", "会员卡充值金额统计报表");
        // On the 15th 1000 and 200.5 were paid in, which gives two entries and 1200.50. The 50 of
        // the day before is left out.
        return {grid("dw_report").shown(1, "recharge_count"), grid("dw_report").shown(1, "czje_total")};
    }

    /// The receipt of the day's recharge on 8001, left by the print chooser's picture button.
    void look_at_the_recharge_receipt() {
        choose_from_menu_bar("会员开卡");
        expect_dialog("w_hygl_find", [&] {
            type("sle_1", "8001");
            click("查询");
            grid("dw_1").double_click(1, "hykb_kh");
        });
        press_tool("查询单据");
        // Answers the chooser that 打印充值小票 opens below. The button is a user object made of several
        // controls, so its picture is looked up inside it; a control of another type would make
        // the cast throw.
        expect_dialog("win_report_choose_ckdj", [&] {
            auto& button = control<UserObject>("uo_close");
            EXPECT_TRUE(dynamic_cast<PictureListBox&>(*button.find_control("uo_bitmap")).is_visible());
            click("command_button");
        });
        choose_command("打印充值小票");
        close_window();
    }

private:
    // Optional, because the desk can only be built in the constructor's body, after the main
    // window has been dropped.
    std::optional<host::Desk> desk_;
};

TEST_F(SecondDay, EndsWithTheDocumentsAndTheLayoutStored) {
    // The column layout is stored under this user, and the query on dwset below asks for the same
    // one.
    host::gs_userid = "001";
    remind_the_expiring_cards(file("reminders.xls"));
    EXPECT_EQ(sort_the_appointments(), (Rows{"YY2", "YY1", "390"}));
    EXPECT_EQ(todays_recharges(), (Rows{"共2条数据", "1200.50"}));
    look_at_the_recharge_receipt();
    query_the_month();
    // The three March orders; W0 of 27 February is left out.
    EXPECT_EQ(plates(), (Rows{"京A1", "京B2", "京A1"}));
    EXPECT_EQ(statistics_of_the_amounts(), (std::vector<std::string>{"80", "1200", "3", "1648"}));

    filter_by_value();
    EXPECT_EQ(plates(), (Rows{"京A1", "京A1"}));
    find_the_plate("京A1", 2);
    replace_the_plate("京A1", "京A9");
    EXPECT_EQ(statistics_of_the_amounts(), (std::vector<std::string>{"80", "368", "2", "448"}));

    save_the_column_layout();
    EXPECT_EQ(read_the_layout_again(), (Rows{"yw_code", "xh"}));
    // xh is cast to a number because as text 10 would sort before 2.
    EXPECT_EQ(
        rows("select colname from dwset where czy = '001' and cast(xh as int) <= 2 order by cast(xh as int)"),
        (Rows{"yw_code", "xh"}));

    enter_and_change_a_purchase();
    // The question is answered in advance. Deleting must take the lines along with the document,
    // which the two counts of 0 confirm further down.
    expect_question("删除单据后，单据无法恢复，真的要删除此单据吗?", Answer::yes);
    press_tool("删除单");
    press_tool("关闭");
    enter_a_business_document();

    EXPECT_EQ(count("KWT_qxqp_qipei_JH_Stock_main"), 0);
    EXPECT_EQ(count("KWT_qxqp_qipei_JH_Stock_detail"), 0);
    EXPECT_EQ(rows("select m.yw_code, m.gys, d.sp_code, d.sl from KWT_qxqp_qipei_PX_main m join "
                   "KWT_qxqp_qipei_PX_detail d on d.yw_code = m.yw_code order by d.hh"),
              (Rows{"PX0000001|上海汽配批发|A001|2", "PX0000001|上海汽配批发|A002|3"}));
    // The whole archive is compared, W0 included, so a change outside the filtered rows would show
    // too.
    EXPECT_EQ(rows("select yw_code, cp, zje from KWT_qxqp_wtd_repair_main order by yw_code"),
              (Rows{"W0|京C3|50", "W1|京A1|368", "W2|京B2|1200", "W3|京A1|80"}))
        << "nothing replaced in the archive";
    EXPECT_EQ(count("dwset"), 46);
    EXPECT_EQ(read_text_file(file("search.ini")),
              "[d_hy_hykdqtx]\nFilterString=cz^t<>^t李四^t^t0^t李四^tchar^tCZ\n");
    // The export took the grid as filtered: the headings and card 8001 make two rows.
    const ReadSheet sheet = read_with_xlrd(file("reminders.xls")).at(0);
    ASSERT_EQ(sheet.rows, 2);
    EXPECT_THAT(sheet.row(0), testing::Contains(ReadValue{"会员卡号"}));
    const Blank none;
    // 45383 is the spreadsheet day number of 1 April 2024, so the expiry is stored as a date value
    // and not as text. Blank cells must read back as blank, not as empty strings.
    EXPECT_EQ(sheet.row(1), (std::vector<ReadValue>{"8001", none, "启用", "王五", none, "京A1", none, 45383.0,
                                                    none, none, "13800000001", none, none}));
    // Thirteen headings are followed by the thirteen values of card 8001. Two bars in a row mark a
    // blank cell.
    EXPECT_EQ(word_texts(),
              "会员卡号|会员卡分类|会员卡状态|车主|车型|车牌|有效起始日期|有效结束日期|发卡日期|"
              "会员卡折扣|电话|地址|备注|8001||启用|王五||京A1||2024/04/01|||13800000001|||");
}

}  // namespace
}  // namespace shop
