#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host_interface/windows/file_dialog.h"
#include "host_interface/windows/menu.h"
#include "host_interface/windows/message_box.h"
#include "platform/objects/message_presenter.h"

namespace support {

/// Something that the operator will be asked, and the reply.
struct Expectation {
    enum class Kind { message, dialog, menu, file_dialog, fault };

    Kind kind;
    /// The text or class name that it must have.
    std::string subject;
    bool whole_subject = true;

    rt::Answer answer = rt::Answer::ok;
    /// A dialog's, taken in it; a message's, run while it is shown.
    std::function<void()> steps;
    std::string menu_entry;
    std::optional<std::filesystem::path> file;
};

/// Stands in for message boxes, menus, the file dialog and the fault handler while it exists, and holds what
/// comes against what a test announced. Each dialog's steps have a list of their own.
class Expectations {
public:
    Expectations();
    Expectations(const Expectations&) = delete;
    Expectations& operator=(const Expectations&) = delete;
    ~Expectations();

    void add(Expectation expectation);
    /// Takes the next one if it is what has come; otherwise fails the test.
    std::optional<Expectation> meet(Expectation::Kind kind, const std::string& subject);
    /// Fails the test for each one that is left in the present list, and drops it.
    void check_all_met();

    void enter_dialog();
    /// What is left is expected of the dialog's opener.
    void leave_dialog();

    std::vector<rt::MessageBox> messages;
    /// The words of every run-time fault, in order.
    std::vector<std::string> faults;
    std::vector<rt::SaveFileDialog> file_dialogs;
    int beeps = 0;
    int beep_sounds = 0;
    /// While it is set, it answers the boxes that come when nothing is announced, and such dialogs are
    /// closed.
    std::function<rt::Answer(const rt::MessageBox&)> improvisation;

private:
    rt::Answer answer(const rt::MessageBox& box);
    const rt::MenuItem* choose(const std::vector<rt::MenuItem>& items);

    std::vector<std::deque<Expectation>> lists_{1};
    rt::MessagePresenter toolkit_presenter_;
};

/// Fails the test when `sqlca` has a transaction open: it would keep every other desk waiting.
void check_no_transaction(const std::string& when);

}  // namespace support
