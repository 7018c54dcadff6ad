/*
 * Shows the pages as sheets in a scrolling column, painting those in sight. The sizes form a
 * chain: the viewport's width gives the zoom, the zoom the paper, the paper the pitch, and the
 * scroll range, the jumps and the painting all count in pitches. None of it is stored, so `follow`
 * has to run after a change of pages or width, or the scroll bar keeps an outdated range.
 */
#include "platform/widgets/grid/page_preview.h"

#include <QScrollBar>
#include <algorithm>

#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

constexpr int margin = 16;
/// Below each page, with its number.
constexpr int gap = 28;
constexpr qreal largest_zoom = 1.25;

}  // namespace

PagePreview::PagePreview(GridView& view) : QAbstractScrollArea(&view), view_(view) {
    setFrameShape(NoFrame);
    setFocusProxy(&view);
    // The zoom follows the width, which a bar that came and went would keep changing.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(24);
}

void PagePreview::follow() {
    const int height = margin + view_.model().layout().page_count() * pitch();
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void PagePreview::show_page(int number) {
    // Leaves the margin of 16 pixels above the sheet, since `draw_sheet` adds it to the same
    // multiple of the pitch.
    verticalScrollBar()->setValue((number - 1) * pitch());
}

void PagePreview::paintEvent(QPaintEvent*) {
    QPainter painter{viewport()};
    painter.fillRect(viewport()->rect(), theme::rule);
    view_.look([&] {
        const int top = verticalScrollBar()->value();
        const int last = std::min(view_.model().layout().page_count(), (top + height()) / pitch() + 1);
        // With a pitch of 828, scrolled to 900 in a view 600 high, this starts at 900 / 828 + 1 =
        // 2 and ends at 1500 / 828 + 1 = 2.
        for (int number = top / pitch() + 1; number <= last; ++number) draw_sheet(painter, number);
    });
}

void PagePreview::resizeEvent(QResizeEvent*) {
    view_.look([this] { follow(); });
}

qreal PagePreview::zoom() const {
    const qreal room = viewport()->width() - 2 * margin;
    // A very narrow view makes `room` negative; the clamp then holds the zoom at 0.2. The inner
    // maximum keeps a page without width from dividing by zero.
    return std::clamp(room / std::max(1, page_pixels(view_.model().definition()).width()), 0.2, largest_zoom);
}

QSize PagePreview::paper() const {
    return page_pixels(view_.model().definition()) * zoom();
}

int PagePreview::pitch() const {
    return paper().height() + gap;
}

void PagePreview::draw_sheet(QPainter& painter, int number) const {
    const int top = margin + (number - 1) * pitch() - verticalScrollBar()->value();
    const QRect sheet{QPoint{(viewport()->width() - paper().width()) / 2, top}, paper()};
    painter.fillRect(sheet.adjusted(-1, -1, 1, 2), theme::border);
    painter.fillRect(sheet, Qt::white);
    const Text caption =
        "第 " + to_text(number) + " 页，共 " + to_text(view_.model().layout().page_count()) + " 页";
    draw_text(painter, {sheet.left(), sheet.bottom() + 2, sheet.width(), gap - 4}, caption,
              {theme::font(), {}, theme::muted_text, Alignment::center});

    painter.save();
    painter.setClipRect(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the sheet's corner in viewport pixels; `draw_page` then works in
    // unzoomed page pixels.
    painter.translate(sheet.topLeft());
    painter.scale(zoom(), zoom());
    draw_page(painter, view_.model(), number);
    painter.restore();
}

}  // namespace rt
