#include "host_interface/windows/date_picker.h"

#include <QCalendarWidget>
#include <QDateEdit>

#include "platform/widgets/peer.h"

namespace rt {
namespace {

QDate to_qt(Date day) {
    return {day.year(), day.month(), day.day()};
}

}  // namespace

DatePicker::DatePicker(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<QDateEdit>(options)) {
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
