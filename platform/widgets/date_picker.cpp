#include "host_interface/windows/date_picker.h"

#include <QCalendarWidget>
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

/// Takes a day that is typed over its whole text as the grids take one, the digits alone among them. The
/// toolkit's edit takes a day only section by section, and puts back the earlier one when the digits run on.
class DateWidget : public QDateEdit {
private:
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        const bool character = typed.size() == 1 && typed.front().isPrint();
        if (character && !typing_over_ && lineEdit()->selectedText() == lineEdit()->text()) {
            typing_over_ = QString{};
        }
        if (typing_over_ && (character || event->key() == Qt::Key_Backspace)) {
            if (character && is_on_the_way(*typing_over_ + typed)) *typing_over_ += typed;
            if (!character) typing_over_->chop(1);
            const QSignalBlocker quiet{lineEdit()};
            lineEdit()->setText(*typing_over_);
            return event->accept();
        }
        if (typing_over_ && event->key() == Qt::Key_Escape) {
            typing_over_.reset();
            setDate(date());
            return event->accept();
        }
        take_typed_day();
        QDateEdit::keyPressEvent(event);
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

    void mousePressEvent(QMouseEvent* event) override {
        take_typed_day();
        QDateEdit::mousePressEvent(event);
    }

    /// Digits, and the separators that may come between them.
    static bool is_on_the_way(const QString& text) {
        return text.size() <= 10 && std::ranges::all_of(text, [](QChar c) {
                   return c.isDigit() || c == u'-' || c == u'/' || c == u'.';
               });
    }

    /// A text that is no day leaves the earlier one.
    void take_typed_day() {
        if (!typing_over_) return;
        const auto day = typed_date(std::exchange(typing_over_, std::nullopt)->toStdString());
        setDate(day ? to_qt(*day) : date());
    }

    /// What the operator has typed over the day.
    std::optional<QString> typing_over_;
};

}  // namespace

DatePicker::DatePicker(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<DateWidget>(options)) {
    auto& edit = widget_of<QDateEdit>(*this);
    edit.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit.setCalendarPopup(true);
    edit.calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    set_date(today());
    QObject::connect(&edit, &QDateEdit::userDateChanged,
                     [this] { run_event(*this, [this] { valuechanged(); }); });
}

Date DatePicker::date() const {
    const QDate day = widget_of<QDateEdit>(*this).date();
    return {day.year(), day.month(), day.day()};
}

void DatePicker::set_date(Date date) {
    auto& edit = widget_of<QDateEdit>(*this);
    const QSignalBlocker quiet{edit};
    edit.setDate(to_qt(date.is_null() ? today() : date));
}

}  // namespace rt
