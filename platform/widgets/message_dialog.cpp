#include "platform/widgets/message_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/theme.h"

namespace rt {
namespace {

constexpr QChar zero_width_space{0x200B};
/// A run without a place to break is cut into pieces of at most this many characters.
constexpr int longest_unbroken_run = 24;
/// Wider lines are hard to read; about thirty Chinese characters.
constexpr int readable_characters = 30;
/// Narrower, and a short message would cut its own title.
constexpr int narrowest_text = 180;

bool is_separator(QChar c) {
    return c == '/' || c == '\\' || c == '_' || c == '-' || c == '.' || c == ':' || c == ',' || c == ';';
}

/// Lays the text out as the label does and gives the widest line.
qreal widest_wrapped_line(const QString& text, const QFont& font, int width) {
    qreal widest = 0;
    for (const QString& paragraph : text.split('\n')) {
        QTextLayout layout{paragraph, font};
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    return widest;
}

}  // namespace

QString with_breaks(const QString& text) {
    QString broken;
    broken.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (const QChar c : text) {
        broken += c;
        const bool breaks_by_itself = c.isSpace() || c.unicode() >= 0x2E80;  // blanks, and Chinese
        run = breaks_by_itself ? 0 : run + 1;
        if (!breaks_by_itself && (is_separator(c) || run >= longest_unbroken_run)) {
            broken += zero_width_space;
            run = 0;
        }
    }
    return broken;
}

MessageDialog::MessageDialog(QWidget* parent, const MessageBox& message, const QIcon& icon,
                             std::vector<Button> buttons)
    : QDialog(parent), answer_(buttons.empty() ? Answer::ok : buttons.back().answer) {
    setWindowTitle(QString::fromStdString(message.title.or_empty().str()));
    setFont(theme::font(10));

    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(32));
    picture->setAlignment(Qt::AlignTop);

    text_ = new QLabel;
    text_->setTextFormat(Qt::PlainText);  // messages quote what was typed
    text_->setText(with_breaks(QString::fromStdString(message.text.or_empty().str())));
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QFontMetrics metrics{font()};
    int natural = 0;
    for (const QString& line : text_->text().split('\n'))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    const int readable = readable_characters * metrics.horizontalAdvance(QChar{0x4E2D});
    const int width = std::clamp(natural + 2, narrowest_text, std::max(narrowest_text, readable));
    text_->setFixedWidth(width);
    text_->setMinimumHeight(text_->heightForWidth(width));

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(picture);
    row->addWidget(text_, 1);

    auto* button_row = new QHBoxLayout;
    button_row->addStretch();
    const auto preferred = std::ranges::find(buttons, message.preferred, &Button::answer);
    const std::size_t default_index = preferred == buttons.end() ? 0 : preferred - buttons.begin();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        auto* button = new QPushButton(buttons[index].caption, this);
        const Answer answer = buttons[index].answer;
        if (index == default_index) {
            button->setDefault(true);
            button->setFocus();
        }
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
    whole->setSizeConstraint(QLayout::SetFixedSize);
}

bool MessageDialog::shows_whole_text() const {
    const int width = text_->width();
    return text_->heightForWidth(width) <= text_->height() &&
           widest_wrapped_line(text_->text(), text_->font(), width) <= width;
}

QString MessageDialog::shown_text() const {
    return text_->text().remove(zero_width_space);
}

}  // namespace rt
