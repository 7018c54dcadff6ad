// The controls and events that the libraries' windows ask of the run time, worked through real widgets.

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "host_interface/windows/environment.h"
#include "host_interface/windows/keyboard.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/pictures.h"
#include "host_interface/windows/popup_menu.h"
#include "host_interface/windows/user_object.h"
#include "platform/objects/message_presenter.h"
#include "platform/widgets/application.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/prompts.h"
#include "tests/platform/widgets/sample_windows.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/window_test.h"

namespace samples {
namespace {

using support::Key;

/// A panel of two buttons that is placed on the window like any control.
class ButtonPair : public UserObject {
public:
    ButtonPair(Container& parent, std::string_view name, const Options& options)
        : UserObject(parent, name, options) {}

    // The two tab orders count inside the panel only. In the window, both buttons take the turn of
    // the panel itself, so a ButtonPair placed at 50 is reached after a control at 45.
    Button cb_left{*this, "cb_left", {.text = "左", .at = {0, 0, 300, 100}, .tab_order = 10}};
    Button cb_right{*this, "cb_right", {.text = "右", .at = {320, 0, 300, 100}, .tab_order = 20}};
};

/// A button that moves the focus with the arrows and clicks with Enter by its own scripts, as a picture
/// button does.
void steer_by_script(Button& button, Log& log) {
    // The arrows do not move the focus themselves. They send a Tab press and its release as if
    // typed, so the next control is chosen by the window's tab order and not by its place on the
    // screen.
    button.keydown.extend([&button](int key, unsigned) {
        if (key == key::down || key == key::right) {
            keybd_event(key::tab, 0, 0, 0);
            keybd_event(key::tab, 0, key::key_up_flag, 0);
        }
        if (key == key::up || key == key::left) {
            // Shift goes down before Tab and comes up after it, which makes the Tab a backward
            // one. Without the last call, Shift would count as held for whatever is typed next.
            keybd_event(key::shift, 0, 0, 0);
            keybd_event(key::tab, 0, 0, 0);
            keybd_event(key::tab, 0, key::key_up_flag, 0);
            keybd_event(key::shift, 0, key::key_up_flag, 0);
        }
        // This raises the clicked event directly, so it runs the same scripts as a mouse click.
        // The button's built-in handling of Enter must not add a second click.
        if (key == key::enter) button.clicked();
    });
    button.clicked.extend([&log, &button] { log.push_back(button.name() + " clicked"); });
}

// The window that each test works on. Its scripts mostly write a line to `log`, so a test can
// check what happened and in which order by comparing the whole log.
class Board : public Window {
public:
    // The controls are default-initialised members, so they all exist before this body runs and
    // the scripts may refer to any of them.
    Board() : Window({.title = "控件", .size = {3400, 2300}, .kind = WindowKind::sheet}) {
        steer_by_script(cb_steered, log);
        cb_plain.clicked.extend([this] { log.push_back("cb_plain clicked"); });
        cb_other.clicked.extend([this] { log.push_back("cb_other clicked"); });
        cb_steered.lbuttondown.extend([this](unsigned, int x, int y) { log.push_back(where("down", x, y)); });
        cb_steered.lbuttonup.extend([this](unsigned, int x, int y) { log.push_back(where("up", x, y)); });
        cb_steered.mousemove.extend([this](unsigned, int x, int y) { log.push_back(where("move", x, y)); });
        cb_other.rbuttondown.extend([this] { log.push_back("right"); });
        sle_find.getfocus.extend([this] { log.push_back("getfocus"); });
        // The text is read at the moment the focus leaves, which shows that the typed text is
        // already in place when this script runs.
        sle_find.losefocus.extend([this] { log.push_back("losefocus " + sle_find.text().str()); });
        sle_find.keyup.extend([this](int key, unsigned) { log.push_back("keyup " + std::to_string(key)); });
        // The check box has no text of its own. The label beside it acts as its caption and turns
        // the mark over at each click.
        st_option.clicked.extend([this] { cbx_option.set_checked(!cbx_option.is_checked()); });
        st_bar.paint.extend([this] { ++paints; });
        tab_1.selectionchanged.extend([this](int old_index, int new_index) {
            log.push_back("tab " + std::to_string(old_index) + " " + std::to_string(new_index));
        });
        ddlb_card.rbuttondown.extend([this] { ddlb_card.set_text("C003&王五"); });
        ue_find.extend([this] { log.push_back("ue_find"); });
        cb_face.clicked.extend([this] { log.push_back("cb_face clicked"); });
        // The picture is added first, because the item refers to it by the number that add_picture
        // returns.
        pb_face.add_item("", pb_face.add_picture("Print!"));
    }

    static std::string where(const char* what, int x, int y) {
        return std::string{what} + " " + std::to_string(x) + "," + std::to_string(y);
    }

    // Declared before the controls, so it is destroyed after them. The scripts hold references to
    // it.
    Log log;
    int paints = 0;

    // The name matters here: the menu finds the event by the string "ue_find" when its item is
    // chosen. There is deliberately no event "ue_sort" on this window, and a test relies on that.
    Event<> ue_find{*this, "ue_find"};

    // As the window's default button it may answer Enter pressed elsewhere. Tests that give Enter
    // to another button switch this off first.
    Button cb_steered{*this,
                      "cb_steered",
                      {.text = "确认消费", .at = {60, 60, 440, 104}, .tab_order = 10, .is_default = true}};
    Button cb_plain{*this, "cb_plain", {.text = "无卡洗车", .at = {540, 60, 440, 104}, .tab_order = 20}};
    Button cb_other{*this, "cb_other", {.text = "删除消费", .at = {1020, 60, 440, 104}, .tab_order = 30}};
    LineEdit sle_find{*this, "sle_find", {.at = {60, 220, 700, 88}, .tab_order = 40}};
    // Order 0 keeps the box out of the Tab round: going back from cb_steered at 10 leads to
    // cb_face at 80, not here.
    CheckBox cbx_option{*this, "cbx_option", {.at = {800, 230, 80, 80}, .tab_order = 0}};
    // Without `clickable`, a label lets the mouse through to what lies beneath it, as st_info
    // does.
    Label st_option{*this, "st_option", {.text = "去除重复值", .at = {890, 236, 400, 64}, .clickable = true}};
    DropDownList ddlb_card{
        *this,
        "ddlb_card",
        {.items = {"C001&张三", "C002&李四", "C003&王五"}, .at = {1400, 220, 700, 88}, .tab_order = 45}};
    ButtonPair uo_pair{*this, "uo_pair", {.at = {2200, 210, 640, 110}, .tab_order = 50}};

    // The five labels from here on form a progress display by their places alone; they are
    // siblings, not nested. The panel spans 60 to 1514 across and 360 to 588 down, and the others
    // lie within it, so moving one means moving all.
    Label st_panel{*this,
                   "st_panel",
                   {.at = {60, 360, 1454, 228}, .background = button_face_color, .border = Edge::raised}};
    Label st_info{*this,
                  "st_info",
                  {.text = "正在创建WORD文档....",
                   .at = {225, 376, 1088, 76},
                   .alignment = Alignment::right,
                   .background = button_face_color,
                   .border = Edge::lowered,
                   .face = "Arial"}};
    Label st_well{*this,
                  "st_well",
                  {.at = {74, 484, 1417, 84}, .background = button_face_color, .border = Edge::lowered}};
    // Its width stands for the progress and is changed by set_bounds. It starts at 83, just inside
    // the left edge of st_well at 74.
    Label st_bar{*this, "st_bar", {.at = {83, 492, 700, 68}, .background = rgb(0, 0, 255)}};
    // It covers 673 to 851 across, while the bar ends at 83 + 700 = 783, so it lies partly over
    // the bar. The transparent background keeps the bar visible behind the figures.
    Label st_percent{*this,
                     "st_percent",
                     {.text = "50%",
                      .at = {673, 496, 178, 60},
                      .alignment = Alignment::right,
                      .color = 134217857,
                      .background = transparent_color,
                      .face = "Arial",
                      .bold = true}};

    Picture p_1{*this,
                "p_1",
                {.file = "reskwtpic\\win\\backup.jpg", .at = {1600, 360, 500, 500}, .border = Edge::lowered}};
    PictureListBox uo_bitmap{
        *this, "uo_bitmap", {.at = {2200, 360, 640, 500}, .tab_order = 70, .mask_color = rgb(192, 192, 192)}};
    // The spaces at the start of the caption move its words to the right, clear of the picture
    // that pb_face lays over the button's left end.
    Button cb_face{*this, "cb_face", {.text = "      打印", .at = {2200, 900, 440, 104}, .tab_order = 80}};
    // It lies wholly within cb_face: 2230 to 2312 inside 2200 to 2640 across, and 920 to 984
    // inside 900 to 1004 down. Being disabled is what lets a click on the picture reach the
    // button.
    PictureListBox pb_face{
        *this,
        "pb_face",
        {.at = {2230, 920, 82, 64}, .border = false, .background = button_face_color, .enabled = false}};
    // A measuring tool, not something to look at: a test sets its width and text and asks for the
    // number of lines. It overlaps the tab, so it must stay hidden.
    MultiLineEdit mle_count{*this, "mle_count", {.at = {60, 700, 1000, 2000}, .visible = false}};

    // Declared before its pages, which are constructed with it as their parent.
    Tab tab_1{*this, "tab_1", {.at = {60, 1060, 3280, 1180}, .tab_order = 60}};
    TabPage tabpage_1{tab_1, "tabpage_1", "卡到期提醒"};
    // The page's index comes from its place, not from the number in its name: this one is the
    // second, so it is index 2.
    TabPage tabpage_5{tab_1, "tabpage_5", "会员积分提醒"};
};

// A menu whose items carry no code for the window. They raise events by name on whichever window
// the menu was popped up over, so the same class serves any window that has such events.
class m_grid_tools : public PopupMenu {
public:
    m_grid_tools() {
        add_item("m_sort", "综合排序", [this] { trigger_on_parent("ue_sort"); });
        add_item("m_-3", "-");
        add_item("m_find", "字符查找", [this] { trigger_on_parent("ue_find"); });
    }
};

class RuntimeControls : public support::WindowTest {
protected:
    // The classes are registered before the window is opened, since open() knows it only by name.
    // The framework constructs the fixture anew for each test, so each begins with a new board and
    // an empty log.
    RuntimeControls() {
        registry().add_class<Board>("w_board");
        registry().add_class<m_grid_tools>("m_grid_tools");
        open("w_board");
    }

    // window() gives the window now being worked with, so this holds only while that is the board.
    // With another window open the cast throws std::bad_cast; such a test takes its reference to
    // the board beforehand.
    Board& board() { return dynamic_cast<Board&>(window()); }

    // Sends the key straight to the control's widget, whatever has the focus. The release goes to
    // that same widget even if the press has moved the focus on.
    void key_on(Control& control, Qt::Key key) {
        step("key on " + control.name(), [&] {
            QWidget& widget = widget_of(control);
            QTest::keyPress(&widget, key);
            QTest::keyRelease(&widget, key);
        });
    }
};

// The numbers 1, 2 and 3 pin the values of the enumeration itself, so reordering its members makes
// this test fail.
TEST_F(RuntimeControls, AQuestionOffersYesNoAndCancelWithCancelPreferred) {
    Log answers;
    for (const Answer answer : {Answer::yes, Answer::no, Answer::cancel}) {
        expect_question("保存所做的改变吗?", answer);
        step("ask", [&] {
            const Answer given = show(
                {"正在关闭...", "保存所做的改变吗?", Icon::question, Buttons::yes_no_cancel, Answer::cancel});
            answers.push_back(std::to_string(static_cast<int>(given)));
        });
    }
    EXPECT_EQ(answers, (Log{"1", "2", "3"}));
    EXPECT_EQ(messages().back().buttons, Buttons::yes_no_cancel);
    EXPECT_EQ(messages().back().preferred, Answer::cancel);
}

/// Runs `look` on the toolkit's own dialog of type T once it waits, and then closes it with `finish`.
template <class T>
void when_shown(std::function<void(T&)> look) {
    // Must be called before the dialog is opened. The timer fires once the dialog's own event loop
    // runs, by which time this function has returned, hence the copy of `look`. As the call that
    // opened the dialog waits until it closes, `look` has to end the dialog itself.
    QTimer::singleShot(0, [look] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        look(*dialog);
    });
}

TEST_F(RuntimeControls, TheToolkitsBoxPrefersCancelAndEscAnswersIt) {
    // The presenter is shared by all tests. The one that answers by script is kept aside, so that
    // show() opens a real box, and is put back before the results are checked.
    const MessagePresenter test_presenter = set_message_presenter({});
    present_messages();
    QStringList captions;
    QString preferred;
    when_shown<QDialog>([&](QDialog& box) {
        for (const QPushButton* button : box.findChildren<QPushButton*>()) {
            captions << button->text();
            if (button->isDefault()) preferred = button->text();
        }
        // Escape both closes the box, which lets show() return, and supplies the answer under
        // test.
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    const Answer answer =
        show({"正在关闭...", "保存所做的改变吗?", Icon::question, Buttons::yes_no_cancel, Answer::cancel});
    set_message_presenter(test_presenter);
    EXPECT_EQ(answer, Answer::cancel);
    EXPECT_EQ(captions.size(), 3);
    EXPECT_EQ(preferred, "取消");
}

TEST_F(RuntimeControls, TheSaveDialogCanBeToldNotToAskBeforeReplacing) {
    // With the hook emptied, show() opens the toolkit's dialog instead of taking a scripted
    // answer. The hook is shared state and is put back at the end.
    const auto test_prompts = std::exchange(prompts().choose_file, nullptr);
    for (const bool confirm : {true, false}) {
        // Starts as the opposite of what is expected, so the check fails if the dialog never
        // appeared and the value was never read.
        bool asks = !confirm;
        when_shown<QFileDialog>([&](QFileDialog& dialog) {
            asks = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            dialog.reject();
        });
        const auto chosen = show(SaveFileDialog{.title = "请输入要保存的文件名称",
                                                .suggestion = "book.xls",
                                                .kind = "Excel file",
                                                .extension = "xls",
                                                .confirm_replace = confirm});
        EXPECT_FALSE(chosen);
        EXPECT_EQ(asks, confirm);
    }
    prompts().choose_file = test_prompts;
}

TEST_F(RuntimeControls, ATypedNameTakesTheSaveDialogsEndingBeforeReplacingIsAsked) {
    const auto test_prompts = std::exchange(prompts().choose_file, nullptr);
    const support::TemporaryFolder folder;
    // Types the name into the toolkit's dialog and presses Enter; `question` takes what it asks, answered 否.
    const auto save_as_typed = [&](const QString& typed, QString* question = nullptr) {
        when_shown<QFileDialog>([typed, question](QFileDialog& dialog) {
            // The object name is the one that Qt gives the name box in its own file dialog; a
            // dialog of the operating system has no such child.
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // Typed as an operator types it: the box has the focus, which keeps the dialog's hands off it.
            dialog.activateWindow();
            // Lets the activation arrive first, because a widget gains the focus only in an active
            // window.
            QApplication::processEvents();
            name->setFocus();
            name->selectAll();
            name->insert(typed);
            EXPECT_TRUE(name->hasFocus());
            if (question) {
                // Arranged before Enter is pressed: the question opens inside that key click,
                // which does not return until the box is answered.
                when_shown<QMessageBox>([question](QMessageBox& box) {
                    *question = box.text();
                    box.button(QMessageBox::No)->click();
                });
            }
            QTest::keyClick(name, Qt::Key_Return);
            // After 否 the file dialog stays open and has to be dismissed here, which makes show()
            // return nothing. When the name was accepted, it is already closed.
            if (dialog.isVisible()) dialog.reject();
        });
        return show(SaveFileDialog{
            .title = "导出", .suggestion = folder / "book.xls", .kind = "电子表格", .extension = "xls"});
    };
    // The ending is added unless the name already has it, whatever its case. Another ending is
    // kept as part of the name, and so is a dot in the middle of it, as in "3.15进货". No file is
    // created by choosing a name, so none of these raises the question.
    for (const auto& [typed, saved] : {std::pair{"lines.docx", "lines.docx.xls"},
                                       {"lines", "lines.xls"},
                                       {"LINES.XLS", "LINES.XLS"},
                                       {"3.15进货", "3.15进货.xls"}}) {
        EXPECT_EQ(save_as_typed(typed), folder / saved) << typed;
    }
    // The question names the file that would be replaced, not the one typed.
    std::ofstream{folder / "lines.docx.xls"} << "earlier";
    QString question;
    EXPECT_EQ(save_as_typed("lines.docx", &question), std::nullopt);
    EXPECT_TRUE(question.contains("lines.docx.xls")) << question.toStdString();
    prompts().choose_file = test_prompts;
}

TEST_F(RuntimeControls, AMenuClassRaisesItsEventsOnTheWindowItWasShownOver) {
    const auto menu = create<PopupMenu>("m_grid_tools");
    // A menu belongs to no window until it is popped up over one.
    EXPECT_EQ(menu->parent_window(), nullptr);
    expect_menu("字符查找");
    step("pop up", [&] { menu->pop_up(board()); });
    EXPECT_EQ(menu->parent_window(), &board());
    // The window lacks ue_sort: the item does nothing, and says nothing.
    expect_menu("综合排序");
    step("pop up again", [&] { menu->pop_up(board()); });
    EXPECT_EQ(board().log, Log{"ue_find"});
    // These positions count from 0, so 1 is the separator between the two commands.
    EXPECT_EQ(menu->items()[1].text, "-");
}

TEST_F(RuntimeControls, ArrowsAndEnterOnAScriptedButtonActOnceEach) {
    board().cb_steered.set_focus();
    key_on(board().cb_steered, Qt::Key_Down);
    EXPECT_EQ(focus(), "cb_plain");
    board().cb_steered.set_focus();
    key_on(board().cb_steered, Qt::Key_Right);
    EXPECT_EQ(focus(), "cb_plain");
    board().cb_steered.set_focus();
    // cb_steered has the lowest order in the round, so going back from it wraps to the highest,
    // cb_face at 80.
    key_on(board().cb_steered, Qt::Key_Up);
    EXPECT_EQ(focus(), "cb_face");
    board().cb_steered.set_focus();
    key_on(board().cb_steered, Qt::Key_Return);
    // One line only: the script, the button's own handling of Enter and its role as the default
    // button must not each add a click.
    EXPECT_EQ(board().log, Log{"cb_steered clicked"});
}

// The button with the focus takes Enter, although cb_steered is the window's default. The two
// lines in the log come from Enter and from the space bar.
TEST_F(RuntimeControls, AButtonWithoutKeyScriptsIsPressedByEnterAndKeepsTheFocusOnArrows) {
    board().cb_other.set_focus();
    key_on(board().cb_other, Qt::Key_Down);
    EXPECT_EQ(focus(), "cb_other");
    key_on(board().cb_other, Qt::Key_Return);
    press(Key::space);
    EXPECT_EQ(board().log, (Log{"cb_other clicked", "cb_other clicked"}));
}

TEST_F(RuntimeControls, DefaultAndCancelCanChangeAfterCreation) {
    // The focus is put on an edit, so that Enter and Escape are left to the default and the cancel
    // button.
    board().sle_find.set_focus();
    board().cb_steered.set_default(false);
    board().cb_plain.set_default(true);
    board().cb_other.set_cancel(true);
    press(Key::enter);
    press(Key::escape);
    Log clicks;
    // The edit logs its focus and key events too, so only the clicks are compared.
    std::ranges::copy_if(board().log, std::back_inserter(clicks),
                         [](const auto& line) { return line.ends_with("clicked"); });
    EXPECT_EQ(clicks, (Log{"cb_plain clicked", "cb_other clicked"}));
    EXPECT_TRUE(board().cb_plain.is_default());
    // A negative size is in points and a positive one in pixels: 12 points are 12 × 96 / 72 = 16
    // pixels, so the two buttons end up alike. The comparison between the calls needs cb_other
    // still at its first size.
    board().cb_plain.set_text_size(-12);
    EXPECT_GT(widget_of(board().cb_plain).font().pixelSize(), widget_of(board().cb_other).font().pixelSize());
    board().cb_other.set_text_size(16);  // pixels of a 96-dpi screen: 12 points
    EXPECT_EQ(widget_of(board().cb_other).font().pixelSize(), widget_of(board().cb_plain).font().pixelSize());
}

TEST_F(RuntimeControls, MouseEventsOfAButtonTellThePlaceInLayoutUnits) {
    QWidget& button = widget_of(board().cb_steered);
    // Positions here are pixels, and the scale differs by direction: 22 pixels across and 25 down
    // both come to 100 units.
    step("press, move and release", [&] {
        QTest::mousePress(&button, Qt::LeftButton, {}, {22, 25});
        QTest::mouseMove(&button, {44, 50});
        QTest::mouseRelease(&button, Qt::LeftButton, {}, {44, 50});
        QTest::mousePress(&widget_of(board().cb_other), Qt::RightButton);
        QTest::mouseRelease(&widget_of(board().cb_other), Qt::RightButton);
    });
    EXPECT_EQ(board().log, (Log{"down 100,100", "move 200,200", "up 200,200", "right"}));
}

TEST_F(RuntimeControls, ALineEditTellsOfFocusAndKeysAndSelectsAsMidCounts) {
    type("sle_find", "京A12");
    click("删除消费");
    const Log seen{board().log.begin(), board().log.end()};
    EXPECT_EQ(seen.front(), "getfocus");
    // 50 is the key code of the digit 2, the last character typed; its release is told once.
    EXPECT_EQ(std::ranges::count(seen, "keyup 50"), 1);
    EXPECT_EQ(seen.back(), "cb_other clicked");
    // The focus leaves the edit when the mouse goes down on the button, and the click follows on
    // release, so this line comes just before the last.
    EXPECT_EQ(seen[seen.size() - 2], "losefocus 京A12");

    // Start and length count a Chinese character as two. A length of 2 therefore takes 京 alone,
    // and A is at position 3. A length that runs past the end, such as 255, stops at the end of
    // the text.
    board().sle_find.select_text(1, 2);
    EXPECT_EQ(board().sle_find.selected_text(), "京");
    board().sle_find.select_text(3, 255);
    EXPECT_EQ(board().sle_find.selected_text(), "A12");
}

TEST_F(RuntimeControls, AClickableLabelTakesTheClickAndAPlainOneLetsItThrough) {
    click("st_option");
    EXPECT_TRUE(board().cbx_option.is_checked());
    click("st_option");
    EXPECT_FALSE(board().cbx_option.is_checked());
    EXPECT_TRUE(widget_of(board().st_info).testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(RuntimeControls, ATabTellsItsPageByPlaceAndEachChange) {
    EXPECT_EQ(board().tab_1.selected_tab(), 1);
    select_tab("会员积分提醒");
    EXPECT_EQ(board().tab_1.selected_tab(), 2);
    step("select by script", [&] { board().tab_1.select_tab(1); });
    // Choosing a page by script raises the event just as a click on it does.
    EXPECT_EQ(board().log, (Log{"tab 1 2", "tab 2 1"}));
}

TEST_F(RuntimeControls, ADropDownListTakesItsTextFromAScript) {
    auto& list = board().ddlb_card;
    list.set_text("C002&李四");
    // The widget counts its items from 0, while the control's own item numbers start at 1.
    EXPECT_EQ(widget_of<QComboBox>(list).currentIndex(), 1);
    list.set_text("C009&新卡");
    EXPECT_EQ(list.text(), "C009&新卡");
    // Text that matches no item is kept and shown, with no item selected.
    EXPECT_EQ(widget_of<QComboBox>(list).currentIndex(), -1);
    step("right click", [&] {
        QTest::mousePress(&widget_of(list), Qt::RightButton);
        QTest::mouseRelease(&widget_of(list), Qt::RightButton);
    });
    EXPECT_EQ(list.text(), "C003&王五");
    EXPECT_EQ(widget_of<QComboBox>(list).currentIndex(), 2);
    list.insert_item("C000&赵六", 1);
    EXPECT_EQ(list.total_items(), 4);
    EXPECT_EQ(list.item_text(1), "C000&赵六");
    // The insertion moves the selected item from third to fourth place; the list's text must stay
    // with the item, not with the position.
    EXPECT_EQ(list.text(), "C003&王五");
    EXPECT_EQ(list.item_text(9), "");
}

TEST_F(RuntimeControls, AClickOnADisabledPictureListReachesTheButtonBeneath) {
    step("click on the picture", [&] {
        QWidget& picture = widget_of(board().pb_face);
        // geometry() is in the parent's coordinates, so the parent is asked. childAt() passes over
        // widgets that are transparent to the mouse, which is how it finds the button under the
        // picture.
        QWidget* beneath = picture.parentWidget()->childAt(picture.geometry().center());
        ASSERT_EQ(beneath, &widget_of(board().cb_face));
    });
    click("cb_face");
    EXPECT_EQ(board().log, Log{"cb_face clicked"});
}

TEST_F(RuntimeControls, APictureListHoldsPicturesAndItems) {
    support::TemporaryFolder folder;
    QImage image{16, 16, QImage::Format_RGB32};
    image.fill(QColor{192, 192, 192});
    const auto file = folder.path() / "face.bmp";
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));

    auto& list = board().uo_bitmap;
    list.reset();
    list.set_redraw(false);
    const int picture = list.add_picture(file.string());
    // Pictures and items are numbered separately, each from 1. A picture that cannot be loaded
    // gives -1.
    EXPECT_EQ(picture, 1);
    EXPECT_EQ(list.add_picture("Custom039!"), 2);
    EXPECT_EQ(list.add_picture("missing.gif"), -1);
    EXPECT_EQ(list.add_item("", picture), 1);
    EXPECT_EQ(list.add_item("第二", 2), 2);
    list.select_item(1);
    EXPECT_EQ(list.selected_index(), 1);
    // Selecting 0 clears the selection.
    list.select_item(0);
    EXPECT_EQ(list.selected_index(), 0);
    list.set_redraw(true);
    list.reset();
    EXPECT_EQ(list.total_items(), 0);
    // After a reset the item numbers start at 1 again.
    EXPECT_EQ(list.add_item("又一", 2), 1);
}

TEST_F(RuntimeControls, AHiddenEditCountsTheLinesThatATextWrapsInto) {
    auto& edit = board().mle_count;
    // The width is set before the text is counted, as the wrapping depends on it. The size and
    // face are whatever the last calls left, so the order of the checks below matters.
    const auto lines = [&](int width, const Text& text) {
        edit.set_bounds({60, 700, width, 2000});
        edit.set_text(text);
        return edit.line_count();
    };
    EXPECT_EQ(lines(1000, ""), 1);
    EXPECT_EQ(lines(1000, "机油"), 1);
    EXPECT_EQ(lines(1000, "一\r\n二"), 2);
    // Five characters of 9 points fit inside the padding and the border, as in a grid's cell.
    EXPECT_EQ(lines(328, "一二三四五六七八九十"), 2);
    // At 12 pixels a character, five take 60 and a sixth does not fit, so ten characters fill two
    // lines and the eleventh begins a third.
    EXPECT_EQ(lines(328, "一二三四五六七八九十百"), 3);
    const Text long_text = "更换机油滤清器、空气滤清器和火花塞，检查刹车片与轮胎的磨损情况";
    const int narrow = lines(600, long_text);
    const int wide = lines(2400, long_text);
    EXPECT_GT(narrow, wide);
    EXPECT_GE(wide, 1);
    // The face takes its own room: at 9 points "Oil change" is 63 pixels wide in 宋体 and 57 in Arial.
    edit.set_face_name("宋体");
    // The room is thus at least 60 but less than 63 pixels: the text breaks at its space in the
    // first face and fits on one line in the second.
    EXPECT_EQ(lines(328, "Oil change"), 2);
    edit.set_face_name("Arial");
    EXPECT_EQ(lines(328, "Oil change"), 1);
    edit.set_text_size(-18);
    edit.set_weight(700);
    edit.set_italic(true);
    EXPECT_GT(lines(600, long_text), narrow);
    // A style does not bring back a border that was switched off.
    const auto framed = [&] { return widget_of<QFrame>(edit).frameShape() != QFrame::NoFrame; };
    edit.set_border(false);
    // A frame takes width from the text, so a borderless edit can need fewer lines than a framed
    // one but not more.
    const int borderless = lines(600, long_text);
    edit.set_border_style(Edge::raised);
    EXPECT_FALSE(framed());
    EXPECT_EQ(lines(600, long_text), borderless);
    edit.set_border(true);
    EXPECT_TRUE(framed());
    EXPECT_GE(lines(600, long_text), borderless);
}

TEST_F(RuntimeControls, APaintHookFollowsChangesAndNotShowing) {
    // An empty step lets outstanding painting finish, so that `first` is a steady base for the
    // exact counts below.
    step("settle", [] {});
    const int first = board().paints;
    EXPECT_GE(first, 1);
    step("grow the bar", [&] { board().st_bar.set_bounds({83, 492, 900, 68}); });
    EXPECT_EQ(board().paints, first + 1);
    step("hide and show", [&] {
        board().st_bar.set_visible(false);
        // Lets the hiding take effect before the bar is shown again; otherwise the two calls could
        // cancel out and prove nothing.
        rt::settle();
        board().st_bar.set_visible(true);
    });
    EXPECT_EQ(board().paints, first + 1);
}

TEST_F(RuntimeControls, ControlsComeAndGoOnALiveWindow) {
    Ref<MultiLineEdit> edit = board().open_control<MultiLineEdit>("mle_dwlinecount", {.visible = false});
    ASSERT_TRUE(edit);
    edit->set_bounds({0, 0, 800, 2000});
    edit->set_text("一行");
    EXPECT_EQ(edit->line_count(), 1);
    EXPECT_EQ(board().find_control("mle_dwlinecount"), edit.get());
    board().close_control(*edit);
    // The Ref does not keep the control alive. It turns empty when the control is closed, so it
    // must be tested before use after that point.
    EXPECT_FALSE(edit);
    EXPECT_EQ(board().find_control("mle_dwlinecount"), nullptr);
}

TEST_F(RuntimeControls, APlacedUserObjectsButtonsTakeClicksAndTheirTabTurn) {
    board().cb_steered.set_default(false);
    board().uo_pair.cb_left.clicked.extend([this] { board().log.push_back("left"); });
    // cb_right has no script, so this click leaves no line in the log.
    click("右");
    click("左");
    EXPECT_EQ(board().log, Log{"left"});
    board().ddlb_card.set_focus();
    press(Key::tab);
    EXPECT_EQ(focus(), "cb_left");
}

TEST_F(RuntimeControls, TheBusyPointerComesBackAndTheEnvironmentAnswers) {
    {
        // The busy pointer lasts as long as this object, so leaving the block is what restores the
        // ordinary one.
        const BusyPointer busy;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const auto environment = rt::environment();
    ASSERT_TRUE(environment);
    EXPECT_EQ(environment->major_revision, 9);
    EXPECT_GT(environment->screen_width, 0);
    board().set_toolbar(1, false);
}

TEST_F(RuntimeControls, ASheetBelongsToTheFrameAndAPopupToTheWindowThatOpenedIt) {
    // Taken while the board is the current window; once the popup is open, window() gives the
    // popup instead.
    Window& sheet = board();
    ASSERT_NE(main_frame(), nullptr);
    EXPECT_EQ(main_frame()->kind(), WindowKind::frame);
    EXPECT_EQ(sheet.parent_window(), main_frame());
    ASSERT_EQ(sheets().size(), 1u);
    EXPECT_EQ(sheets().front().get(), &sheet);

    struct Child : Window {
        Child() : Window({.title = "明细", .size = {1000, 400}, .kind = WindowKind::popup}) {}
    };
    registry().add_class<Child>("w_child");
    open("w_child");
    EXPECT_EQ(window().parent_window(), &sheet);
    // A popup is not counted among the sheets, even when a sheet opened it.
    EXPECT_EQ(sheets().size(), 1u);
    close_window();
}

TEST_F(RuntimeControls, APictureOfTheBoardForTheEye) {
    // Without this variable the test passes and checks nothing. With it, a picture of the board is
    // saved in the named folder.
    if (const char* folder = std::getenv("SHOP_TEST_PICTURES")) {
        board().uo_bitmap.add_item("宋体", board().uo_bitmap.add_picture("Custom039!"));
        board().mle_count.set_visible(false);
        save_png(std::filesystem::path{folder} / "runtime_controls.png");
    }
}

}  // namespace
}  // namespace samples
