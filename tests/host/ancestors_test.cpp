/*
 * Plays the operator at windows built from the desk's base classes: a list made from a template, a
 * sheet with a toolbar, and the calendar that drops over a grid's cell. The fixture registers the
 * two windows and stores one member of staff, 01, which the tests' counts start from. Boxes,
 * questions and faults are expected first and the key, click or step that raises them comes after.
 * Results are then checked on the screen and in the database, which may differ while a change is
 * unsaved or its outcome unknown.
 */
#include <fstream>

#include "host/desk/desk.h"
#include "host/desk/main_menu.h"
#include "host/desk/window_commands.h"
#include "host_interface/host/calendar.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/windows.h"
#include "host_interface/objects/registry.h"
#include "tests/support/shop_test.h"

namespace host {
namespace {

using namespace rt;
using support::GridDriver;
using support::Key;
using support::Rows;

// The select computes "since" with getdate() and the column is marked update=no, so the calendar
// can change it on the screen without a save trying to write it.
constexpr EmbeddedText definitions[] = {{"d_test_staff", R"(
    report(style=grid editable=yes)
    table(update=staff retrieve="select code, name, getdate() from staff order by code")
    column(name=code type=char(8) key=yes heading="编号")
    column(name=name type=char(18) heading="姓名")
    column(name=since type=datetime heading="入职" update=no))"}};

class w_test_sheet : public w_public_window {
public:
    // The third text of each button names the event that it raises. "Ue_Insert" reaches ue_insert,
    // so the case of the letters does not matter.
    w_test_sheet()
        : w_public_window({.title = "员工", .size = {3000, 1800}, .kind = WindowKind::sheet},
                          {{"", "新增", "Ue_Insert"}, {}, {"", "退出", "ue_close"}}) {
        // Reading at opening means that the stored row is there before a test does anything; one
        // press of "新增" then makes two.
        open.extend([this] { EXPECT_GE(dw_1.retrieve(), 0); });
        ue_insert.extend([this] { dw_1.insert_row(); });
    }

    u_dw dw_1{*this, "dw_1", {.data_object = "d_test_staff", .at = {0, 220, 3000, 1500}}};
};

/// Registered before any library is loaded, so that it holds over the real export.
const bool has_export_that_counts_rows = [] {
    registry().add_function("uf_save_dw_as_excel", [](Grid& grid, const Text& file) {
        // The shift binds before the "?", so the stream itself is the condition: a file that
        // cannot be opened gives -1. On success the file holds just the number of rows, which a
        // test can read back.
        return std::ofstream{file.str()} << grid.row_count() ? 1 : -1;
    });
    return true;
}();

class Ancestors : public support::ShopTest {
protected:
    Ancestors() {
        registry().add_definitions(definitions);
        registry().add_class<w_base_template_basic>("w_test_list", "员工", "d_test_staff");
        registry().add_class<w_test_sheet>("w_test_sheet");
        given("insert into staff (code, name) values ('01', '王芳')");
    }

    // Needs w_test_sheet open with a current row, whose "since" is the value that the calendar
    // starts from. The open calendar is kept in open_calendar, which the tests ask to learn
    // whether it has closed.
    void drop_calendar() {
        step("drop the calendar", [&] {
            auto& staff = control<u_dw>("dw_1");
            const nvo_month_dw cell{.iw_parent = window(),
                                    .idw_datawindow = staff,
                                    .ls_colname = "since",
                                    .ld_datetime = staff.current()["since"].datetime()};
            open_calendar = window().open_user_object("uo_comctl_month_fordw", cell, 100, 500);
        });
    }
};

TEST_F(Ancestors, TheListTemplateKeepsEditsUntilTheyAreSavedOrGivenUp) {
    open("w_test_list");
    press_tool("保存");  // nothing to save, nothing to say
    press_tool("新增");
    // Code 01 is stored already, so this save has to fail on the key.
    type_keys("01");
    press(Key::tab);
    type_keys("刘洋");

    // Two boxes come from one press, first the database's and then the template's own.
    expect_message_containing("数据库操作未能完成");
    expect_message("数据保存失败！");
    press_tool("保存");
    // Answered with no, both ways out, the button and the closing of the window, leave the list
    // open with its edits.
    expect_question("数据已修改但尚未保存，要放弃这些修改吗？", Answer::no);
    press_tool("退出");
    expect_question("数据已修改但尚未保存，要放弃这些修改吗？", Answer::no);
    close_window();

    // Back from the name to the code. Once that is 02 the same row can be saved, and the name
    // typed before the failure is stored with it.
    press(Key::back_tab);
    type_keys("02");
    expect_message("数据保存成功！");
    press_tool("保存");
    EXPECT_EQ(rows("select code, name from staff order by code"), (Rows{"01|王芳", "02|刘洋"}));

    press_tool("删除");
    // Yes gives up the deletion: the refresh reads both rows again, and the last "退出" then has
    // nothing to ask.
    expect_question("数据已修改但尚未保存，要放弃这些修改吗？", Answer::yes);
    press_tool("刷新");
    EXPECT_EQ(control<u_dw>("dw_main").row_count(), 2);
    press_tool("退出");
    EXPECT_FALSE(is_open("w_test_list"));
}

/// The list's save loses the answer to its commit, stored or not as the parameter says.
class ListToldLater : public Ancestors, public testing::WithParamInterface<bool> {};

TEST_P(ListToldLater, KeepsWhatItSavedUntilTheOutcomeAndThenIsAsAfterItToldAtOnce) {
    const bool stored = GetParam();
    open("w_test_list");
    GridDriver staff = grid("dw_main");
    staff.fill(1, "name", "王芳芳");
    // The commit is sent but its answer does not arrive. The parameter says whether the database
    // has carried it out.
    lose_commit_answer(stored);
    expect_fault("不知道刚才的存盘是否已经完成");
    press_tool("保存");
    // The window is held as long as the outcome is open, and both adding and saving are turned
    // down with a fault.
    ASSERT_TRUE(window().is_held());
    for (const char* tool : {"新增", "保存"}) {
        expect_fault("还在向数据库服务器查问");
        press_tool(tool);
    }
    // The screen keeps the new name in both cases, while the database has it only if the commit
    // was stored.
    EXPECT_EQ(staff.column("name"), Rows{"王芳芳"});
    EXPECT_EQ(rows("select code, name from staff"), Rows{stored ? "01|王芳芳" : "01|王芳"});

    answer_lost_commit();
    // The outcome is told at the operator's next action, here the click, which also lets go of the
    // window.
    expect_fault(stored ? "上一次存盘「员工：保存」已经存上了。" : "上一次存盘「员工：保存」没有存上。");
    staff.click(1, "name");
    EXPECT_FALSE(window().is_held());
    EXPECT_EQ(staff.column("name"), Rows{"王芳芳"});
    // If the save was stored, nothing is left to write; if not, the edit still counts as a change
    // and can be saved again.
    EXPECT_EQ(staff->has_changes(), !stored);

    // Renamed again, the row is stored under its new name, found by what the database holds.
    staff.fill(1, "name", "李娜");
    expect_question("数据已修改但尚未保存，要放弃这些修改吗？", Answer::no);
    press_tool("退出");
    expect_message("数据保存成功！");
    press_tool("保存");
    EXPECT_EQ(rows("select code, name from staff"), Rows{"01|李娜"});
    press_tool("退出");
    EXPECT_FALSE(is_open("w_test_list"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ListToldLater, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Stored" : "NotStored";
                         });

TEST_F(Ancestors, ReadingAListAgainOffersWhatWasAddedToItsDropDowns) {
    open("w_basic_car_hy_xmdy_list_wh");
    // Added after the window was opened, so the drop-down can have it only if the refresh reads
    // the child list again as well.
    given("insert into hykflb (hykflb_bm, hykflb_mc, tybz) values ('01', '银卡', 0)");
    press_tool("刷新");
    EXPECT_EQ(control<u_dw>("dw_main").child("hylx")->row_count(), 1);
}

TEST_F(Ancestors, ToolbarButtonsRaiseEventsByNameAndCanBeDisabled) {
    open("w_test_sheet");
    press_tool("新增");
    EXPECT_EQ(control<u_dw>("dw_1").row_count(), 2);

    auto& toolbar = control<datawin_toolbar>("dw_button");
    toolbar.of_setenabled("新增", false);
    // A text that no button bears must pass without a fault and leave the others as they are.
    toolbar.of_setenabled("no such button", false);
    EXPECT_FALSE(can_press_tool("新增"));
    press_tool("退出");
    EXPECT_FALSE(is_open("w_test_sheet"));
}

TEST_F(Ancestors, APickedDayPassesThroughItemchangedAndKeepsTheTimeOfDay) {
    open("w_test_sheet");
    auto& staff = control<u_dw>("dw_1");
    Rows seen;
    staff.itemchanged_user.extend([&](int row, const Text& column, const Text& data) {
        // The handler runs before the new value goes into the grid: item() still gives the old
        // day, and data brings the one picked.
        seen.push_back(staff.item(row, column).date().str() + " > " + to_date(data).str());
    });

    drop_calendar();
    // Escape closes the calendar without raising the event, which is why a single change has been
    // seen after two calendars.
    press(Key::escape);
    EXPECT_FALSE(open_calendar);

    drop_calendar();
    pick_date({2024, 3, 20});
    EXPECT_FALSE(open_calendar);
    EXPECT_EQ(seen, Rows{"2024-03-15 > 2024-03-20"});
    // The day alone is replaced; 10:30 is the time that the cell had before.
    EXPECT_EQ(staff.item(1, "since").datetime(), (DateTime{{2024, 3, 20}, {10, 30}}));

    // On a protected grid the calendar still drops, but the 21st is not taken and the 20th stays.
    staff.set_edit_protect(true);
    drop_calendar();
    pick_date({2024, 3, 21});
    EXPECT_EQ(staff.item(1, "since").date(), (Date{2024, 3, 20}));

    drop_calendar();
    close_window();
    EXPECT_FALSE(open_calendar);
}

TEST_F(Ancestors, AFaultIsShownWithNoTransactionOpenAndTheWindowGoesOn) {
    open("w_test_sheet");
    expect_message_containing("decimal overflow");
    step("a script that faults half way", [&] {
        // The delete is left without a commit. That the row is counted again below shows that
        // showing the fault rolled it back.
        EXPECT_TRUE(sqlca().execute("delete from staff").ok());
        show_fault(Fault{"decimal overflow"});
    });
    EXPECT_EQ(count("staff"), 1);
    // Not the program's fault: the operator reads the words that say what to do, and nothing else.
    const UnknownOutcome unknown{"不知道刚才的存盘是否已经完成：查明之前本机不再存盘"};
    expect_message(unknown.what());
    step("a save whose outcome the server could not tell", [&] { show_fault(unknown); });
    const OutcomeLearnt learnt{"上一次存盘「充金额」已经存上了。", true};
    expect_message(learnt.what());
    step("the outcome learnt afterwards", [&] { show_fault(learnt); });
    // After three faults the window still takes a command.
    press_tool("新增");
}

/// The box of each fault, by what it tells: only a save stored in the desk's own database is information; one
/// stored only where it was sent, one not stored and one whose outcome is unknown call for the operator's
/// eye, and the program's own fault stops.
TEST_F(Ancestors, EachFaultsBoxHasTheTitleAndIconOfWhatItTells) {
    const struct {
        const char* name;
        std::function<void()> fault;
        const char* title;
        Icon icon;
    } cases[] = {
        {"stored",
         [] {
             show_fault(OutcomeLearnt{"「一罐」已经存上了。", true});
         },
         "存盘结果", Icon::information},
        {"stored where it was sent, lacking here",
         [] {
             show_fault(OutcomeLearnt{"「一罐」已经存上了，存在它发往的数据库里。", true, true});
         },
         "存盘结果", Icon::exclamation},
        {"not stored",
         [] {
             show_fault(OutcomeLearnt{"「一罐」没有存上。", false});
         },
         "存盘结果", Icon::exclamation},
        {"unknown", [] { show_fault(UnknownOutcome{"不知道刚才的存盘是否已经完成"}); }, "存盘结果不明",
         Icon::exclamation},
        {"the program's own", [] { show_fault(Fault{"decimal overflow"}); }, "系统错误", Icon::stop},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::size_t before = messages().size();
        // Answers whichever box comes, so that a wrong title or icon shows up in the comparisons
        // below, under the name of its case.
        improvise([](const MessageBox&) { return Answer::ok; });
        step(test.name, test.fault);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back().title.str(), test.title);
        EXPECT_EQ(messages().back().icon, test.icon);
    }
}

TEST_F(Ancestors, ARightClickExportsTheGridAndSaysHowThatWent) {
    open("w_test_sheet");
    add_host_commands(window());
    // The menu, the file dialog and the message are expected in the order in which one right click
    // brings them up.
    const auto export_to = [&](const std::filesystem::path& target, const char* outcome) {
        expect_menu("导出...");
        expect_file_dialog(target);
        expect_message(outcome + target.string());
        grid("dw_1").right_click(1, "code");
    };
    export_to(file("staff.xls"), "已导出到 ");
    // The export registered above writes the row count, and the sheet has one row.
    EXPECT_EQ(std::ifstream{file("staff.xls")}.get(), '1');
    // The folder does not exist, so the export's file cannot be opened, it returns -1, and the
    // operator reads the other message with the same path.
    export_to(file("no folder") / "staff.xls", "未能导出到 ");
}

TEST_F(Ancestors, TheMenuOpensASheetOnlyOnce) {
    open("w_test_list");
    open("w_test_sheet");
    // The name comes in capitals and must still find the list that is open: two windows stay two.
    step("open it again", [] { open_as_from_menu("W_TEST_LIST"); });
    EXPECT_EQ(open_windows().size(), 2);
}

TEST_F(Ancestors, TheOperatorGoesByTheStaffListOrElseByTheCode) {
    sign_in("01");
    EXPECT_EQ(gs_opername, "王芳");
    // No member of staff has the code K7, so the code itself serves as the name.
    sign_in("K7");
    EXPECT_EQ(gs_opername, "K7");
}

}  // namespace
}  // namespace host
