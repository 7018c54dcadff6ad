/*
 * Shows a grid model in a scrolling widget and keeps the two in step. Changes reported by the
 * model are not followed at once: `content_changed` starts a timer, and `catch_up` then brings
 * preview, scroll bars, cursor, editor and messages up to date in one go. Input from keys and
 * mouse runs inside `act`, which catches up right after it; painting and measuring run inside
 * `look`. The keyboard focus stays with the view, which passes events on to a single line edit
 * that is moved from cell to cell.
 */
#include "platform/widgets/grid/grid_view.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "platform/grid/scoped_value.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/grid/cell_line_edit.h"
#include "platform/widgets/grid/choice_list.h"
#include "platform/widgets/grid/grid_keys.h"
#include "platform/widgets/grid/page_preview.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

constexpr int scroll_step = 24;

/// How far to scroll so that a stretch comes inside a window; its start wins when it is too long.
int shortfall(int start, int end, int window_start, int window_end) {
    // For a window from 100 to 300: a stretch from 50 to 90 gives -50, one from 280 to 340 gives
    // 40, and one from 120 to 200 gives 0. One from 150 to 500 would need 200 but gets 50, which
    // brings its start to the top. The early return also keeps the upper bound of the clamp from
    // falling below 0.
    if (start < window_start) return start - window_start;
    return std::clamp(end - window_end, 0, start - window_start);
}

void scroll_by(QScrollBar& bar, int distance) {
    bar.setValue(bar.value() + distance);
}

QLabel* make_refusal_label(QWidget* parent) {
    auto* label = new QLabel{parent};
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(
        QStringLiteral("background: #fdf0f0; color: #a4262c; border: 1px solid #e8a9ab; border-radius: 3px; "
                       "padding: 2px 4px"));
    // A click on the message reaches the grid under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

}  // namespace

// Typed text goes through `act`, since taking it may run scripts; a change of selection is just
// noted.
GridView::GridView(GridControl& control, GridModel& model, const GridControl::Options& options)
    : control_(control),
      model_(model),
      scroll_bars_(options.scroll_bars),
      line_edit_(
          new CellLineEdit{viewport(), [this](const Text& text) { act([&] { model_.editor().type(text); }); },
                           [this](int start, int length) { model_.editor().note_selection(start, length); },
                           [this](const Text& reason) { value_refused(reason); }}),
      refusal_(make_refusal_label(viewport())),
      failed_read_(make_refusal_label(viewport())) {
    failed_read_->setWordWrap(true);
    setFrameShape(options.border ? StyledPanel : NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button held are needed for the shape of the cursor and the `mousemove`
    // event.
    viewport()->setMouseTracking(true);
    // Qt then does not clear the viewport before painting, which `paintEvent` relies on when it
    // returns without drawing.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(scroll_step);
    verticalScrollBar()->setSingleStep(scroll_step);
    behind_.setSingleShot(true);
    behind_.callOnTimeout(this, [this] { catch_up(); });
    model_.set_observer(this);
}

GridView::~GridView() {
    // The model must not report to a view that is gone.
    model_.set_observer(nullptr);
}

// A picture of the present scroll position and size. After scrolling, a new one has to be taken.
Screen GridView::screen() const {
    return {model_, viewport()->size(), {horizontalScrollBar()->value(), verticalScrollBar()->value()}};
}

bool GridView::act(const std::function<void()>& action) {
    const bool done = run_event(control_, action);
    // The action may have closed the control, so nothing of the view is touched before this check.
    if (!control_.is_valid()) return false;
    catch_up();
    return done;
}

void GridView::look(const std::function<void()>& work) const {
    try {
        work();
    } catch (const std::exception&) {
        // A fault in an expression would come back with every paint. It is reported once for each
        // state of the data: the version stored last time is compared with the present one.
        if (std::exchange(faulty_version_, model_.data_version()) == model_.data_version()) return;
        // Thrown later from the work queue, since this may be running inside a paint event.
        post_work([fault = std::current_exception()] { std::rethrow_exception(fault); });
    }
}

void GridView::catch_up() {
    // Setting the scroll bars below resizes the viewport, and `resizeEvent` calls this again.
    if (catching_up_) return;
    const ScopedValue busy{catching_up_, true};
    // This run does what the timer was waiting to do.
    behind_.stop();
    look([this] {
        // The order matters. The scroll range must be set before the cursor's row is scrolled to,
        // or the new position would be cut to the old range, and the editor is placed once the
        // scrolling is done.
        follow_preview();
        follow_extent();
        follow_cursor();
        place_editor();
        place_failed_read();
    });
    viewport()->update();
}

void GridView::reveal(CellAddress cell) {
    const Screen now = screen();
    const QRect body = now.window_of(BandKind::detail);
    if (const auto line = now.area_of_row(cell.row)) {
        // Of a form's block that is taller than the view, the cell alone will do.
        if (line->height() <= body.height() || cell.object < 0)
            scroll_by(*verticalScrollBar(),
                      shortfall(line->top(), line->bottom(), body.top(), body.bottom()));
    }
    // Taken again, as the scrolling above has moved the cells.
    const Screen then = screen();
    if (const auto area = then.area_of(cell)) {
        // A cell is measured against the part of the view where its own band is drawn, which for a
        // header is not that of the rows.
        const QRect window = then.window_of(model_.definition().objects[cell.object].band.kind);
        scroll_by(*verticalScrollBar(),
                  shortfall(area->top(), area->bottom(), window.top(), window.bottom()));
        scroll_by(*horizontalScrollBar(),
                  shortfall(area->left(), area->right(), window.left(), window.right()));
    }
}

void GridView::step(CellEditor::Direction direction) {
    const bool leaves =
        model_.definition().page.preview || model_.editor().step(direction) == CellEditor::Step::left_grid;
    if (leaves && control_.is_valid()) {
        // The base class is named because the view's own `focusNextPrevChild` would lead back
        // here.
        QAbstractScrollArea::focusNextPrevChild(direction == CellEditor::Direction::forward);
    }
}

void GridView::drop_down() {
    catch_up();
    reveal(cursor_);
    // A true answer from the event keeps the list shut.
    if (control_.dropdown() || !control_.is_valid()) return;
    // Looked up after the event, whose script may have moved the cursor or changed the definition.
    // The second `catch_up` brings `cursor_` and the scroll position in line with that.
    const EditStyle* style = open_edit_style(model_);
    catch_up();
    const auto area = screen().area_of(cursor_);
    if (!style || !has_list(*style) || style->display_only || !area) return;
    if (!list_)
        list_ =
            new ChoiceList{this, [this](const Value& value) { act([&] { model_.editor().choose(value); }); }};
    list_->open(model_, {viewport()->mapToGlobal(area->topLeft()), area->size()});
}

// Null when the open cell takes no typed text: no cell is open, it is a check box, or its list
// allows choosing alone. Keys and clicks are shared out by this answer.
CellLineEdit* GridView::line_edit() const {
    const EditStyle* style = open_edit_style(model_);
    if (!style || style->kind == EditKind::check_box) return nullptr;
    // A list without entries is there for a calendar, and a date is quicker typed.
    const Column& column =
        model_.definition().columns[model_.definition().objects[model_.editor().object()].column];
    const bool lists_nothing = style->kind == EditKind::drop_down_list && column.code_table.empty();
    return !has_list(*style) || style->allow_edit || lists_nothing ? line_edit_ : nullptr;
}

ChoiceList* GridView::open_list() const {
    // The list is kept once made, so its visibility tells whether it is open.
    return list_ && list_->isVisible() ? list_ : nullptr;
}

Text GridView::refusal_shown() const {
    return refusal_->isHidden() ? Text{} : from_qt(refusal_->text());
}

Text GridView::failed_read_shown() const {
    return failed_read_->isHidden() ? Text{} : from_qt(failed_read_->text());
}

void GridView::hold(std::optional<DateTime> moment) {
    model_.hold_clock(moment);
    content_changed();
}

void GridView::dismiss_refusal() {
    // The message itself disappears with the next `catch_up`, when `is_refused` no longer holds.
    refused_cell_ = {};
    content_changed();
}

bool GridView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // For the caret to blink. The focus may be moving in the middle of a script, so the rest waits.
            static_cast<QObject*>(line_edit_)->event(event);
            mouse_.let_go();
            content_changed();
            // The grid's own drop-down takes the focus only to give it back.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Scripts hear nothing of a focus that goes to a popup and back.
            if (reason == Qt::PopupFocusReason || (list_ && list_->isVisible())) break;
            const bool in = event->type() == QEvent::FocusIn;
            run_event(control_, [&] { in ? control_.getfocus() : control_.losefocus(); });
            break;
        }
        case QEvent::Show: content_changed(); break;
        case QEvent::ShortcutOverride:
            // Lets the line edit claim its editing keys, such as those for copy and paste, before
            // they are taken as shortcuts of the window.
            if (!line_edit_->isHidden()) static_cast<QObject*>(line_edit_)->event(event);
            break;
        default: break;
    }
    return QAbstractScrollArea::event(event);
}

bool GridView::viewportEvent(QEvent* event) {
    return mouse_.handle(*event) || QAbstractScrollArea::viewportEvent(event);
}

bool GridView::focusNextPrevChild(bool next) {
    dismiss_refusal();
    act([&] { step(next ? CellEditor::Direction::forward : CellEditor::Direction::backward); });
    // True in any case, so Qt does not look for the next widget itself. `step` passes the focus on
    // when the last cell is left.
    return true;
}

void GridView::paintEvent(QPaintEvent*) {
    // What was drawn last stays, as the rows may be half changed.
    if (!model_.redraws()) return;
    QPainter painter{viewport()};
    painter.fillRect(viewport()->rect(), palette().base());
    look([&] {
        const bool typing = !line_edit_->isHidden();
        // The width is counted from the start of the content: scrolled by 200, a viewport of 600
        // is drawn up to 800.
        screen().draw(painter, {.width = horizontalScrollBar()->value() + viewport()->width(),
                                .has_focus = typing || holds_focus(),
                                .is_typing = typing,
                                .is_refused = is_refused(),
                                .pressed = mouse_.pressed_button()});
    });
}

void GridView::resizeEvent(QResizeEvent*) {
    catch_up();
}

void GridView::scrollContentsBy(int, int) {
    // While catching up this is left out, as the editor is placed at the end of that run anyway.
    if (!catching_up_) look([this] { place_editor(); });
    viewport()->update();
}

void GridView::keyPressEvent(QKeyEvent* event) {
    catch_up();
    if (model_.definition().page.preview) {
        static_cast<QObject*>(preview_)->event(event);
        return;
    }
    // Stays true if the action ends before `handle_key` returns, so that an Enter cut short does
    // not go on to press the window's default button.
    bool used = true;
    act([&] { used = handle_key(*this, *event); });
    event->setAccepted(used);
}

void GridView::inputMethodEvent(QInputMethodEvent* event) {
    dismiss_refusal();
    catch_up();
    act([&] {
        if (!line_edit()) return;
        // The cell may have been scrolled away; the text being composed should appear where the
        // operator can see it.
        reveal(cursor_);
        static_cast<QObject*>(line_edit_)->event(event);
    });
}

QVariant GridView::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return testAttribute(Qt::WA_InputMethodEnabled);
    const QVariant answer = line_edit_->inputMethodQuery(query);
    const bool is_place = query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle;
    // The line edit answers in its own coordinates, while the input method asks the view. Without
    // the shift its window would open at the wrong place.
    return is_place ? answer.toRect().translated(line_edit_->mapTo(this, QPoint{})) : answer;
}

void GridView::content_changed() {
    // One waiting run covers any number of changes. With a delay of 0 it comes once control is
    // back in the event loop. While the model has drawing off, none is started.
    if (!behind_.isActive() && model_.redraws()) behind_.start(0);
}

void GridView::editor_changed() {
    content_changed();
}

void GridView::value_refused(const Text& reason) {
    refusal_->setText(to_qt(reason));
    refused_cell_ = current_cell(model_);
    // Brings the row back if it was scrolled out of sight, so that the message can be seen.
    wanted_row_ = refused_cell_.row;
    content_changed();
}

void GridView::bring_into_view(int row) {
    // Just noted for the next `catch_up`; of several requests before it, the last one counts.
    wanted_row_ = row;
    content_changed();
}

int GridView::first_row_in_view() const {
    // A script that has just scrolled must be answered as if the view had already followed.
    const_cast<GridView*>(this)->catch_up();
    return screen().first_row();
}

int GridView::horizontal_scroll() const {
    const_cast<GridView*>(this)->catch_up();
    return pixels_to_units(horizontalScrollBar()->value(), Axis::x);
}

void GridView::set_horizontal_scroll(int position) {
    catch_up();
    horizontalScrollBar()->setValue(units_to_pixels(position, Axis::x));
}

bool GridView::holds_focus() const {
    // Unlike `hasFocus`, this stays true while another window is active, so the open editor does
    // not vanish.
    return window()->focusWidget() == this;
}

bool GridView::is_refused() const {
    // The refusal holds as long as the cursor stays in that cell and the typed text is still
    // there.
    return refused_cell_ == current_cell(model_) && model_.editor().is_dirty();
}

void GridView::follow_preview() {
    const bool wanted = model_.definition().page.preview;
    // Made the first time a preview is wanted, and just hidden afterwards.
    if (wanted && !preview_) preview_ = new PagePreview{*this};
    if (!preview_) return;
    preview_->setVisible(wanted);
    if (!wanted) return;
    preview_->setGeometry(contentsRect());
    preview_->follow();
    // The row is read but not cleared; `follow_cursor` does that later in the same run.
    if (wanted_row_ > 0) preview_->show_page(model_.layout().page_of(wanted_row_));
}

void GridView::follow_extent() {
    const QSize content = model_.definition().page.preview ? QSize{0, 0} : Screen::content_size(model_);
    // A direction without a bar counts as having no content, so its range below becomes 0.
    const int width = scroll_bars_ == ScrollBars::both ? content.width() : 0;
    const int height = scroll_bars_ == ScrollBars::none ? 0 : content.height();

    // Each bar takes room that may call for the other.
    const int bar = verticalScrollBar()->sizeHint().width();
    const QSize whole = contentsRect().size();
    // In a room of 400 by 300 with bars of 16, content of 395 by 310 needs the bar at the side.
    // That leaves a width of 384, which is now too little for 395, so the lower bar comes as well.
    const bool down = height > whole.height() - (width > whole.width() ? bar : 0);
    const bool across = width > whole.width() - (down ? bar : 0);
    const QSize room = whole - QSize{down ? bar : 0, across ? bar : 0};
    horizontalScrollBar()->setRange(0, std::max(0, width - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, height - room.height()));
    // A page is what shows of the rows themselves, without header and summary; `turn_page` counts
    // its lines from it.
    verticalScrollBar()->setPageStep(std::max(scroll_step, screen().window_of(BandKind::detail).height()));
    // Unlike the toolkit's own coming and going of bars, this resizes the viewport at once.
    setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void GridView::follow_cursor() {
    const CellAddress before = std::exchange(cursor_, current_cell(model_));
    // An open list belongs to the cell that was left.
    if (before != cursor_ && list_) list_->hide();
    // A row asked for by `bring_into_view` or by a refusal goes before the cursor's own.
    if (before.row != cursor_.row && wanted_row_ == 0) wanted_row_ = cursor_.row;
    // Until it is shown the view cannot be sure of its size, and a held button must stay under the mouse.
    if (!isVisible() || mouse_.pressed_button().object >= 0) return;

    // A change of row alone never scrolls sideways: the operator may have clicked far from the open column.
    const int wanted = std::exchange(wanted_row_, 0);
    const bool entered = before.object != cursor_.object && holds_focus() && model_.editor().is_open();
    const bool to_cell = entered || (wanted > 0 && is_refused());
    if (to_cell) reveal(cursor_);
    // Skipped when revealing the cell has already brought the same row into view.
    if (wanted > 0 && !(to_cell && wanted == cursor_.row)) reveal({wanted});
}

void GridView::place_editor() {
    const Screen now = screen();
    // Empty when no cell is open or the open one has no place on the screen.
    const auto area = model_.editor().is_open() ? now.area_of(current_cell(model_)) : std::nullopt;
    const bool refused = area && is_refused();
    if (refused) place_refusal(*area);
    refusal_->setVisible(refused);

    // A held grid still shows what was typed and not yet taken, but offers nothing more to type into.
    const bool held = model_.held_clock().has_value();
    // Text that is typed but not yet taken keeps the editor visible even without the focus.
    const bool typing = area && line_edit() && ((holds_focus() && !held) || model_.editor().is_dirty());
    if (typing) {
        line_edit_->follow(model_);
        QRect inside = area->adjusted(1, 1, -1, -1);
        // The arrow stays free of the editor, so that a click on it is seen as one that opens the
        // list.
        if (has_list(*open_edit_style(model_))) inside.setRight(arrow_area(*area).left());
        line_edit_->setGeometry(inside);
        // Its cell may be scrolled under the header.
        const QRect window = now.window_of(model_.definition().objects[model_.editor().object()].band.kind);
        // Cuts off what lies outside the band's part of the view. The mask is counted from the
        // editor's own corner, hence the shift.
        line_edit_->setMask(window.translated(-inside.topLeft()));
    } else {
        line_edit_->leave_cell();
    }
    line_edit_->setVisible(typing);

    // A hidden entry, such as a password, and a field that is just read are kept from the input
    // method.
    const bool composes = typing && line_edit_->echoMode() == QLineEdit::Normal && !line_edit_->isReadOnly();
    if (composes != testAttribute(Qt::WA_InputMethodEnabled))
        setAttribute(Qt::WA_InputMethodEnabled, composes);
    // The caret may have moved with the cell, and the input method has to follow it.
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput | Qt::ImHints);
}

void GridView::place_failed_read() {
    // An empty list after a failed read would look like nothing there: it says why it is empty instead.
    const bool failed =
        model_.row_count() == 0 && !model_.failed_read().is_empty() && !model_.definition().page.preview;
    failed_read_->setVisible(failed);
    if (!failed) return;
    // The server indents the lines of its words with tabs, which a label would show as a wide gap.
    const QString text = to_qt("未能读取数据：" + model_.failed_read()).replace(u'\t', QString{});
    failed_read_->setText(text);
    constexpr int margin = 8;
    // The label's padding and border.
    constexpr int frame = 12;
    const int room = std::max(0, viewport()->width() - 2 * margin);
    // As wide as the text needs, up to the room there is: in a viewport of 300 a text of 500 gets
    // 284 and wraps, which is why the height is asked for afterwards.
    const int width =
        std::min(room, failed_read_->fontMetrics().boundingRect(QRect{}, 0, text).width() + frame);
    const int height = failed_read_->heightForWidth(width);
    // Below what the grid draws without rows, its header and summary.
    const int top = Screen::content_size(model_).height() - verticalScrollBar()->value() + margin;
    // Moved up if it would pass the lower edge, but not above the top: a message too tall for the
    // view shows its beginning.
    failed_read_->setGeometry(margin, std::max(0, std::min(top, viewport()->height() - height)), width,
                              height);
}

void GridView::place_refusal(QRect cell) {
    QRect label{cell.bottomLeft() + QPoint{0, 3}, refusal_->sizeHint()};
    // Without room below, the message goes above the cell. The second bound keeps its top at 0 or
    // lower down.
    if (label.bottom() >= viewport()->height())
        label.moveBottom(std::max(cell.top() - 3, label.height() - 1));
    // Shifted left to fit the width; if it is wider than the view, its start stays visible.
    label.moveLeft(std::max(0, std::min(label.left(), viewport()->width() - label.width())));
    refusal_->setGeometry(label);
}

}  // namespace rt
