#include <qtestkeyboard.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include "host_interface/windows/date_picker.h"
#include "host_interface/windows/tool_bar.h"
#include "host_interface/windows/user_object.h"
#include "platform/widgets/peer.h"
#include "tests/platform/widgets/sample_windows.h"
#include "tests/support/window_test.h"

namespace samples {
namespace {

using support::Key;

class DatePanel : public UserObject {
public:
    DatePanel()
        : UserObject({MonthCalendar::natural_size.width + 10, MonthCalendar::natural_size.height + 8}) {
        constructor.extend([this] { month.set_focus(); });
        month.dismissed.extend([this] { close(); });
        month.picked.extend([this](Date day) {
            close();
            parameter().get_if<LineEdit>()->set_text(day.str());
        });
    }

    MonthCalendar month{
        *this,
        "month",
        {.at = {5, 4, MonthCalendar::natural_size.width, MonthCalendar::natural_size.height}}};
};

/// One of each control, on a workspace that is higher than the screen.
class Form : public Window {
public:
    explicit Form(WindowKind kind) : Window({.title = "轮胎寄存", .size = {4100, 3000}, .kind = kind}) {
        tools.add_button("pics\\wtb_save.bmp", "保存", "保存", [this] { log.push_back("save"); });
        tools.add_separator();
        tools.add_button("pics\\wtb_exit.bmp", "退出", "退出", [this] { close(); });
        sle_plate.modified.extend([this] { log.push_back("modified " + sle_plate.text().str()); });
        ddlb_size.selectionchanged.extend(
            [this](int index) { log.push_back("item " + std::to_string(index)); });
        bar.set_position(40);
    }

    Log log;

    ToolBar tools{*this, "tools", {.at = {0, 0, 4100, 200}}};
    Label st_plate{*this, "st_plate", {.text = "车牌号码", .at = {60, 252, 220, 64}}};
    LineEdit sle_plate{*this, "sle_plate", {.at = {300, 240, 600, 88}, .tab_order = 10, .limit = 4}};
    LineEdit sle_fixed{*this,
                       "sle_fixed",
                       {.text = "A001", .at = {940, 240, 400, 88}, .tab_order = 0, .display_only = true}};
    EditMask em_days{*this,
                     "em_days",
                     {.text = "30",
                      .at = {1840, 240, 300, 88},
                      .mask = "##",
                      .spin = true,
                      .auto_skip = true,
                      .tab_order = 20}};
    DropDownList ddlb_size{
        *this, "ddlb_size", {.items = {"十六寸", "十七寸"}, .at = {1380, 240, 420, 88}, .tab_order = 20}};
    CheckBox cbx_wash{*this, "cbx_wash", {.text = "清洗", .at = {2200, 240, 400, 88}, .tab_order = 30}};
    Button cb_ok{*this,
                 "cb_ok",
                 {.text = "确定",
                  .at = {3340, 232, 340, 104},
                  .tab_order = 40,
                  .is_default = true,
                  .stretch = Stretch::right},
                 [this] { log.push_back("ok"); }};
    Button cb_cancel{*this,
                     "cb_cancel",
                     {.text = "取消",
                      .at = {3720, 232, 340, 104},
                      .tab_order = 0,
                      .is_cancel = true,
                      .stretch = Stretch::right},
                     [this] { log.push_back("cancel"); }};
    Button cb_far{*this, "cb_far", {.text = "远处", .at = {9000, 9000, 340, 104}, .tab_order = 35}};

    RadioButton rb_summer{
        *this, "rb_summer", {.text = "夏季", .at = {100, 440, 300, 80}, .checked = true, .tab_order = 0}};
    RadioButton rb_winter{*this, "rb_winter", {.text = "冬季", .at = {420, 440, 300, 80}, .tab_order = 0}};
    RadioButton rb_front{
        *this, "rb_front", {.text = "前轮", .at = {900, 440, 300, 80}, .checked = true, .tab_order = 0}};
    GroupBox gb_season{*this, "gb_season", {.text = "季节", .at = {60, 360, 740, 200}}};
    Label st_hint{
        *this,
        "st_hint",
        {.text = "使用提示：寄存的轮胎请在标签上写明车牌号码和货架号，取走时核对车主电话后再办理出库。",
         .at = {1300, 400, 1400, 116},
         .color = rgb(255, 0, 0),
         .bold = true}};
    ProgressBar bar{*this, "bar", {.at = {2800, 420, 800, 76}}};
    Line ln_1{*this, "ln_1", {.at = {60, 600, 4000, 0}, .stretch = Stretch::width}};

    Tab tab_1{*this, "tab_1", {.at = {60, 640, 4000, 2320}, .tab_order = 50, .stretch = Stretch::both}};
    TabPage page_1{tab_1, "page_1", "寄存记录"};
    TabPage page_2{tab_1, "page_2", "备注"};
    MultiLineEdit mle_note{page_2, "mle_note", {}};
};

class Controls : public support::WindowTest {
protected:
    Controls() {
        registry().add_class<Form>("w_form", WindowKind::sheet);
        registry().add_class<Form>("w_form_popup", WindowKind::popup);
        registry().add_class<DatePanel>("uo_date");
        open("w_form");
    }

    Form& form() { return dynamic_cast<Form&>(window()); }
    bool scrolls() {
        const auto* scroller = widget_of(window()).findChild<QScrollArea*>();
        return scroller->verticalScrollBar()->isVisible() || scroller->horizontalScrollBar()->isVisible();
    }
};

TEST_F(Controls, ModifiedComesBeforeTheDefaultButtonAndOnlyForTheOperator) {
    form().sle_plate.set_text("by script");
    press(Key::enter);
    type("sle_plate", "京A");
    press(Key::enter);
    type("sle_plate", "京B");
    click("确定");
    press(Key::escape);
    EXPECT_EQ(form().log, (Log{"ok", "modified 京A", "ok", "modified 京B", "ok", "cancel"}));
}

TEST_F(Controls, TheWindowHearsTheKeysThatItsControlsLeaveAloneBeforeEnterAndEscAct) {
    form().key.extend([this](int key, unsigned flags) {
        form().log.push_back("key " + std::to_string(key) + " " + std::to_string(flags));
        return 1L;
    });
    type("sle_plate", "京A");
    press(Key::enter);
    press(Key::escape);
    EXPECT_EQ(form().log, (Log{"modified 京A", "key 13 0", "ok", "key 27 0", "cancel"}));
}

// A key that is not taken is never dropped without a word.
TEST_F(Controls, ALimitHoldsForTheOperatorOnlyAndSaysWhyAKeyIsNotTaken) {
    type("sle_plate", "京A12345");
    EXPECT_EQ(text_of("sle_plate"), "京A12");
    EXPECT_EQ(QToolTip::text(), "最多只能输入4个字符！");
    type("em_days", "x");
    EXPECT_EQ(QToolTip::text(), "请输入数字！");
    form().sle_plate.set_text("京A12345");
    EXPECT_EQ(text_of("sle_plate"), "京A12345");
}

TEST_F(Controls, TabGoesByOrderThenPlaceAndSkipsWhatCannotBeUsed) {
    form().cbx_wash.set_enabled(false);
    select_tab("备注");
    form().sle_plate.set_focus();
    Log stops;
    for (int i = 0; i < 6; ++i) {
        press(Key::tab);
        stops.push_back(focus());
    }
    EXPECT_EQ(stops, (Log{"ddlb_size", "em_days", "cb_ok", "tab_1", "mle_note", "sle_plate"}));
    press(Key::back_tab);
    EXPECT_EQ(focus(), "mle_note");
}

TEST_F(Controls, AListStartsWithNothingChosen) {
    EXPECT_EQ(text_of("ddlb_size"), "");
    form().ddlb_size.select_item(1);
    choose("ddlb_size", "十七寸");
    EXPECT_EQ(text_of("ddlb_size"), "十七寸");
    EXPECT_EQ(form().log, Log{"item 2"});
}

TEST_F(Controls, AMaskTakesDigitsSpinsAndSkips) {
    type("em_days", "x9");
    press(Key::up);
    EXPECT_EQ(text_of("em_days"), "10");
    type("em_days", "99");
    EXPECT_EQ(focus(), "cbx_wash");
    form().em_days.set_focus();
    press(Key::up);
    EXPECT_EQ(text_of("em_days"), "99");
}

TEST_F(Controls, RadioButtonsAreGroupedByTheirBox) {
    click("冬季");
    click("冬季");
    click("清洗");
    EXPECT_FALSE(form().rb_summer.is_checked());
    EXPECT_TRUE(form().rb_winter.is_checked());
    EXPECT_TRUE(form().rb_front.is_checked());
    EXPECT_TRUE(form().cbx_wash.is_checked());
}

TEST_F(Controls, ToolBarButtonsByCaptionAndPosition) {
    EXPECT_EQ(tools(), (Log{"保存", "|", "退出"}));
    press_tool("保存");
    EXPECT_EQ(form().log, Log{"save"});
    form().tools.set_button_enabled(form().tools.position_of("保存"), false);
    EXPECT_FALSE(can_press_tool("保存"));
    press_tool("退出");
    EXPECT_FALSE(is_open("w_form"));
}

TEST_F(Controls, MultiLineTextEndsItsLinesInCrLf) {
    select_tab("page_2");
    type("mle_note", "一\n二");
    EXPECT_EQ(text_of("mle_note"), "一\r\n二");
    form().mle_note.set_text("三\r\n四");
    EXPECT_EQ(text_of("mle_note"), "三\r\n四");
}

TEST_F(Controls, AUserObjectComesAndGoesOnALiveWindow) {
    const auto drop_down = [&] {
        Ref<UserObject> panel;
        step("drop down", [&] { panel = form().open_user_object("uo_date", form().sle_fixed, 940, 330); });
        EXPECT_EQ(focus(), "month");
        return panel;
    };
    auto panel = drop_down();
    pick_date({2024, 2, 29});
    EXPECT_EQ(text_of("sle_fixed"), "2024-02-29");
    EXPECT_FALSE(panel);
    EXPECT_EQ(focus(), "sle_plate");

    panel = drop_down();
    press(Key::escape);
    EXPECT_FALSE(panel);
    panel = drop_down();
    click("确定");
    EXPECT_FALSE(panel);
    EXPECT_EQ(form().log, Log{"ok"});

    panel = drop_down();
    close_window();
    EXPECT_FALSE(panel);
}

TEST_F(Controls, ASheetFitsItsTabAndWhatLiesOutsideMakesNoScrollBars) {
    const Size room = form().workspace();
    EXPECT_GT(room.width, 4100);
    EXPECT_LT(room.height, 3000);
    const Rect tab = form().tab_1.bounds();
    EXPECT_EQ(room.width - tab.x - tab.width, 40);
    EXPECT_EQ(room.height - tab.y - tab.height, 40);
    EXPECT_EQ(form().cb_cancel.bounds().x, room.width - 380);
    EXPECT_EQ(widget_of(form().mle_note).size().height(), widget_of(form().page_2).size().height());
    EXPECT_FALSE(scrolls());
}

TEST_F(Controls, AWindowThatCannotShrinkToTheScreenScrolls) {
    open("w_form_popup");
    EXPECT_FALSE(scrolls());
    close_window();

    struct Tall : Window {
        Tall() : Window({.size = {3000, 4000}, .kind = WindowKind::popup}) {}
        GroupBox gb_1{*this, "gb_1", {.at = {0, 0, 3000, 4000}}};
    };
    registry().add_class<Tall>("w_tall");
    open("w_tall");
    EXPECT_LE(widget_of(window()).frameGeometry().bottom(), 768);
    EXPECT_TRUE(scrolls());
}

}  // namespace
}  // namespace samples

namespace samples {
namespace {

class DatesForm : public Window {
public:
    DatesForm() : Window({.title = "日期", .size = {1600, 600}, .kind = WindowKind::popup}) {
        dp_from.valuechanged.extend([this] { log.push_back(dp_from.date().str()); });
        tools.add_button("arrow-clockwise", "读取", "读取",
                         [this] { log.push_back("read " + dp_from.date().str()); });
    }

    Log log;
    ToolBar tools{*this, "tools", {.at = {0, 0, 1600, 200}}};
    DatePicker dp_from{*this, "dp_from", {.at = {40, 240, 500, 88}, .tab_order = 10}};
    LineEdit sle_after{*this, "sle_after", {.at = {40, 400, 500, 88}, .tab_order = 20}};
};

class Dates : public support::WindowTest {
protected:
    Dates() {
        registry().add_class<DatesForm>("w_dates");
        open("w_dates");
    }

    DatesForm& form() { return dynamic_cast<DatesForm&>(window()); }
};

TEST_F(Dates, ADayTypedOverThePickerIsTakenAsTheGridsTakeItAndAnythingElseLeavesTheEarlierOne) {
    const struct {
        const char* typed;
        Date taken;
    } cases[] = {
        {"20261215", {2026, 12, 15}},   {"2026-12-16", {2026, 12, 16}}, {"2026/12/17", {2026, 12, 17}},
        {"2026.12.18", {2026, 12, 18}}, {"2026-1-9", {2026, 1, 9}},     {"20261340", {2024, 3, 5}},
        {"2026121", {2024, 3, 5}},      {"20230229", {2024, 3, 5}},     {"00261215", {2024, 3, 5}},
        {"1500-06-01", {1500, 6, 1}},   {"17520913", {1752, 9, 13}},    {"10000101", {1000, 1, 1}},
        {"09991231", {2024, 3, 5}},     {"99991231", {9999, 12, 31}},
    };
    for (const auto& [typed, taken] : cases) {
        SCOPED_TRACE(typed);
        form().dp_from.set_date({2024, 3, 5});
        type("dp_from", typed);
        press(Key::tab);
        EXPECT_EQ(form().dp_from.date(), taken);
        EXPECT_EQ(form().log, (taken == Date{2024, 3, 5} ? Log{} : Log{taken.str()}));
        form().log.clear();
    }

    // Coming back by the keyboard, the operator types over the whole day.
    form().sle_after.set_focus();
    press(Key::back_tab);
    type_keys("20270102");
    press(Key::enter);
    EXPECT_EQ(form().dp_from.date(), (Date{2027, 1, 2}));
}

TEST_F(Dates, TheDayIsTheOneTypedWhereverTheCursorStoodAndHoweverItIsLeftOrRead) {
    using Steps = std::function<void(const char*)>;
    const std::pair<const char*, Steps> entries[] = {
        {"a click into the year",
         [&](const char* typed) {
             click_into("dp_from", 2);
             type_keys(typed);
         }},
        {"a double click on the day's digits",
         [&](const char* typed) {
             double_click_into("dp_from", 9);
             type_keys(typed);
         }},
        {"typing over the whole day", [&](const char* typed) { type("dp_from", typed); }},
    };
    const struct {
        const char* way;
        support::Steps leave;
        bool reads_only;
    } leavings[] = {
        {"Tab", [&] { press(Key::tab); }, false},
        {"Enter", [&] { press(Key::enter); }, false},
        {"a click elsewhere", [&] { click("sle_after"); }, false},
        {"a tool that reads the day and takes no focus", [&] { press_tool("读取"); }, true},
    };
    const Date earlier{2026, 12, 23};
    const struct {
        const char* typed;
        Date taken;
    } days[] = {
        {"20261215", {2026, 12, 15}}, {"2026-12-16", {2026, 12, 16}}, {"2026/12/16", {2026, 12, 16}},
        {"2026-02-30", earlier},      {"2026-02-31", earlier},        {"2026-1-5", {2026, 1, 5}},
        {"1500-06-01", {1500, 6, 1}}, {"17520913", {1752, 9, 13}},
    };
    for (const auto& [entry, enter] : entries) {
        for (const auto& [way, leave, reads_only] : leavings) {
            for (const auto& [typed, taken] : days) {
                SCOPED_TRACE(std::string{entry} + ", " + typed + ", " + way);
                form().dp_from.set_date(earlier);
                form().log.clear();
                enter(typed);
                leave();
                EXPECT_EQ(form().dp_from.date(), taken);
                // A day being typed shows as typed; what is taken, and the day that a read takes for a typing
                // that is no day, in the picker's own form.
                EXPECT_EQ(text_of("dp_from"), reads_only && taken != earlier ? typed : taken.str());
                click("sle_after");
                EXPECT_EQ(text_of("dp_from"), taken.str());
                Log log;
                if (reads_only) log.push_back("read " + taken.str());
                if (taken != earlier) log.push_back(taken.str());
                EXPECT_EQ(form().log, log);
            }
        }
    }
}

TEST_F(Dates, WhatIsErasedPastedOrLetGoOfIsPartOfTheTypingAndTheMenuMendsNoDay) {
    const auto paste = [&](const char* text) {
        QApplication::clipboard()->setText(text);
        step("paste", [&] { QTest::keyClick(&widget_of(form().dp_from), Qt::Key_V, Qt::ControlModifier); });
    };
    // The edit's menu pastes as this does.
    const auto paste_from_the_menu = [&](const char* text) {
        QApplication::clipboard()->setText(text);
        step("paste from the menu", [&] { widget_of(form().dp_from).findChild<QLineEdit*>()->paste(); });
    };
    const Date earlier{2026, 12, 23};
    const struct {
        const char* steps;
        support::Steps take;
        Date taken;
    } cases[] = {
        {"the day's digits erased and typed again",
         [&] {
             double_click_into("dp_from", 9);
             press(Key::backspace);
             type_keys("16");
         },
         {2026, 12, 16}},
        {"a digit too many taken back",
         [&] {
             type("dp_from", "202612155");
             press(Key::backspace);
         },
         {2026, 12, 15}},
        {"the typing let go of",
         [&] {
             type("dp_from", "20261215");
             press(Key::escape);
         },
         earlier},
        {"a day pasted",
         [&] {
             click_into("dp_from", 2);
             paste("2026/12/16");
         },
         {2026, 12, 16}},
        {"a day pasted after digits",
         [&] {
             click_into("dp_from", 2);
             type_keys("2026");
             paste("1216");
         },
         {2026, 12, 16}},
        {"no day pasted",
         [&] {
             click_into("dp_from", 2);
             paste("2026-02-30");
         },
         earlier},
        {"no day pasted from the menu",
         [&] {
             type("dp_from", "");
             paste_from_the_menu("2026-02-30");
         },
         earlier},
        // Coming by the keyboard, nothing is typed yet: what the menu pastes over the day is the toolkit's to
        // take, and a day that it would mend into another is refused.
        {"no day pasted from the menu over the whole day",
         [&] {
             click("sle_after");
             press(Key::back_tab);
             paste_from_the_menu("2026-02-30");
         },
         earlier},
        {"a day pasted from the menu over the whole day",
         [&] {
             click("sle_after");
             press(Key::back_tab);
             paste_from_the_menu("2026-02-16");
         },
         {2026, 2, 16}},
    };
    for (const auto& [steps, take, taken] : cases) {
        SCOPED_TRACE(steps);
        form().dp_from.set_date(earlier);
        take();
        EXPECT_EQ(form().dp_from.date(), taken);
        press(Key::tab);
        EXPECT_EQ(text_of("dp_from"), taken.str());
    }
}

TEST_F(Dates, ThePickerHoldsEveryDayThatCanBeTypedAndNoEarlierOne) {
    const struct {
        Date set;
        Date held;
    } cases[] = {
        {{1500, 6, 1}, {1500, 6, 1}},
        {{1752, 9, 13}, {1752, 9, 13}},
        {{9999, 12, 31}, {9999, 12, 31}},
        {{999, 12, 31}, {1000, 1, 1}},
    };
    for (const auto& [set, held] : cases) {
        SCOPED_TRACE(set.str());
        form().dp_from.set_date(set);
        EXPECT_EQ(form().dp_from.date(), held);
        EXPECT_EQ(text_of("dp_from"), held.str());
    }
    form().dp_from.set_date({1752, 9, 13});
    double_click_into("dp_from", 9);
    press(Key::down);
    EXPECT_EQ(text_of("dp_from"), "1752-09-12");
}

TEST_F(Dates, TheArrowKeysAndTheMonthStepAndPickFromTheDayTyped) {
    form().dp_from.set_date({2026, 12, 23});
    double_click_into("dp_from", 9);
    press(Key::up);
    EXPECT_EQ(form().dp_from.date(), (Date{2026, 12, 24}));
    type_keys("20261215");
    press(Key::up);
    EXPECT_EQ(text_of("dp_from"), "2026-12-16");

    type_keys("2026-02-30");
    drop_down("dp_from");
    EXPECT_EQ(form().dp_from.date(), (Date{2026, 12, 16}));
    pick_date({2026, 3, 1});
    EXPECT_EQ(text_of("dp_from"), "2026-03-01");
    EXPECT_EQ(form().log, (Log{"2026-12-24", "2026-12-15", "2026-12-16", "2026-03-01"}));
}

}  // namespace
}  // namespace samples
