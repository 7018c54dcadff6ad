#include <gmock/gmock.h>

#include "host/desk/window_commands.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/grid_menu.h"
#include "host_interface/host/windows.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/popup_menu.h"
#include "tests/support/shop_test.h"

namespace host {
namespace {

using namespace rt;
using testing::ElementsAre;

constexpr EmbeddedText definitions[] = {{"d_test_staff_list", R"(
    report(style=grid)
    table(retrieve="select code, name, code from staff order by code"
          columns=(code char(8), name char(18), staff_code char(8)))
    column(name=code heading="编号")
    column(name=name heading="姓名"))"},
                                        {"d_test_staff_edit", R"(
    report(style=grid)
    table(update=staff retrieve="select code, name, code from staff order by code"
          columns=(code char(8), name char(18), staff_code char(8)))
    column(name=name       heading="姓名" tab=10 limit=18)
    column(name=staff_code heading="工号")
    column(name=code       heading="编号"))"}};

/// Stands in for the library's grid menu: two of its items, which raise their events on the window that the
/// menu is popped up over.
class TestGridMenu : public PopupMenu {
public:
    TestGridMenu() {
        add_item("m_sort", "综合排序", [this] { trigger_on_parent("ue_sort"); });
        add_item("m_-3", "-");
        add_item("m_find", "字符查找", [this] { trigger_on_parent("ue_find"); });
    }
};

/// Registered before any library is loaded, so that it holds over the real one.
const bool has_test_grid_menu = [] {
    registry().add_class<TestGridMenu>("m_dw_popmenu_list2");
    return true;
}();

/// A grid window that offers sorting and finding on whichever of its two lists was clicked.
class w_test_tools : public w_public_window_new {
public:
    w_test_tools() : w_public_window_new({.title = "工具", .size = {3000, 1800}}) {
        dw_button.of_add("", "排序", "ue_sort", "排序");
        dw_button.of_add();
        dw_button.of_add("", "关闭", "ue_close", "关闭");
        open.extend([this] {
            EXPECT_GE(dw_1.retrieve(), 0);
            EXPECT_GE(dw_2.retrieve(), 0);
        });
        ue_find.extend([this] { worked_on.push_back("find " + menu_grid()); });
        ue_close.extend([this] { close(); });
    }

    rt::Event<> ue_sort{*this, "ue_sort", [this] { worked_on.push_back("sort " + menu_grid()); }};

    u_dw dw_1{*this, "dw_1", {.data_object = "d_test_staff_list", .at = {0, 220, 1400, 1500}}};
    u_dw dw_2{*this, "dw_2", {.data_object = "d_test_staff_list", .at = {1500, 220, 1400, 1500}}};
    std::vector<std::string> worked_on;

private:
    std::string menu_grid() const {
        const Ref<GridControl> grid = grid_of_menu(*this);
        return grid ? grid->name() : "none";
    }
};

/// A card window: its ue_find looks a card up, so it keeps the plain export.
class w_test_card : public w_public_window {
public:
    w_test_card()
        : w_public_window({.title = "会员卡", .size = {3000, 1800}, .kind = WindowKind::sheet}, {}) {
        open.extend([this] { EXPECT_GE(dw_1.retrieve(), 0); });
    }

    u_dw dw_1{*this, "dw_1", {.data_object = "d_test_staff_list", .at = {0, 220, 3000, 1500}}};
};

/// Staff whose names are edited in a list that shows its columns in another order than that of its query.
class w_test_staff_edit : public w_public_window {
public:
    w_test_staff_edit()
        : w_public_window({.title = "员工", .size = {3000, 1800}, .kind = WindowKind::sheet}, {}) {
        open.extend([this] { EXPECT_GE(dw_1.retrieve(), 0); });
    }

    u_dw dw_1{*this, "dw_1", {.data_object = "d_test_staff_edit", .at = {0, 220, 3000, 1500}}};
};

class GridMenu : public support::ShopTest {
protected:
    GridMenu() {
        registry().add_definitions(definitions);
        registry().add_class<w_test_tools>("w_test_tools");
        registry().add_class<w_test_card>("w_test_card");
        registry().add_class<w_test_staff_edit>("w_test_staff_edit");
        given("insert into staff (code, name) values ('01', '王芳'), ('02', '刘洋')");
    }

    w_test_tools& tools() { return dynamic_cast<w_test_tools&>(window()); }
};

TEST_F(GridMenu, AWindowWithTheGridToolsGetsTheMenuForTheGridThatWasClicked) {
    open("w_test_tools");
    add_host_commands(window());
    EXPECT_FALSE(grid_of_menu(window()));
    EXPECT_THAT(tools().worked_on, ElementsAre());

    expect_menu("综合排序");
    grid("dw_2").right_click(2, "name");
    expect_menu("字符查找");
    grid("dw_1").right_click(1, "code");
    expect_menu("");
    grid("dw_2").right_click(1, "code");
    press_tool("排序");  // the toolbar works on the grid that was clicked last
    EXPECT_THAT(tools().worked_on, ElementsAre("sort dw_2", "find dw_1", "sort dw_2"));

    const Window& closed = window();
    press_tool("关闭");
    EXPECT_FALSE(grid_of_menu(closed));
}

TEST_F(GridMenu, ACardWindowKeepsItsExport) {
    open("w_test_card");
    add_host_commands(window());
    expect_menu("导出...");
    expect_file_dialog(std::nullopt);
    grid("dw_1").right_click(1, "code");
    EXPECT_EQ(&*grid_of_menu(window()), &control<GridControl>("dw_1"));
}

TEST_F(GridMenu, ACardWindowSortsItsListThroughGridkitsDialog) {
    open("w_test_card");
    add_host_commands(window());
    expect_menu("排序...");
    expect_dialog("w_set_dwsort", [&] {
        grid("dw_all").double_click(1, "coltext");
        click("uob_ok");
    });
    grid("dw_1").right_click(1, "code");
    EXPECT_EQ(grid("dw_1").column("code"), (std::vector<std::string>{"02", "01"}));
}

/// Saves the layout that shows 姓名, headed 名字, before 编号, from the dialog that the last step opens.
void save_name_first(support::Operator& desk) {
    desk.expect_dialog("w_dw_set", [&] {
        desk.click("读取");
        desk.grid("dw_1").click(2, "colname");
        desk.click("↑");
        desk.grid("dw_1").fill(1, "coltext", "名字");
        desk.expect_message("保存成功！");
        desk.click("保存");
        desk.click("确定");
    });
}

bool name_comes_first(const GridControl& grid) {
    return to_long(grid.describe("name.x")) < to_long(grid.describe("code.x"));
}

TEST_F(GridMenu, TheLayoutSavedForAListIsAppliedAtOnceAndWhenItOpensAgain) {
    gs_userid = "01";
    open("w_test_card");
    add_host_commands(window());
    GridControl& list = control<GridControl>("dw_1");
    ASSERT_FALSE(name_comes_first(list));
    expect_menu("列显示方案...");
    save_name_first(*this);
    grid("dw_1").right_click(1, "code");
    EXPECT_EQ(list.describe("name_t.text"), "名字");
    EXPECT_TRUE(name_comes_first(list));
    close_window();

    open("w_test_card");
    add_host_commands(window());
    EXPECT_EQ(control<GridControl>("dw_1").describe("name_t.text"), "名字");
    EXPECT_TRUE(name_comes_first(control<GridControl>("dw_1")));
    // Another operator has a layout of his own.
    close_window();
    gs_userid = "02";
    open("w_test_card");
    add_host_commands(window());
    EXPECT_EQ(control<GridControl>("dw_1").describe("name_t.text"), "姓名");
}

TEST_F(GridMenu, TheWindowsMenuOpensTheLayoutOnTheGridThatWasWorkedInLast) {
    gs_userid = "01";
    open("w_test_tools");
    add_host_commands(window());
    grid("dw_2").click(1, "name");
    save_name_first(*this);
    choose_command("列显示方案...");
    EXPECT_TRUE(name_comes_first(tools().dw_2));
    EXPECT_FALSE(name_comes_first(tools().dw_1)) << "both show one definition, but only one was edited";

    // A column that was hidden stays hidden, and a layout that cannot be read says so.
    expect_dialog("w_dw_set", [&] {
        grid("dw_1").tick(2, "colvisible", false);
        expect_message("保存成功！");
        click("保存");
        click("确定");
    });
    choose_command("列显示方案...");
    EXPECT_EQ(tools().dw_2.describe("code.visible"), "0");
    close_window();
    fail_statement_containing("from dwset");
    open("w_test_tools");
    expect_message_containing("无法读取列显示方案：");
    step("the desk's commands", [&] { add_host_commands(window()); });
    EXPECT_EQ(tools().dw_2.describe("code.visible"), "1");
}

TEST_F(GridMenu, AStoredLayoutMovesOnlyTheColumnsThatWereMovedInIt) {
    // Layouts as the dialog stores them, some from before: in the order of the query's columns unless moved.
    gs_userid = "01";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"code", "name", "staff_code"}, "name|staff_code|code"},
        {{"code", "staff_code", "name"}, "staff_code|name|code"},
        {{"name", "staff_code", "code"}, "name|staff_code|code"},
        {{"staff_code", "code", "name"}, "staff_code|name|code"},
        // A column that the definition lost is passed over, and one that the layout lacks keeps its place.
        {{"gone", "name", "code"}, "name|staff_code|code"},
    };
    for (const auto& [stored, shown] : cases) {
        std::string rows;
        for (const std::string& column : stored) {
            rows += (rows.empty() ? "" : ", ") +
                    ("('" + std::to_string(rows.empty() ? 1 : std::ranges::count(rows, '(') + 1)) +
                    "', '01', 'd_test_staff_edit', '" + column + "', '', '', '1')";
        }
        given(
            "delete from dwset; insert into dwset (xh, czy, dwname, colname, coltext, colwidth, colvisible) "
            "values " +
            rows);
        open("w_test_staff_edit");
        add_host_commands(window());
        const GridControl& list = control<GridControl>("dw_1");
        std::vector<std::string> names{"name", "staff_code", "code"};
        std::ranges::stable_sort(
            names, {}, [&](const std::string& name) { return to_long(list.describe(name + ".x")); });
        EXPECT_EQ(names[0] + "|" + names[1] + "|" + names[2], shown) << stored.front() << "...";
        close_window();
    }
}

}  // namespace
}  // namespace host
