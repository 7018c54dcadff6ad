/*
 * Fills a popup with the choices of the current cell, places it beside the cell and reports the
 * one picked. `open` fetches the choices, builds the rows, marks the held value and only then
 * measures and shows the window. Keys, clicks and Tab all end in `choose`, which turns the row
 * back into a choice by its position. Row `i` must therefore stand for `choices_[i]` from filling
 * until the list closes.
 */
#include "platform/widgets/grid/choice_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "platform/grid/grid_model.h"
#include "platform/widgets/grid/object_look.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

// Used both for the rows' size hints and for the window's height in `place`, which must agree or
// the last line is cut.
constexpr int line_height = 24;
constexpr int most_lines = 12;
constexpr int column_gap = 16;

/// From left to right.
std::vector<const ReportObject*> shown_fields(const Definition& definition) {
    // The pointers lead into the definition, so the result must not outlive it.
    std::vector<const ReportObject*> fields;
    for (const ReportObject& object : definition.objects) {
        const bool shown = !object.is_hidden() && !object.collapsed;
        if (shown && object.is_field() && object.band.kind == BandKind::detail) fields.push_back(&object);
    }
    // Fields at the same `x` keep the order of the definition.
    std::ranges::stable_sort(fields, {}, [](const ReportObject* object) { return object->at.x; });
    return fields;
}

QString heading_of(const Definition& definition, const ReportObject& field) {
    const auto found = std::ranges::find_if(definition.objects, [&](const ReportObject& object) {
        return object.band.kind == BandKind::header && object.under_first == field.name;
    });
    // A field without a header object under its name gets an empty heading.
    return found == definition.objects.end() ? QString{} : to_qt(found->text.value);
}

}  // namespace

ChoiceList::ChoiceList(QWidget* parent, std::function<void(const Value&)> chosen)
    : QTreeWidget(parent), chosen_(std::move(chosen)) {
    setWindowFlags(Qt::Popup);
    // Or a click on the cell's arrow would close the list and open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // Without tracking, `itemEntered` would come only while a mouse button is held.
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, theme::selection);
    colors.setColor(QPalette::HighlightedText, theme::text);
    setPalette(colors);
    // Pointer and arrow keys move the same current item, so Return takes the line last pointed at.
    connect(this, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) { setCurrentItem(item); });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
}

void ChoiceList::open(const GridModel& model, QRect cell) {
    const int column = model.definition().objects[model.editor().object()].column;
    choices_ = model.children().choices(column);
    if (choices_.empty()) return;

    clear();
    const Grid* list = model.children().list(column);
    // A grid with a single visible field gains nothing from columns and is shown as a plain list
    // of display texts.
    if (list && shown_fields(list->model().definition()).size() > 1) {
        fill_from_grid(list->model());
    } else {
        fill_from_choices();
    }
    const Value held = model.cell(model.editor().row(), column);
    // Relies on one row for each choice: a list grid must have as many rows as there are choices,
    // in the same order.
    for (int i = 0; i < std::ssize(choices_); ++i) {
        topLevelItem(i)->setSizeHint(0,
                                     {sizeHintForIndex(indexFromItem(topLevelItem(i))).width(), line_height});
        const bool same = right_trim(choices_[i].data.text()) == right_trim(held.text());
        // The first line is the fallback when nothing matches the held value; if several match,
        // the last one stays current.
        if (i == 0 || same) setCurrentItem(topLevelItem(i));
    }
    // Needs the finished rows, since widths and height are taken from them.
    place(cell);
    show();
    setFocus();
    scrollToItem(currentItem());
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: choose(currentItem()); break;
        case Qt::Key_Escape:
        case Qt::Key_F4: hide(); break;
        default: QTreeWidget::keyPressEvent(event);
    }
    // Keys that the tree has no use for are accepted too, so they do not travel on to the parent.
    event->accept();
}

void ChoiceList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) QTreeWidget::mousePressEvent(event);
}

bool ChoiceList::event(QEvent* event) {
    // A scroll area ignores the mouse on itself, which is where a popup hears of clicks elsewhere.
    if (event->type() == QEvent::MouseButtonPress) {
        // Clicks on the lines go to the viewport; a press that arrives here is on the frame, which
        // is swallowed, or outside, which closes the list.
        if (!rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) hide();
        return true;
    }
    // Caught here because `QWidget::event` would use Tab to move the focus before `keyPressEvent`
    // saw it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        choose(currentItem());
        return true;
    }
    return QTreeWidget::event(event);
}

void ChoiceList::fill_from_choices() {
    setColumnCount(1);
    setHeaderHidden(true);
    // The tree owns items created with it as parent, and `clear` deletes them at the next opening.
    for (const ListEntry& choice : choices_) new QTreeWidgetItem{this, {to_qt(choice.display)}};
}

void ChoiceList::fill_from_grid(const GridModel& list) {
    const auto fields = shown_fields(list.definition());
    QStringList headings;
    for (const ReportObject* field : fields) headings << heading_of(list.definition(), *field);
    setColumnCount(static_cast<int>(fields.size()));
    setHeaderLabels(headings);
    // The header is hidden only if all headings are empty.
    setHeaderHidden(headings.join(QString{}).isEmpty());

    // Grid rows count from 1 and tree items from 0, so row 1 becomes item 0.
    for (int row = 1; row <= list.row_count(); ++row) {
        auto* item = new QTreeWidgetItem{this};
        for (int i = 0; i < std::ssize(fields); ++i) {
            item->setText(i, to_qt(list.values().shown(*fields[i], row).text));
            item->setTextAlignment(i, to_qt(fields[i]->alignment.value));
        }
    }
}

void ChoiceList::place(QRect cell) {
    const int lines = topLevelItemCount();
    // Room for the scroll bar is added only when there are more lines than are shown at once.
    int width = 2 * frameWidth() + (lines > most_lines ? verticalScrollBar()->sizeHint().width() : 0);
    for (int i = 0; i < columnCount(); ++i) {
        const int heading = isHeaderHidden() ? 0 : header()->sectionSizeHint(i);
        const int needed = std::max(sizeHintForColumn(i), heading) + column_gap;
        setColumnWidth(i, needed);
        width += needed;
    }
    // Five choices take 5 * 24 = 120 pixels and twenty take 12 * 24 = 288, plus frame and header.
    const int height = 2 * frameWidth() + std::min(lines, most_lines) * line_height +
                       (isHeaderHidden() ? 0 : header()->sizeHint().height());

    // The list must have been given a parent, whose screen sets the limits.
    const QRect desktop = parentWidget()->screen()->availableGeometry();
    QRect area{cell.left(), cell.bottom() + 1, std::min(std::max(width, cell.width()), desktop.width()),
               height};
    // Ends on the pixel row just above the cell, so the cell stays visible.
    if (area.bottom() > desktop.bottom()) area.moveBottom(cell.top() - 1);
    // The width is at most the desktop's, so this shift cannot push the left edge off the desktop.
    if (area.right() > desktop.right()) area.moveRight(desktop.right());
    setMinimumSize(1, 1);
    setGeometry(area);
}

void ChoiceList::choose(QTreeWidgetItem* item) {
    // Hidden first, so that the callback runs with the list closed. Without a current item the
    // list just closes and nothing is reported.
    hide();
    if (item) chosen_(Value{choices_[indexOfTopLevelItem(item)].data});
}

}  // namespace rt
