// The operator's hands and eyes: mouse, keyboard and what the widgets show.

#include <gtest/gtest.h>
#include <qtestkeyboard.h>
#include <qtestmouse.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>

#include "host_interface/windows/date_picker.h"
#include "host_interface/windows/tool_bar.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/window_peer.h"
#include "tests/support/operator.h"

namespace support {
namespace {

using rt::widget_of;

/// The controls of a kind in a container, and in those on it.
template <class T>
std::vector<T*> all_of_kind(const rt::Container& container) {
    // Goes depth first: a container that is itself of the wanted kind comes before what lies on
    // it, and pages within pages are reached by recursion.
    std::vector<T*> all;
    for (rt::Control* control : container.controls()) {
        if (auto* wanted = dynamic_cast<T*>(control)) all.push_back(wanted);
        if (const auto* inner = dynamic_cast<rt::Container*>(control)) {
            for (T* wanted : all_of_kind<T>(*inner)) all.push_back(wanted);
        }
    }
    return all;
}

/// The first that is in sight.
template <class T>
T& shown(const rt::Window& window, const std::string& kind) {
    for (T* control : all_of_kind<T>(window)) {
        if (widget_of(*control).isVisible()) return *control;
    }
    throw std::logic_error(window.class_name() + " shows no " + kind);
}

// Positions count from 1 and Qt's actions from 0, hence the subtraction. A position of 0 becomes
// index -1, for which `value()` gives null instead of failing, and the caption is reported as
// missing.
QAction& tool(const rt::Window& window, const rt::Text& caption) {
    const auto& bar = shown<rt::ToolBar>(window, "tool bar");
    QAction* action = widget_of(bar).actions().value(bar.position_of(caption) - 1);
    return action ? *action : throw std::logic_error("the tool bar has no button " + caption.str());
}

/// Why the operator cannot use it; empty when nothing is in the way.
std::string obstacle(const rt::Control& control) {
    const QWidget& widget = widget_of(control);
    // Qt also counts a widget as invisible when something that holds it is hidden, which covers
    // the pages of a tab that are behind.
    if (!widget.isVisible()) return "is hidden, or on a page that is not in front";
    // Being partly in sight is enough. In a parent 200 wide, a control 40 wide at x = 190 passes,
    // and one at x = 210 does not.
    if (!widget.parentWidget()->rect().intersects(widget.geometry())) return "lies outside its window";
    return widget.isEnabled() ? "" : "is disabled";
}

/// Focus events reach only the active window.
void activate(const rt::Window& window) {
    // Activation belongs to the top-level widget, which may be a frame around this window. Events
    // are processed so that the activation has taken effect before the caller sets a focus or
    // sends a key.
    QWidget& frame = *widget_of(window).window();
    if (QApplication::activeWindow() == &frame) return;
    frame.activateWindow();
    QApplication::processEvents();
}

/// The line of text of an edit or a date picker.
QLineEdit& line_of(const rt::Control& control) {
    // An edit may be the line itself, while a composite such as a date picker holds one among its
    // children.
    QWidget& widget = widget_of(control);
    auto* line = qobject_cast<QLineEdit*>(&widget);
    line = line ? line : widget.findChild<QLineEdit*>();
    return line ? *line : throw std::logic_error(control.name() + " shows no line of text");
}

/// The middle of a character of the line, between the places where the line puts the cursor before and after
/// it.
QPoint middle_of_character(QLineEdit& line, int character) {
    // Unheard: a date picker would select the part of the day that the cursor moves to.
    const QSignalBlocker quiet{line};
    // Measuring moves the cursor and thereby drops the selection, so both are noted first and put
    // back afterwards.
    const int cursor = line.cursorPosition();
    const int start = line.selectionStart();
    const auto length = static_cast<int>(line.selectedText().size());
    const auto cursor_x = [&](int position) {
        line.setCursorPosition(position);
        return line.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    // For character 2 the cursor is placed at 2 and then at 3; if it stands at x = 10 and x = 18,
    // the middle is 14.
    const QPoint middle{(cursor_x(character) + cursor_x(character + 1)) / 2, line.height() / 2};
    if (start < 0) line.setCursorPosition(cursor);
    // A selection made backwards has its cursor at the start and must get it back there. With
    // start 2 and length 3, `setSelection(5, -3)` leaves the cursor at 2, while `setSelection(2,
    // 3)` leaves it at 5.
    if (start >= 0)
        cursor == start ? line.setSelection(start + length, -length) : line.setSelection(start, length);
    return middle;
}

enum class Clicks { one, two };

/// At the middle of the control when no spot is given, in its own coordinates.
void click_on(const rt::Control& control, std::optional<QPoint> given_spot = {},
              Clicks clicks = Clicks::one) {
    // `reach()` has already failed the test when it gives false, so nothing is added here.
    if (!Operator::reach(control)) return;
    QWidget& widget = widget_of(control);
    // A check box takes clicks only on its box and caption, however wide its place is.
    const bool at_left = dynamic_cast<const rt::Choice*>(&control);
    const QPoint spot = given_spot ? *given_spot
                        : at_left  ? QPoint{6, widget.height() / 2}
                                   : widget.rect().center();
    const QWidget& workspace = control.window().peer().surface();
    // Asks the window's surface what lies on top at the spot. That may be the widget or a part of
    // it, such as the line inside a date picker; anything else, or nothing at all, means that the
    // operator would miss the control.
    QWidget* hit = workspace.childAt(widget.mapTo(&workspace, spot));
    if (!widget.isAncestorOf(hit)) {
        ADD_FAILURE() << control.name() << " is covered by another control";
        return;
    }
    const auto& messages = Operator::current().messages();
    const auto earlier_messages = messages.size();
    // The focus moves ahead of the click, so that whatever the edit losing it does is over before
    // the press. If that brought a message or closed the window, the click is dropped.
    if (widget.focusPolicy() & Qt::ClickFocus) widget.setFocus(Qt::MouseFocusReason);
    if (messages.size() > earlier_messages || !control.is_valid()) return;
    // The event goes to the part that was hit, in that part's coordinates: with the part at (3,
    // 2), the spot (20, 10) becomes (17, 8).
    const QPoint at = hit->mapFrom(&widget, spot);
    clicks == Clicks::one ? QTest::mouseClick(hit, Qt::LeftButton, {}, at)
                          : QTest::mouseDClick(hit, Qt::LeftButton, {}, at);
}

/// Press and release are sent apart, because the press may close the window or take away its editor.
void send_key(const rt::Window& window, Qt::Key key, const QString& text = {},
              Qt::KeyboardModifiers held = {}) {
    // An earlier key of the same text may have closed the window, and the rest of the text is then
    // dropped.
    if (!window.is_valid()) return;
    activate(window);
    QWidget& frame = widget_of(window);
    // The focus is looked up anew for each key, since the one before may have moved it; without a
    // focus the window itself gets the key. The guarded pointer turns null if the press destroys
    // the target, and the release is then left out.
    const QPointer<QWidget> target = frame.focusWidget() ? frame.focusWidget() : &frame;
    QTest::simulateEvent(target, true, key, held, text, false);
    if (target && window.is_valid()) QTest::simulateEvent(target, false, key, held, text, false);
}

void send_text(const rt::Window& window, const rt::Text& text) {
    // Going by code points keeps a character outside the basic plane in one key press instead of
    // two halves. For "b7" the keys are B with the text "b", then 7 with "7"; a Chinese character
    // travels in the text alone, under an unknown key.
    for (const char32_t character : rt::to_qt(text).toUcs4()) {
        // A printable ASCII character's key has the code of its upper case.
        const auto key = character < 0x7f ? static_cast<Qt::Key>(QChar::toUpper(character)) : Qt::Key_unknown;
        // A line break is sent as the Return key, as the operator would enter it.
        send_key(window, character == U'\n' ? Qt::Key_Return : key, QString::fromUcs4(&character, 1));
    }
}

/// Fails the test unless the entry is enabled.
bool check_enabled(const QAction& entry) {
    if (!entry.isEnabled()) ADD_FAILURE() << entry.text().toStdString() << " is disabled";
    return entry.isEnabled();
}

}  // namespace

// Activates the window before looking for an obstacle, and does so even when the control then
// proves unusable.
bool Operator::reach(const rt::Control& control) {
    activate(control.window());
    const std::string why = obstacle(control);
    if (!why.empty()) ADD_FAILURE() << control.name() << ' ' << why;
    return why.empty();
}

// A control's name wins over a caption. Exact captions are compared after trimming, and names are
// looked up by the window itself.
rt::Control& Operator::find_control(std::string_view name) const {
    if (rt::Control* named = window().find_control(name)) return *named;
    rt::Control* captioned = nullptr;
    for (rt::Control* control : all_of_kind<rt::Control>(window())) {
        const auto* button = qobject_cast<QAbstractButton*>(&widget_of(*control));
        // Spaces that make room for a picture are no part of the caption that the operator reads.
        if (!button || button->text().trimmed() != rt::to_qt(name)) continue;
        // Several buttons may share a caption, for instance on different tab pages. The first
        // usable one is kept; as long as the one found is blocked, the next replaces it. Hidden,
        // usable, usable gives the second; if all are blocked, the last is given, and using it
        // reports why.
        if (!captioned || !obstacle(*captioned).empty()) captioned = control;
    }
    return captioned ? *captioned
                     : throw std::logic_error(window().class_name() + " has no control " + std::string{name});
}

void Operator::close_window() {
    // Taken before the step, because afterwards `window()` may give another window or throw.
    rt::Window& target = window();
    step("close " + target.class_name(), [&] {
        if (!rt::WindowPeer::of(target).has_close_box()) ADD_FAILURE() << "it has no close box";
        widget_of(target).close();
    });
}

void Operator::click(std::string_view name) {
    // Looked up outside the step, as in the other methods that take a name, so an unknown name
    // throws into the test even when `step()` skips its action.
    const rt::Control& target = control(name);
    step("click " + std::string{name}, [&] { click_on(target); });
}

void Operator::click_into(std::string_view name, int character) {
    const rt::Control& target = control(name);
    step("click into " + std::string{name} + " at " + std::to_string(character), [&] {
        QLineEdit& line = line_of(target);
        // The spot is measured in the line's coordinates and mapped to the control's, which
        // `click_on()` expects. It is worked out inside the step, from the text shown at that
        // moment.
        click_on(target, line.mapTo(&widget_of(target), middle_of_character(line, character)));
    });
}

void Operator::double_click_into(std::string_view name, int character) {
    const rt::Control& target = control(name);
    step("double-click into " + std::string{name} + " at " + std::to_string(character), [&] {
        QLineEdit& line = line_of(target);
        click_on(target, line.mapTo(&widget_of(target), middle_of_character(line, character)), Clicks::two);
    });
}

void Operator::drop_down(std::string_view name) {
    const auto& picker = control<rt::DatePicker>(name);
    step("drop down " + std::string{name}, [&] {
        const QWidget& widget = widget_of(picker);
        // The arrow stands at the right end, as wide as the box is high.
        click_on(picker, QPoint{widget.width() - widget.height() / 2, widget.height() / 2});
        // The click alone proves nothing: the picker may have refused it or the focus change may
        // have swallowed it, so an open popup is demanded.
        if (!QApplication::activePopupWidget()) ADD_FAILURE() << name << " shows no month";
    });
}

void Operator::type(std::string_view name, const rt::Text& text) {
    const rt::Control& edit = control(name);
    step("type \"" + text.str() + "\" in " + edit.name(), [&] {
        if (!reach(edit)) return;
        // A widget without this property gives an invalid value, which reads as false, so other
        // kinds of control pass.
        if (widget_of(edit).property("readOnly").toBool()) ADD_FAILURE() << edit.name() << " is display-only";
        widget_of(edit).setFocus(Qt::MouseFocusReason);
        // Ctrl+A selects the old text, and the first key typed replaces it. An empty text has no
        // such key, so Backspace removes the selection instead.
        send_key(edit.window(), Qt::Key_A, {}, Qt::ControlModifier);
        text.is_empty() ? send_key(edit.window(), Qt::Key_Backspace) : send_text(edit.window(), text);
    });
}

void Operator::type_keys(const rt::Text& text) {
    const rt::Window& target = window();
    step("type \"" + text.str() + '"', [&] { send_text(target, text); });
}

void Operator::press(Key key) {
    // Indexed by the value of `Key`, so the rows must keep the order of that enumeration:
    // `Key::tab` is 2 and finds the third pair. The second half is the text that the key event
    // carries.
    static constexpr std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Return, "\r"}, {Qt::Key_Escape, ""}, {Qt::Key_Tab, "\t"},  {Qt::Key_Backtab, ""},
        {Qt::Key_Up, ""},       {Qt::Key_Down, ""},   {Qt::Key_Space, " "}, {Qt::Key_Backspace, ""}};
    const auto& pressed = keys[static_cast<int>(key)];
    const rt::Window& target = window();
    step("press " + QKeySequence{pressed.first}.toString().toStdString(),
         [&] { send_key(target, pressed.first, pressed.second); });
}

void Operator::choose(std::string_view name, const rt::Text& item) {
    const auto& list = control<rt::DropDownList>(name);
    step("choose \"" + item.str() + "\" in " + list.name(), [&] {
        if (!reach(list)) return;
        auto& box = widget_of<QComboBox>(list);
        const int index = box.findText(rt::to_qt(item));
        // A fatal assertion leaves only this lambda: the list stays closed, but the test method
        // that called `choose()` runs on.
        ASSERT_GE(index, 0) << "the list has no such item";
        box.setFocus(Qt::MouseFocusReason);
        box.showPopup();
        // Setting the view's index merely highlights the row; the Return key then makes the
        // choice, so the box reacts as it does to an operator.
        box.view()->setCurrentIndex(box.model()->index(index, 0));
        QTest::keyClick(box.view(), Qt::Key_Return);
    });
}

void Operator::pick_date(rt::Date day) {
    // Clicks the cell that is current, so the day must be set beforehand; setting it also turns
    // the calendar to the right month. The click is what tells the calendar's listeners that a day
    // was picked.
    const auto click_the_day = [](const QWidget& calendar) {
        auto* days = calendar.findChild<QAbstractItemView*>();
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                          days->visualRect(days->currentIndex()).center());
    };
    // A visible calendar in the window takes precedence over an open popup.
    for (rt::MonthCalendar* calendar : all_of_kind<rt::MonthCalendar>(window())) {
        if (!widget_of(*calendar).isVisible()) continue;
        return step("pick " + day.str(), [&] {
            if (!reach(*calendar)) return;
            calendar->set_date(day);
            click_the_day(widget_of(*calendar));
        });
    }
    // Else the month that a date picker drops down.
    const QWidget* popup = QApplication::activePopupWidget();
    // Searched before the step begins, so a popup that is missing or holds no calendar throws into
    // the test.
    auto* dropped = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
    if (!dropped) throw std::logic_error(window().class_name() + " shows no calendar");
    step("pick " + day.str(), [&] {
        dropped->setSelectedDate({day.year(), day.month(), day.day()});
        click_the_day(*dropped);
    });
}

void Operator::select_tab(const rt::Text& page) {
    for (const rt::Tab* tab : all_of_kind<rt::Tab>(window())) {
        // Direct children only, because a tab control nested in a page has a bar of its own.
        auto* bar = widget_of(*tab).findChild<QTabBar*>({}, Qt::FindDirectChildrenOnly);
        for (int i = 0; i < bar->count(); ++i) {
            // Relies on the bar and `controls()` listing the pages in the same order: index i must
            // mean the same page in both.
            if (bar->tabText(i) != rt::to_qt(page) && !rt::same_name(tab->controls()[i]->name(), page.str()))
                continue;
            return step("select the tab " + page.str(), [&] {
                if (reach(*tab)) QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                // Also catches a click that the bar ignored or a script that turned the page back.
                EXPECT_EQ(bar->currentIndex(), i) << "the tab cannot be clicked";
            });
        }
    }
    throw std::logic_error(window().class_name() + " has no tab " + page.str());
}

void Operator::press_tool(const rt::Text& caption) {
    // The bar is kept beside the action because `reach()` needs a control, both to activate its
    // window and to report a bar that cannot be used.
    const auto& bar = shown<rt::ToolBar>(window(), "tool bar");
    QAction& action = tool(window(), caption);
    step("press the tool " + caption.str(), [&] {
        if (!reach(bar) || !check_enabled(action)) return;
        QWidget* button = widget_of<QToolBar>(bar).widgetForAction(&action);
        // One for which the bar is too short is in the menu at its end.
        button->isVisible() ? QTest::mouseClick(button, Qt::LeftButton) : action.trigger();
    });
}

void Operator::choose_command(const rt::Text& entry) {
    const QMenu* menu = rt::WindowPeer::of(window()).menu();
    // A window without a menu yields an empty list, and so ends in the same exception as an
    // unknown entry.
    for (QAction* action : menu ? menu->actions() : QList<QAction*>{}) {
        if (action->text() != rt::to_qt(entry)) continue;
        return step("choose the command " + entry.str(), [&] {
            if (check_enabled(*action)) action->trigger();
        });
    }
    throw std::logic_error(window().class_name() + " has no command " + entry.str());
}

void Operator::quit_desk() {
    step("quit the desk", [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // Only visible main windows are closed. Each gets a regular close event, which it may
            // refuse.
            if (auto* frame = qobject_cast<QMainWindow*>(top); frame && frame->isVisible()) frame->close();
        }
    });
}

void Operator::choose_from_menu_bar(const rt::Text& entry) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const auto* frame = qobject_cast<QMainWindow*>(top);
        // The search is recursive, so entries of submenus are found by their own text without
        // naming the path to them. The first match is taken.
        for (QAction* action : frame ? frame->menuBar()->findChildren<QAction*>() : QList<QAction*>{}) {
            if (action->text() != rt::to_qt(entry)) continue;
            return step("choose " + entry.str() + " from the menu bar", [&] {
                if (check_enabled(*action)) action->trigger();
            });
        }
    }
    throw std::logic_error("the menu bar has no entry " + entry.str());
}

std::string Operator::text_of(std::string_view name) const {
    const rt::Control& found = control(name);
    // Kinds whose text is asked of the control itself come first; the rest fall back on Qt's
    // "text" property, which buttons and single-line edits have. An invalid value means there is
    // no such property, which differs from an empty text and throws.
    if (const auto* label = dynamic_cast<const rt::Label*>(&found)) return label->text().str();
    if (const auto* edit = dynamic_cast<const rt::MultiLineEdit*>(&found)) return edit->text().str();
    if (const auto* list = dynamic_cast<const rt::DropDownList*>(&found)) return list->text().str();
    const QVariant text = widget_of(found).property("text");
    return text.isValid() ? text.toString().toStdString()
                          : throw std::logic_error(found.name() + " has no text");
}

// Unlike `reach()`, this neither activates the window nor fails the test. It does not notice a
// control that is covered by another.
bool Operator::can_use(std::string_view name) const {
    return obstacle(control(name)).empty();
}

// An unknown caption throws, so false means a button that exists and is disabled.
bool Operator::can_press_tool(const rt::Text& caption) const {
    return tool(window(), caption).isEnabled();
}

std::vector<std::string> Operator::tools() const {
    std::vector<std::string> captions;
    for (const QAction* action : widget_of(shown<rt::ToolBar>(window(), "tool bar")).actions()) {
        captions.push_back(action->isSeparator() ? "|" : action->text().toStdString());
    }
    return captions;
}

std::string Operator::focus() const {
    const auto focused = rt::focused_control(window());
    return focused ? focused->name() : "";
}

}  // namespace support
