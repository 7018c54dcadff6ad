#include "host_interface/windows/date_picker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <optional>

#include "platform/values/typed_dates.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

QDate to_qt(Date day) {
    return {day.year(), day.month(), day.day()};
}

bool is_modifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

/// Takes a day that is typed as the grids take one, the digits alone among them, read whole when the operator
/// leaves or something reads the picker. The toolkit's edit would take the digits section by section from
/// where the cursor stands, and mend a day that does not exist into a nearby one; neither happens here.
class DateWidget : public QDateEdit {
public:
    /// What the operator is typing, where it is a day. Else the day from before, which the picker shows again
    /// then, so that what a button reads while the typing is no day is what the operator sees.
    QDate day() {
        if (!typing_) return date();
        if (const auto typed = typed_date(typing_->toStdString())) return to_qt(*typed);
        typing_.reset();
        setDate(date());
        return date();
    }

    void forget_typing() { typing_.reset(); }

private:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (is_modifier(key)) return QDateEdit::keyPressEvent(event);
        const QString text = event->text();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            erase(key == Qt::Key_Backspace);
        } else if (event->matches(QKeySequence::Paste)) {
            type(QApplication::clipboard()->text().trimmed());
        } else if (text.size() == 1 && text.front().isPrint()) {
            type(text);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The window hears Enter, as from any other box; the toolkit would announce the day again.
            take_typed_day();
            return event->ignore();
        } else if (typing_ && key == Qt::Key_Escape) {
            typing_.reset();
            setDate(date());
        } else {
            take_typed_day();
            return QDateEdit::keyPressEvent(event);
        }
        event->accept();
    }

    // Coming by the keyboard, as into any other box, the whole day is selected, to be typed over.
    void focusInEvent(QFocusEvent* event) override {
        QDateEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason) lineEdit()->selectAll();
    }

    void focusOutEvent(QFocusEvent* event) override {
        take_typed_day();
        QDateEdit::focusOutEvent(event);
    }

    // Tab goes on to the next box, as from any other, and not to the next part of the day, where the
    // toolkit's edit would take it.
    bool focusNextPrevChild(bool next) override {
        return QWidget::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
    }

    void mousePressEvent(QMouseEvent* event) override {
        take_typed_day();
        QDateEdit::mousePressEvent(event);
    }

    // The arrow keys, the wheel and the page keys step from the day typed.
    void stepBy(int steps) override {
        take_typed_day();
        QDateEdit::stepBy(steps);
    }

    QValidator::State validate(QString& text, int& position) const override {
        if (typing_) return QValidator::Intermediate;
        // A text pasted from the edit's menu that the toolkit would mend, 2026-02-30 into 2026-02-28, is
        // refused.
        const QString given = text;
        const QValidator::State state = QDateEdit::validate(text, position);
        return text == given ? state : QValidator::Invalid;
    }

    /// The first character starts the day afresh, wherever the cursor stands. What cannot be part of a day is
    /// left out.
    void type(const QString& text) {
        const QString typed = typing_.value_or(QString{}) + text;
        if (is_on_the_way(typed)) show_typing(typed);
    }

    /// Before anything is typed, Backspace and Delete take from the day what they take in any box, and the
    /// rest is being typed; then Backspace takes the last character typed.
    void erase(bool backward) {
        if (typing_) {
            if (backward && !typing_->isEmpty()) show_typing(typing_->chopped(1));
            return;
        }
        const QLineEdit& line = *lineEdit();
        QString rest = line.text();
        if (line.hasSelectedText()) {
            rest.remove(line.selectionStart(), line.selectedText().size());
        } else if (const int at = line.cursorPosition() - (backward ? 1 : 0); at >= 0) {
            rest.remove(at, 1);
        }
        show_typing(rest);
    }

    void show_typing(const QString& text) {
        typing_ = text;
        const QSignalBlocker quiet{lineEdit()};
        lineEdit()->setText(text);
    }

    /// Digits, and the separators that may come between them.
    static bool is_on_the_way(const QString& text) {
        return text.size() <= 10 && std::ranges::all_of(text, [](QChar c) {
                   return c.isDigit() || c == u'-' || c == u'/' || c == u'.';
               });
    }

    /// A text that is no day leaves the earlier one, shown in the picker's own form either way.
    void take_typed_day() {
        if (!typing_) return;
        const QDate taken = day();
        typing_.reset();
        setDate(taken);
    }

    /// What the operator has typed since coming to the day, or since it was last taken.
    std::optional<QString> typing_;
};

}  // namespace

DatePicker::DatePicker(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<DateWidget>(options)) {
    auto& edit = widget_of<DateWidget>(*this);
    edit.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The days that can be typed; the toolkit's own range would begin in 1752.
    edit.setDateRange({earliest_typed_year, 1, 1}, {9999, 12, 31});
    edit.setCalendarPopup(true);
    edit.calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    set_date(today());
    QObject::connect(&edit, &QDateEdit::userDateChanged,
                     [this] { run_event(*this, [this] { valuechanged(); }); });
}

Date DatePicker::date() const {
    const QDate day = widget_of<DateWidget>(*this).day();
    return {day.year(), day.month(), day.day()};
}

void DatePicker::set_date(Date date) {
    auto& edit = widget_of<DateWidget>(*this);
    const QSignalBlocker quiet{edit};
    edit.forget_typing();
    edit.setDate(to_qt(date.is_null() ? today() : date));
}

}  // namespace rt
