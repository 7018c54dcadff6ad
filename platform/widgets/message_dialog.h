#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <vector>

#include "host_interface/windows/message_box.h"

class QLabel;

namespace rt {

/// The box in which a message shows: its icon, its whole text and its buttons. A long line wraps at a
/// readable width, also inside a file's path or a run of Chinese, and the box grows to fit its text, so
/// nothing is cut.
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
    QString shown_text() const;

private:
    QLabel* text_ = nullptr;
    Answer answer_;
};

/// The text with a place to break after each separator of a long run without blanks, such as a path.
QString with_breaks(const QString& text);

}  // namespace rt
