/*
 * Answers the platform's message boxes, pop-up menus, file dialogs and fault reports from lists
 * that a test fills in advance. The constructor puts callbacks into the platform's hooks; most of
 * them record what came, and all but the beep pass it to `meet`, which takes the fitting
 * expectation from the last list or fails the test. `enter_dialog` and `leave_dialog` push and pop
 * those lists, so their calls must pair up. The callbacks hold `this`, so the destructor takes
 * them out again.
 */
#include "tests/support/expectations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host_interface/database/transaction.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/application.h"
#include "platform/widgets/prompts.h"

namespace support {
namespace {

using Kind = Expectation::Kind;

std::string describe(Kind kind, const std::string& subject) {
    constexpr const char* names[] = {"message", "dialog", "pop-up menu", "file dialog", "run-time fault"};
    // The names stand in the order of the enumerators of `Kind`, whose values index them.
    return names[static_cast<int>(kind)] + (subject.empty() ? "" : " \"" + subject + '"');
}

bool matches(const Expectation& expected, Kind kind, const std::string& subject) {
    if (expected.kind != kind) return false;
    return expected.whole_subject ? subject == expected.subject
                                  : subject.find(expected.subject) != subject.npos;
}

/// A dialog may ask something while it opens, before it waits for its own steps.
bool is_still_opening(const Expectation& expected) {
    const auto windows = rt::open_windows();
    return expected.kind == Kind::dialog && std::ranges::any_of(windows, [&](const auto& window) {
               return window->class_name() == expected.subject;
           });
}

bool offers(rt::Buttons buttons, rt::Answer answer) {
    // Cancel needs a yes-no-cancel box and ok needs an ok box; yes and no fit every box but the ok
    // one.
    if (answer == rt::Answer::cancel) return buttons == rt::Buttons::yes_no_cancel;
    return (answer == rt::Answer::ok) == (buttons == rt::Buttons::ok);
}

}  // namespace

Expectations::Expectations() {
    toolkit_presenter_ = rt::set_message_presenter({[this](const rt::MessageBox& box) { return answer(box); },
                                                    [this](int times) {
                                                        // One call with `times` at 3 adds one here and three
                                                        // to `beep_sounds`.
                                                        ++beeps;
                                                        beep_sounds += times;
                                                    }});
    rt::set_fault_handler([this](const std::exception& fault) {
        faults.emplace_back(fault.what());
        meet(Kind::fault, fault.what());
    });
    rt::prompts().choose_from_menu = [this](const auto& items) { return choose(items); };
    rt::prompts().choose_file = [this](const rt::SaveFileDialog& dialog) {
        file_dialogs.push_back(dialog);
        const auto expected = meet(Kind::file_dialog, "");
        return expected ? expected->file : std::nullopt;
    };
}

Expectations::~Expectations() {
    rt::prompts() = {};
    rt::set_fault_handler({});
    rt::set_message_presenter(toolkit_presenter_);
}

void Expectations::add(Expectation expectation) {
    lists_.back().push_back(std::move(expectation));
}

std::optional<Expectation> Expectations::meet(Kind kind, const std::string& subject) {
    // Asked before the list is looked at, so it also holds for what nobody announced.
    check_no_transaction("while the " + describe(kind, subject) + " waits");
    auto& list = lists_.back();
    // Improvisation takes over only once the list is empty; a menu, a file dialog or a fault still
    // fails the test then.
    if (improvisation && list.empty() && (kind == Kind::message || kind == Kind::dialog)) return std::nullopt;
    // Stops at the first expectation that fits or that is not a dialog with its window already
    // open. With dialog A open and message B listed after it, B is found behind A, and A keeps its
    // place.
    const auto next = std::ranges::find_if(list, [&](const Expectation& expected) {
        return matches(expected, kind, subject) || !is_still_opening(expected);
    });
    if (next == list.end() || !matches(*next, kind, subject)) {
        ADD_FAILURE() << "unexpected " << describe(kind, subject)
                      << (next == list.end() ? "" : "\n  in place of " + describe(next->kind, next->subject));
        // What was expected instead stays in the list, to be met later or reported by
        // `check_all_met`.
        return std::nullopt;
    }
    Expectation met = std::move(*next);
    list.erase(next);
    return met;
}

void Expectations::check_all_met() {
    for (const Expectation& missed : std::exchange(lists_.back(), {})) {
        ADD_FAILURE() << "the " << describe(missed.kind, missed.subject) << " never came";
    }
}

void Expectations::enter_dialog() {
    lists_.emplace_back();
}

void Expectations::leave_dialog() {
    const auto left = std::move(lists_.back());
    lists_.pop_back();
    // Leftovers go before the opener's own, in their order: {a, b} left over and {c} waiting
    // become {a, b, c}.
    lists_.back().insert(lists_.back().begin(), left.begin(), left.end());
}

rt::Answer Expectations::answer(const rt::MessageBox& box) {
    messages.push_back(box);
    const auto expected = meet(Kind::message, box.text.str());
    // The expectation is out of the list by now, so its steps may add or meet others.
    if (expected && expected->steps) expected->steps();
    if (expected && offers(box.buttons, expected->answer)) return expected->answer;
    if (expected) ADD_FAILURE() << "the message \"" << box.text.str() << "\" has no button for the answer";
    if (box.buttons == rt::Buttons::ok) return rt::Answer::ok;
    return improvisation ? improvisation(box) : rt::Answer::no;
}

const rt::MenuItem* Expectations::choose(const std::vector<rt::MenuItem>& items) {
    const auto expected = meet(Kind::menu, "");
    if (!expected || expected->menu_entry.empty()) return nullptr;
    for (const rt::MenuItem& item : items) {
        // Points into the caller's vector, so it lasts no longer than that does.
        if (item.enabled && item.text.str() == expected->menu_entry) return &item;
    }
    ADD_FAILURE() << "the pop-up menu does not offer " << expected->menu_entry;
    return nullptr;
}

void check_no_transaction(const std::string& when) {
    if (rt::sqlca().is_open()) ADD_FAILURE() << "a transaction is open " << when;
}

}  // namespace support
