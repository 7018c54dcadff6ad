/*
 * Routes message boxes and beeps to the one presenter installed for the process, and falls back to
 * standard error and a ready answer without one.
 */
#include "platform/objects/message_presenter.h"

#include <iostream>
#include <utility>

namespace rt {
namespace {

MessagePresenter current;

}  // namespace

MessagePresenter set_message_presenter(MessagePresenter presenter) {
    return std::exchange(current, std::move(presenter));
}

Answer show(const MessageBox& box) {
    // A null text cancels before the presenter hears of it.
    if (box.text.is_null()) return Answer::cancel;
    if (current.show) return current.show(box);
    std::cerr << box.title.str() << ": " << box.text.str() << '\n';
    return box.buttons != Buttons::ok && box.preferred == Answer::ok ? Answer::yes : box.preferred;
}

void beep(int times) {
    if (current.beep) current.beep(times);
}

}  // namespace rt
