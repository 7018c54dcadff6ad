#pragma once

#include <functional>

#include "host_interface/windows/message_box.h"

namespace rt {

/// Who shows message boxes and beeps: the toolkit, or a test. Without one, messages go to standard error and
/// get their default answer.
struct MessagePresenter {
    std::function<Answer(const MessageBox&)> show;
    std::function<void(int times)> beep;
};

/// Gives the presenter that it replaces.
MessagePresenter set_message_presenter(MessagePresenter presenter);

}  // namespace rt
