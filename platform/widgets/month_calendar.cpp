/*
 * Shows a month calendar as a control and reports to scripts the day picked or a wish to close it.
 * While visible, the calendar filters the events of the whole application: Esc in its window, or a
 * press outside the panel it stands on, ends in dismissed(). A clicked or activated day ends in
 * picked(). Both pass through run_event, so nothing is called once the control is no longer valid.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

#include "host_interface/windows/controls.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

Date from_qt(QDate day) {
    return {day.year(), day.month(), day.day()};
}

class CalendarWidget : public QCalendarWidget {
public:
    CalendarWidget() {
        setVerticalHeaderFormat(NoVerticalHeader);
        setHorizontalHeaderFormat(SingleLetterDayNames);
        setFirstDayOfWeek(Qt::Monday);
        QTextCharFormat weekend;
        weekend.setForeground(theme::muted_text);
        for (const auto day : {Qt::Saturday, Qt::Sunday}) setWeekdayTextFormat(day, weekend);
        // Without this, the header's own minimum width would keep the seven day columns from
        // shrinking to fit a narrow calendar.
        if (auto* days = findChild<QTableView*>()) days->horizontalHeader()->setMinimumSectionSize(0);
        lighten_navigation_bar();
    }

    std::function<void()> on_dismiss;

private:
    void lighten_navigation_bar() {
        // These are the names the toolkit gives its inner widgets; where one is not found, the
        // step is skipped and the toolkit's look stays.
        if (auto* bar = findChild<QWidget*>("qt_calendar_navigationbar")) {
            QPalette colors = bar->palette();
            colors.setColor(QPalette::Highlight, theme::field);
            colors.setColor(QPalette::HighlightedText, theme::text);
            bar->setPalette(colors);
        }
        for (const auto& [name, picture] : {std::pair{"qt_calendar_prevmonth", "chevron-left"},
                                            std::pair{"qt_calendar_nextmonth", "chevron-right"}}) {
            if (auto* button = findChild<QToolButton*>(name)) button->setIcon(picture_icon(picture));
        }
    }

    // Clicks elsewhere are seen only by watching the whole application.
    void showEvent(QShowEvent*) override { qApp->installEventFilter(this); }
    // The filter must go with the calendar, or presses elsewhere would go on dismissing one that
    // is already hidden.
    void hideEvent(QHideEvent*) override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* target, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(target);
        // The application's filter also sees objects that are not widgets, for which the cast
        // gives null. Events of other windows are left alone.
        if (widget && widget->window() == window()) {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // Esc is consumed here, so the window does not act on it as well; an outside press
                // below still goes on to the widget it hit.
                on_dismiss();
                return true;
            }
            if (event->type() == QEvent::MouseButtonPress &&
                is_outside(*static_cast<QMouseEvent*>(event), *widget)) {
                on_dismiss();
            }
        }
        return QCalendarWidget::eventFilter(target, event);
    }

    /// The panel that it stands on, with whatever buttons that has, counts as inside.
    bool is_outside(const QMouseEvent& click, const QWidget& target) const {
        // Needs a parent, which attaching the peer provides. The press is relative to its target,
        // so it goes through screen coordinates: a press at (5, 5) in a target at (300, 200) is
        // (305, 205) on the screen, and (205, 105) in a panel at (100, 100).
        const QWidget& panel = *parentWidget();
        return !panel.rect().contains(panel.mapFromGlobal(target.mapToGlobal(click.pos())));
    }
};

}  // namespace

MonthCalendar::MonthCalendar(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<CalendarWidget>(options)) {
    auto& calendar = widget_of<CalendarWidget>(*this);
    set_date(null);
    // The filter calls on_dismiss without checking it, so it has to be set before events are
    // delivered.
    calendar.on_dismiss = [this] { run_event(*this, [this] { dismissed(); }); };
    const auto pick = [this](QDate day) { run_event(*this, [&] { picked(from_qt(day)); }); };
    QObject::connect(&calendar, &QCalendarWidget::clicked, pick);
    QObject::connect(&calendar, &QCalendarWidget::activated, pick);
}

Date MonthCalendar::date() const {
    return from_qt(widget_of<QCalendarWidget>(*this).selectedDate());
}

void MonthCalendar::set_date(Date date) {
    // A null date selects today. Selecting from code raises neither clicked nor activated, so
    // picked() does not run.
    if (date.is_null()) date = today();
    widget_of<QCalendarWidget>(*this).setSelectedDate({date.year(), date.month(), date.day()});
}

}  // namespace rt
