#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <vector>

#include "host_interface/windows/message_box.h"

class QLabel;

namespace rt {

/// The box in which a message shows: its icon, its whole text and its buttons. A long line wraps at a
/// readable width between phrases, a path after its separators (`wrapped_lines`), and the box grows to fit
/// its text, so nothing is cut.
class MessageDialog : public QDialog {
public:
    struct Button {
        Answer answer;
        QString caption;
    };

    /// The first button is the default unless `preferred` names another; the last is what Esc and the close
    /// box answer.
    MessageDialog(QWidget* parent, const MessageBox& message, const QIcon& icon, std::vector<Button> buttons);

    /// The button that was pressed.
    Answer answer() const { return answer_; }
    /// Whether every line of the text shows whole at the box's present size.
    bool shows_whole_text() const;
    /// Each line of the text as the box shows it.
    QStringList shown_lines() const;
    /// The text as the message gave it, without the breaks of its lines.
    const QString& shown_text() const { return shown_; }

private:
    QLabel* text_ = nullptr;
    QString shown_;
    Answer answer_;
};

}  // namespace rt
