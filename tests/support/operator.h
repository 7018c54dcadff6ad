#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/windows/controls.h"
#include "host_interface/windows/file_dialog.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/window.h"
#include "platform/widgets/application.h"
#include "platform/widgets/main_window.h"
#include "tests/support/grid_driver.h"

namespace support {

enum class Key { enter, escape, tab, back_tab, up, down, space, backspace };

using Steps = std::function<void()>;

class Expectations;

/// Works the real widgets of an application that runs offscreen, as an operator would.
///
/// Whatever a step will make the operator answer is announced before it, in order:
///
///     open("w_tyre_store");
///     expect_dialog("w_tyre_move", [&] {
///         expect_message("请输入货架号！");
///         click("确定");
///         type("sle_shelf", "B7");
///         click("确定");
///     });
///     expect_question("打印标签吗？", rt::Answer::no);
///     press_tool("移库");
///
/// The test fails on a message, dialog or fault that was not announced; on one that was and has not come when
/// the step ends; on using a control that is hidden, covered or disabled; and on a transaction that is open
/// while the operator is being asked or after a step. Naming a control that does not exist throws.
class Operator {
public:
    Operator();
    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;
    ~Operator();

    /// The one that exists.
    static Operator& current();

    // What the next step will bring

    /// A box with this very text and an OK button.
    void expect_message(const rt::Text& text);
    /// The same, and `while_shown` runs as it comes, before it is answered: a look at what it is shown over.
    void expect_message(const rt::Text& text, Steps while_shown);
    void expect_message_containing(const rt::Text& part);
    /// A box with this very text that offers the answer.
    void expect_question(const rt::Text& text, rt::Answer answer);
    /// The same for a box whose text holds the part.
    void expect_question_containing(const rt::Text& part, rt::Answer answer);
    /// A response window that waits for the operator, who takes `steps` in it and must leave it closed. Its
    /// opener goes on only after the last of them. One that closes by itself needs no announcing.
    void expect_dialog(std::string_view class_name, Steps steps);
    /// Takes `steps` in the next window of the class as soon as the work that it posted on opening yields.
    void interrupt(std::string_view class_name, Steps steps);
    /// A pop-up menu, from which the entry is chosen; "" chooses none.
    void expect_menu(const rt::Text& entry);
    /// The save dialog; no file cancels it.
    void expect_file_dialog(std::optional<std::filesystem::path> file);
    void expect_fault(const rt::Text& part);
    /// For tests that cannot know what will come. From now on, when nothing is announced, messages are
    /// acknowledged, questions get this answer and dialogs are closed. A fault still fails the test.
    void improvise(std::function<rt::Answer(const rt::MessageBox&)> answer);
    /// From now on, once such a message has been shown, the operator takes no further step, as one does after
    /// the database has refused; an empty one takes that back.
    void stop_after(std::function<bool(const rt::MessageBox&)> message);

    // Steps. A control is named by its name or, if it is a button, by its caption.

    /// Opens a sheet or a popup, or a response window that closes by itself, whose result it gives.
    rt::Any open(std::string_view class_name, rt::Any parameter = {});
    /// Opens a response window, takes the steps in it and gives its result.
    rt::Any open_dialog(std::string_view class_name, rt::Any parameter, Steps steps);
    /// Brings a sheet or popup that is open to the front.
    void switch_to(std::string_view class_name);
    /// Presses the close box.
    void close_window();
    /// Presses the main window's close box, which quits the desk unless a window stays open.
    void quit_desk();

    /// As on a desktop, the click is lost when the edit that it takes the focus from shows a message.
    void click(std::string_view control);
    /// Clicks on a character of the text that an edit or a date picker shows, counted from 0; the double
    /// click selects the word there.
    void click_into(std::string_view control, int character);
    void double_click_into(std::string_view control, int character);
    /// Opens the month of a date picker by its arrow.
    void drop_down(std::string_view picker);
    /// Replaces the text of an edit, key by key, and stays in it.
    void type(std::string_view control, const rt::Text& text);
    /// These two go to whatever has the focus.
    void type_keys(const rt::Text& text);
    void press(Key key);
    /// Picks an item of a drop-down list.
    void choose(std::string_view control, const rt::Text& item);
    /// The steps inside a grid, and what it shows.
    GridDriver grid(std::string_view name) const;
    /// Picks a day in the calendar that is open, or in the month that a date picker dropped down.
    void pick_date(rt::Date day);
    /// By the page's caption or name.
    void select_tab(const rt::Text& page);
    /// Presses a button of the window's tool bar.
    void press_tool(const rt::Text& caption);
    /// Chooses an entry of the window's own menu.
    void choose_command(const rt::Text& entry);
    /// Chooses an entry of the main window's menu bar.
    void choose_from_menu_bar(const rt::Text& entry);
    /// Raises an event of the window by name, as the host does where there is no button.
    rt::Any trigger(std::string_view event, rt::Arguments arguments = {});
    /// Runs anything as one step: faults are caught, posted events run, and then the checks are made.
    void step(const std::string& description, const Steps& action);

    // What is to be seen

    /// The dialog whose steps are being taken, or else the window in front. Throws when there is none.
    rt::Window& window() const;
    bool is_open(std::string_view class_name) const;
    /// Throws when the window has no such control of that kind.
    template <class T = rt::Control>
    T& control(std::string_view name) const {
        auto* found = dynamic_cast<T*>(&find_control(name));
        return found ? *found : throw std::logic_error(std::string{name} + " is another kind of control");
    }
    /// Of a label, button, edit or list.
    std::string text_of(std::string_view control) const;
    /// In sight and enabled.
    bool can_use(std::string_view control) const;
    bool can_press_tool(const rt::Text& caption) const;
    /// The tool bar's captions, with "|" for a separator.
    std::vector<std::string> tools() const;
    /// The name of the control that has the focus; "" for none.
    std::string focus() const;
    /// Every message box so far, for a look at its title, icon or buttons.
    const std::vector<rt::MessageBox>& messages() const;
    /// The words of every run-time fault so far.
    const std::vector<std::string>& faults() const;
    /// Every save dialog so far, as it was offered.
    const std::vector<rt::SaveFileDialog>& file_dialogs() const;
    /// How often `beep` was called.
    int beeps() const;
    /// How many sounds those calls made.
    int beep_sounds() const;
    void save_png(const std::filesystem::path& file) const;

    /// For steps on other controls: activates the control's window and gives true, or fails the test because
    /// the operator could not use the control.
    static bool reach(const rt::Control& control);

protected:
    /// Closes the windows and fails the test for what was announced and never came.
    void leave();
    /// For a test that brings a main window of its own: there can be only one.
    void drop_main_window() { main_window_.reset(); }

private:
    std::function<bool(const rt::MessageBox&)> stop_after_;
    std::size_t stop_from_ = 0;

    rt::Control& find_control(std::string_view name) const;
    void window_opened(rt::Window& window);
    void wait_for_close(rt::Window& dialog);
    void work_in(rt::Window& dialog, const Steps& steps);

    rt::Application application_{"test", rt::Application::Display::offscreen};
    std::optional<rt::MainWindow> main_window_{rt::MainWindow::Options{.title = "test"}};
    std::unique_ptr<Expectations> expected_;
    std::shared_ptr<void> observing_;
    /// Innermost last.
    std::vector<rt::Ref<rt::Window>> dialogs_;
    rt::Ref<rt::Window> front_;
    std::string interrupted_class_;
    Steps interruption_;
};

}  // namespace support
