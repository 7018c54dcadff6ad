#pragma once

#include "host_interface/values/text.h"

namespace rt {

enum class Icon { information, stop, exclamation, question };
enum class Buttons { ok, yes_no, yes_no_cancel };
enum class Answer { ok, yes, no, cancel };

struct MessageBox {
    Text title;
    Text text;
    Icon icon = Icon::information;
    Buttons buttons = Buttons::ok;
    /// The button that Enter presses; `ok` stands for the first one. Esc and the close box answer the last.
    Answer preferred = Answer::ok;
};

/// Shows the box and waits for the operator. A null text shows nothing and answers `cancel`.
/// End any unit of work first: another desk may be waiting for the database.
Answer show(const MessageBox& box);

inline void message_box(const Text& title, const Text& text, Icon icon = Icon::information) {
    show({title, text, icon});
}

/// A Yes/No question; true for Yes.
inline bool confirm(const Text& title, const Text& text, Answer preferred = Answer::no,
                    Icon icon = Icon::question) {
    return show({title, text, icon, Buttons::yes_no, preferred}) == Answer::yes;
}

/// A window's own words for a failed save, followed on a line of their own by the reason, such as a failed
/// commit's (`Transaction::commit_failure`), where there is one.
inline Text with_reason(const Text& words, const Text& reason) {
    // The database's words of a wait or a refusal begin on a line of their own already, for the windows that
    // put them straight after their own.
    std::string_view own_line = reason.str();
    while (own_line.starts_with('\n')) own_line.remove_prefix(1);
    return own_line.empty() ? words : words + "\n" + Text{own_line};
}

void beep(int times = 1);

}  // namespace rt
