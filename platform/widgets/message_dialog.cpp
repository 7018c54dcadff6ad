/*
 * Shows a message with an icon and a row of buttons in a dialog that fits its text. The
 * constructor measures the text, breaks its lines itself and adds the buttons; a click stores that
 * button's answer and closes the dialog. `shown_lines` and `shows_whole_text` lay the label's text
 * out a second time to tell what can really be read on it.
 */
#include "platform/widgets/message_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/text_lines.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// Wider lines are hard to read; about thirty Chinese characters.
constexpr int readable_characters = 30;
/// Narrower, and a short message would cut its own title.
constexpr int narrowest_text = 180;

}  // namespace

// `answer_` starts as the last button's answer, which therefore stands when the dialog is closed
// without a click. With no buttons it is `Answer::ok`.
MessageDialog::MessageDialog(QWidget* parent, const MessageBox& message, const QIcon& icon,
                             std::vector<Button> buttons)
    : QDialog(parent), answer_(buttons.empty() ? Answer::ok : buttons.back().answer) {
    setWindowTitle(QString::fromStdString(message.title.or_empty().str()));
    setFont(theme::font(10));

    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(32));
    picture->setAlignment(Qt::AlignTop);

    const QString text = QString::fromStdString(message.text.or_empty().str());
    text_ = new QLabel;
    text_->setTextFormat(Qt::PlainText);  // messages quote what was typed
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QFontMetrics metrics{font()};
    int natural = 0;
    // The widest line as typed; 0 for an empty message.
    for (const QString& line : text.split('\n')) natural = std::max(natural, metrics.horizontalAdvance(line));
    const int readable = readable_characters * metrics.horizontalAdvance(QChar{0x4E2D});
    // If a Chinese character is 13 pixels wide, the limit is 390: a text of 100 pixels gets 180,
    // one of 250 gets 252 and one of 900 gets 390. The inner `max` keeps the upper bound from
    // falling below the lower one in a small font, which `std::clamp` does not allow. The 2 spare
    // pixels are taken off again when wrapping.
    const int width = std::clamp(natural + 2, narrowest_text, std::max(narrowest_text, readable));
    // Broken here rather than by the label, which would break inside a word or a number.
    text_->setText(wrapped_lines(text, metrics, width - 2));
    text_->setFixedWidth(width);
    // The height depends on the wrapped text and the fixed width, so both have to be set before it
    // is asked for.
    text_->setMinimumHeight(text_->sizeHint().height());
    // Keeps the message as it was given, without the added line breaks.
    shown_ = text;

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(picture);
    row->addWidget(text_, 1);

    auto* button_row = new QHBoxLayout;
    button_row->addStretch();
    const auto preferred = std::ranges::find(buttons, message.preferred, &Button::answer);
    // The first button is the default when the preferred answer is not among them.
    const std::size_t default_index = preferred == buttons.end() ? 0 : preferred - buttons.begin();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        auto* button = new QPushButton(buttons[index].caption, this);
        const Answer answer = buttons[index].answer;
        if (index == default_index) {
            button->setDefault(true);
            button->setFocus();
        }
        // The answer is captured by value because the loop's variable is gone by the time of the
        // click. Every button accepts the dialog, so the choice is told by `answer_` and not by
        // the dialog's result.
        connect(button, &QPushButton::clicked, this, [this, answer] {
            answer_ = answer;
            accept();
        });
        button_row->addWidget(button);
    }
    button_row->addStretch();

    auto* whole = new QVBoxLayout{this};
    whole->setContentsMargins(20, 18, 20, 14);
    whole->setSpacing(16);
    whole->addLayout(row);
    whole->addLayout(button_row);
    // Holds the dialog at the size its contents ask for; the operator cannot resize it.
    whole->setSizeConstraint(QLayout::SetFixedSize);
}

QStringList MessageDialog::shown_lines() const {
    QStringList lines;
    QTextOption option;
    option.setWrapMode(text_->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    for (const QString& paragraph : text_->text().split('\n')) {
        QTextLayout layout{paragraph, text_->font()};
        layout.setTextOption(option);
        layout.beginLayout();
        // A line's width must be set before the next line is created, since it decides how much
        // text the line takes. An empty paragraph still gives one empty line.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(text_->contentsRect().width());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

bool MessageDialog::shows_whole_text() const {
    const QFontMetrics metrics{text_->font()};
    const QStringList lines = shown_lines();
    // Height alone would miss a line that is too wide and cut off at the side, so each line is
    // measured as well. Spaces at its ends do not count.
    return text_->sizeHint().height() <= text_->height() &&
           std::ranges::all_of(lines, [&](const QString& line) {
               return metrics.horizontalAdvance(line.trimmed()) <= text_->contentsRect().width();
           });
}

}  // namespace rt
