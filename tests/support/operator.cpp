// The course of a scenario: what is expected, steps, and dialogs.

#include "tests/support/operator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host_interface/database/transaction.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/prompts.h"
#include "tests/support/expectations.h"

namespace support {
namespace {

using Kind = Expectation::Kind;

// Set as the last act of the constructor and cleared as the last act of the destructor, so
// `current()` still answers for the steps that `leave()` takes.
Operator* the_operator = nullptr;

// The last match in the order of `rt::open_windows()` wins; with no match the reference is empty,
// which `is_open()` turns into false.
rt::Ref<rt::Window> newest_of_class(std::string_view class_name) {
    rt::Ref<rt::Window> newest;
    for (const auto& window : rt::open_windows()) {
        if (rt::same_name(window->class_name(), class_name)) newest = window;
    }
    return newest;
}

}  // namespace

// Both hooks capture `this`, so the object has to stay where it is. The application and the main
// window are declared ahead of `expected_` and `observing_` in the class, and therefore exist
// before windows are observed.
Operator::Operator()
    : expected_(std::make_unique<Expectations>()),
      observing_(rt::observe_windows([this](rt::Window& window) { window_opened(window); })) {
    rt::prompts().wait_for_close = [this](rt::Window& dialog) { wait_for_close(dialog); };
    the_operator = this;
}

// Closing the windows can bring messages and dialogs, so it happens while the expectations and the
// hooks are still alive.
Operator::~Operator() {
    leave();
    the_operator = nullptr;
}

Operator& Operator::current() {
    return the_operator ? *the_operator : throw std::logic_error("this test has no operator");
}

void Operator::leave() {
    step("close the windows that are left", rt::close_all_windows);
    // The exchange disarms the interruption, so a derived class may call `leave()` itself and the
    // destructor will not report the same one again.
    if (std::exchange(interruption_, {})) ADD_FAILURE() << interrupted_class_ << " never opened";
}

void Operator::expect_message(const rt::Text& text) {
    expected_->add({Kind::message, text.str()});
}

void Operator::expect_message(const rt::Text& text, Steps while_shown) {
    expected_->add({.kind = Kind::message, .subject = text.str(), .steps = std::move(while_shown)});
}

void Operator::expect_message_containing(const rt::Text& part) {
    expected_->add({.kind = Kind::message, .subject = part.str(), .whole_subject = false});
}

void Operator::expect_question(const rt::Text& text, rt::Answer answer) {
    // Questions share the kind of plain messages, so both are announced as message boxes and
    // differ only in the answer they carry.
    expected_->add({.kind = Kind::message, .subject = text.str(), .answer = answer});
}

void Operator::expect_question_containing(const rt::Text& part, rt::Answer answer) {
    expected_->add({.kind = Kind::message, .subject = part.str(), .whole_subject = false, .answer = answer});
}

void Operator::expect_dialog(std::string_view class_name, Steps steps) {
    expected_->add({.kind = Kind::dialog, .subject = rt::folded(class_name), .steps = std::move(steps)});
}

// One interruption is held at a time: a second call replaces the first. The name is folded because
// `window_opened()` compares it with a plain `!=`.
void Operator::interrupt(std::string_view class_name, Steps steps) {
    interrupted_class_ = rt::folded(class_name);
    interruption_ = std::move(steps);
}

void Operator::expect_menu(const rt::Text& entry) {
    expected_->add({.kind = Kind::menu, .menu_entry = entry.str()});
}

void Operator::expect_file_dialog(std::optional<std::filesystem::path> file) {
    expected_->add({.kind = Kind::file_dialog, .file = std::move(file)});
}

void Operator::expect_fault(const rt::Text& part) {
    expected_->add({.kind = Kind::fault, .subject = part.str(), .whole_subject = false});
}

void Operator::improvise(std::function<rt::Answer(const rt::MessageBox&)> answer) {
    expected_->improvisation = std::move(answer);
}

void Operator::stop_after(std::function<bool(const rt::MessageBox&)> message) {
    stop_after_ = std::move(message);
    // Only boxes from here on count. With 3 messages shown already, `step()` starts its search at
    // index 3, the fourth.
    stop_from_ = messages().size();
}

// Order matters: the action runs, `settle()` lets posted work finish, and only then are the
// transaction and the expectations checked, so that an answer given in posted work still counts.
// Once the `stop_after()` condition has matched, neither the action nor the checks run.
void Operator::step(const std::string& description, const Steps& action) {
    if (stop_after_ && std::any_of(messages().begin() + static_cast<std::ptrdiff_t>(stop_from_),
                                   messages().end(), stop_after_)) {
        return;
    }
    SCOPED_TRACE(description);
    rt::run_guarded(action);
    rt::settle();
    check_no_transaction("after the step");
    // After the step that closes a dialog, its opener has yet to go on.
    if (dialogs_.empty() || dialogs_.back()) expected_->check_all_met();
}

// The result stays empty when `step()` skips the action or a fault ends it early.
rt::Any Operator::open(std::string_view class_name, rt::Any parameter) {
    rt::Any result;
    step("open " + std::string{class_name},
         [&] { result = rt::open_window(class_name, std::move(parameter)); });
    return result;
}

rt::Any Operator::open_dialog(std::string_view class_name, rt::Any parameter, Steps steps) {
    // Announced first, because the dialog's steps are taken through `wait_for_close()` while
    // `open()` is still under way.
    expect_dialog(class_name, std::move(steps));
    return open(class_name, std::move(parameter));
}

void Operator::switch_to(std::string_view class_name) {
    step("switch to " + std::string{class_name}, [&] {
        // Apart from `window_opened()`, this is the one place that sets `front_`, which `window()`
        // prefers to the list of open windows.
        front_ = newest_of_class(class_name);
        front_->bring_to_top();
    });
}

rt::Any Operator::trigger(std::string_view event, rt::Arguments arguments) {
    rt::Window& target = window();
    // Checked ahead of the step, so a misspelt event throws straight into the test.
    if (!target.has_event(event))
        throw std::logic_error(target.class_name() + " has no event " + std::string{event});
    rt::Any result;
    step("trigger " + std::string{event}, [&] { result = target.trigger(event, std::move(arguments)); });
    return result;
}

// The innermost dialog goes first, then `front_`, then the last open window. A dialog that has
// closed throws rather than falling back to its opener, so the remaining steps cannot land in the
// wrong window.
rt::Window& Operator::window() const {
    if (!dialogs_.empty())
        return dialogs_.back() ? *dialogs_.back() : throw std::logic_error("the dialog has closed");
    if (front_) return *front_;
    const auto windows = rt::open_windows();
    return windows.empty() ? throw std::logic_error("no window is open") : *windows.back();
}

bool Operator::is_open(std::string_view class_name) const {
    return static_cast<bool>(newest_of_class(class_name));
}

const std::vector<rt::MessageBox>& Operator::messages() const {
    return expected_->messages;
}

const std::vector<std::string>& Operator::faults() const {
    return expected_->faults;
}

const std::vector<rt::SaveFileDialog>& Operator::file_dialogs() const {
    return expected_->file_dialogs;
}

int Operator::beeps() const {
    return expected_->beeps;
}

int Operator::beep_sounds() const {
    return expected_->beep_sounds;
}

void Operator::save_png(const std::filesystem::path& file) const {
    rt::save_png(window(), file);
}

void Operator::window_opened(rt::Window& window) {
    // Response windows are left out since they are reached through `dialogs_`; when one closes,
    // the sheet behind it is still the front.
    if (window.kind() != rt::WindowKind::response && window.is_visible()) front_ = window;
    if (!interruption_ || window.class_name() != interrupted_class_) return;
    // Posted rather than run here, so the window can finish opening. The exchange empties
    // `interruption_` at once: a second window of the class is left alone, and `leave()` has
    // nothing to report.
    rt::post_work([this, busy = rt::Ref{window}, steps = std::exchange(interruption_, {})] {
        if (busy) return work_in(*busy, steps);
        ADD_FAILURE() << interrupted_class_ << " closed before it could be interrupted";
    });
}

void Operator::wait_for_close(rt::Window& dialog) {
    // Posted work may close the dialog by itself, and then no announcement is used up.
    rt::settle();
    if (!dialog.is_valid()) return;
    const auto expected = expected_->meet(Kind::dialog, dialog.class_name());
    if (!expected) return;
    work_in(dialog, expected->steps);
    if (dialog.is_valid()) ADD_FAILURE() << dialog.class_name() << " is still open after its steps";
}

// Serves announced dialogs and interruptions alike. While the steps run, the window is last in
// `dialogs_`, so `window()` and every control lookup refer to it; nested dialogs stack on top. An
// exception from the steps becomes a test failure, after which the entry is still removed.
void Operator::work_in(rt::Window& dialog, const Steps& steps) {
    SCOPED_TRACE("in " + dialog.class_name());
    dialogs_.emplace_back(dialog);
    expected_->enter_dialog();
    // What goes wrong in the test's own steps must not pass for a fault of the script that opened the dialog.
    try {
        steps();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    expected_->leave_dialog();
    dialogs_.pop_back();
}

}  // namespace support
