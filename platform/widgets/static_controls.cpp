// The controls that only show something.

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

#include "host_interface/windows/controls.h"
#include "platform/widgets/flat_style.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {

/// The 3-D edge of the desktop's classic controls: light above and left for one that stands out, dark for
/// one that sinks in.
void draw_edge(QPainter& painter, QRect place, Edge border) {
    if (border == Edge::none) return;
    if (border == Edge::box) {
        painter.setPen(theme::border);
        // A one-pixel pen adds a pixel to the right and below, so for a place of 100 by 20 the
        // rectangle is 99 by 19.
        painter.drawRect(place.adjusted(0, 0, -1, -1));
        return;
    }
    const QColor light{0xff, 0xff, 0xff};
    const QColor dark{0xa0, 0xa6, 0xb0};
    const QColor top_left = border == Edge::raised ? light : dark;
    const QColor bottom_right = border == Edge::raised ? dark : light;
    const QRect edge = place.adjusted(0, 0, -1, -1);
    painter.setPen(top_left);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    // Drawn second, so the two corners that both pairs of lines share take this colour.
    painter.setPen(bottom_right);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
}

namespace {

/// A static text's "&" underlines the character after it, as on a button, and "&&" is one "&".
struct AccessKeyText {
    QString shown;
    /// Of the underlined character in `shown`; -1 for none.
    int underlined = -1;
};

AccessKeyText without_access_key(const QString& text) {
    AccessKeyText result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "A&&B(&C)" becomes "A&B(C)" with 4 underlined: the first pair yields a plain "&", and
        // the later mark records the length of `shown` before C is added. A "&" at the very end
        // has nothing to mark and is shown, and after the first key further ones lose their mark
        // without an underline.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && result.underlined < 0) result.underlined = int(result.shown.size());
        }
        result.shown += text[i];
    }
    return result;
}

/// Sets its lines as tightly as the layouts expect, and takes a slightly smaller font rather than clip.
class LabelWidget : public QWidget {
public:
    void set_text(const Text& text) {
        text_ = text;
        setAccessibleName(without_access_key(to_qt(text)).shown);
        paint_due = true;
        update();
    }
    const Text& text() const { return text_; }

    Alignment alignment = Alignment::left;
    QColor color = theme::text;
    QColor background = Qt::transparent;
    Edge border = Edge::none;
    std::function<void()> on_click;
    /// Raised once the label has been drawn anew for a change of its own, if it is wanted.
    std::function<bool()> wants_painted;
    // Called without a check, so it must be set wherever wants_painted is.
    std::function<void()> on_painted;
    // Separates a change of the label's own (its first painting, a new text, size or place) from a
    // repaint because it was uncovered or recoloured, which raises nothing.
    bool paint_due = true;

private:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && on_click) on_click();
    }
    void resizeEvent(QResizeEvent*) override { paint_due = true; }
    void moveEvent(QMoveEvent*) override { paint_due = true; }

    void paintEvent(QPaintEvent*) override {
        {
            // This painter must be gone before draw_text() opens its own, since a widget takes one
            // active painter at a time; hence the block.
            QPainter painter{this};
            if (background.alpha() > 0) painter.fillRect(rect(), background);
            draw_edge(painter, rect(), border);
        }
        draw_text();
        // The exchange comes first, so the flag is cleared even when nobody wants the event.
        if (!std::exchange(paint_due, false) || !wants_painted || !wants_painted()) return;
        // Waits for the event loop, so that the handler runs after painting has finished and may
        // change the label. With `this` as context, the call is dropped if the label is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { on_painted(); });
    }

    void draw_text() {
        // Carriage returns go before the key's position is counted. The line feeds are then
        // replaced one for one by the separator at which QTextLayout breaks, so `underlined` stays
        // right.
        const AccessKeyText shown = without_access_key(to_qt(text_).remove(u'\r'));
        QTextLayout layout{QString{shown.shown}.replace(u'\n', QChar::LineSeparator)};
        if (shown.underlined >= 0) {
            QTextLayout::FormatRange key{.start = shown.underlined, .length = 1, .format = {}};
            key.format.setFontUnderline(true);
            layout.setFormats({key});
        }
        QTextOption option{to_qt(alignment)};
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);

        QFont face = font();
        const int least_size = face.pixelSize() * 5 / 6;
        // Each try lays the text out anew, so the layout is left in the size that is drawn. From
        // 12 pixels it tries 11 and then 10, the least; text that fills a single line is not
        // shrunk, however low the label.
        while (set_lines(layout, face) > height() && layout.lineCount() > 1 &&
               face.pixelSize() > least_size) {
            face.setPixelSize(face.pixelSize() - 1);
        }

        // A label beside an edit or a button shares its middle; one with room for a paragraph starts at the
        // top.
        const int spare = height() - layout.lineCount() * theme::line_height(face);
        // With lines of 16, one line in a height of 24 has 8 to spare and starts at 4; in a height
        // of 60 it has 44, not under 32, and starts at the top. A single line too tall for the
        // label stays centred, while several that overflow start at the top, so that the first can
        // be read.
        const bool centred = spare < 2 * theme::line_height(face) && (spare > 0 || layout.lineCount() == 1);
        // Three lines of 16 in a height of 100 leave 52, more than the 18 that the leading takes,
        // so they are set 22 apart.
        if (!centred && spare >= layout.lineCount() * paragraph_leading)
            set_lines(layout, face, paragraph_leading);
        QPainter painter{this};
        painter.setPen(isEnabled() ? color : theme::greyed_text(color, background));
        layout.draw(&painter, QPointF(0, centred ? spare / 2 : 0));
    }

    static constexpr int paragraph_leading = 6;

    /// Gives the height of the lines.
    int set_lines(QTextLayout& layout, const QFont& face, int leading = 0) const {
        // Lines advance by this step rather than by their natural height, and each is centred
        // within its step. The height returned is therefore the number of lines times the step.
        const int step = theme::line_height(face) + leading;
        int top = 0;
        layout.setFont(face);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), top += step) {
            line.setLineWidth(width());
            line.setPosition({0, top + (step - line.height()) / 2 - 0.5});
        }
        layout.endLayout();
        return top;
    }

    Text text_;
};

class LineWidget : public QWidget {
    void paintEvent(QPaintEvent*) override {
        // The longer side gives the direction, and a square counts as horizontal.
        const QRect line =
            width() >= height() ? QRect{0, height() / 2, width(), 1} : QRect{width() / 2, 0, 1, height()};
        QPainter{this}.fillRect(line, theme::border);
    }
};

class GroupWidget : public QWidget {
public:
    QString title;
    QColor title_color = theme::text;

private:
    // Layouts put the first control of a box close under its top edge, often over the title's line: the
    // title's ink therefore starts at the very top, and the frame runs through its middle.
    void paintEvent(QPaintEvent*) override {
        constexpr int indent = 8;
        constexpr int gap = 4;
        // Without a title a full-height character is measured in its place, so the frame's top
        // edge still has a height to go by; the title's width is then 0 and leaves no gap.
        const QRect ink = fontMetrics().tightBoundingRect(title.isEmpty() ? QStringLiteral("口") : title);
        // The ink's top is measured from the baseline, upwards being negative: -9 puts the
        // baseline at 9 and the ink's first row at 0.
        const int baseline = -ink.top();
        const int title_width = title.isEmpty() ? 0 : fontMetrics().horizontalAdvance(title) + 2 * gap;
        const QRect title_place{indent, 0, title_width, ink.height()};

        QPainter painter{this};
        // Leaves a gap in the frame for the title without painting behind it, so whatever lies
        // under the box shows through.
        painter.setClipRegion(QRegion{rect()} - title_place);
        draw_panel(painter, rect().adjusted(0, ink.height() / 2, 0, 0), Qt::transparent, theme::border);
        painter.setClipping(false);
        painter.setPen(isEnabled() ? title_color : theme::disabled_text);
        painter.drawText(QPoint{indent + gap, baseline}, title);
    }
};

class ProgressWidget : public QWidget {
public:
    int percent = 0;

private:
    void paintEvent(QPaintEvent*) override {
        const int thickness = std::min(height(), 10);
        QRect bar{0, (height() - thickness) / 2, width(), thickness};
        QPainter painter{this};
        draw_panel(painter, bar, theme::rule, Qt::transparent);
        // Relies on a percent from 0 to 100, which set_position() ensures: 45 of a width of 200
        // fills 90.
        bar.setWidth(width() * percent / 100);
        if (percent > 0) draw_panel(painter, bar, theme::accent, Qt::transparent);
    }
};

/// A line is often given no thickness at all.
Line::Options with_thickness(Line::Options options) {
    options.at.width = std::max(options.at.width, 5);
    options.at.height = std::max(options.at.height, 4);
    return options;
}

}  // namespace

Label::Label(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<LabelWidget>(options)) {
    auto& label = widget_of<LabelWidget>(*this);
    // Labels are often laid out wider than their text, over the edge of a neighbour.
    if (options.clickable) {
        label.on_click = [this] { run_event(*this, [this] { clicked(); }); };
    } else {
        label.setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Asked at each due painting rather than once here, so a label without a script for the event
    // starts no timer.
    label.wants_painted = [this] { return paint.is_scripted(); };
    label.on_painted = [this] { run_event(*this, [this] { paint(); }); };
    label.alignment = options.alignment;
    if (options.color) label.color = theme::color(*options.color);
    if (options.background) label.background = theme::color(*options.background);
    label.border = options.border;
    label.set_text(options.text);
}

void Label::set_color(Color color) {
    auto& label = widget_of<LabelWidget>(*this);
    label.color = theme::color(color);
    // Repaints without setting paint_due, so a change of colour does not raise the paint event.
    label.update();
}

void Label::set_background(Color color) {
    auto& label = widget_of<LabelWidget>(*this);
    label.background = theme::color(color);
    label.update();
}

Text Label::text() const {
    // The text as it was set, with its "&" marks, not as it is drawn.
    return widget_of<LabelWidget>(*this).text();
}

void Label::set_text(const Text& text) {
    widget_of<LabelWidget>(*this).set_text(text.or_empty());
}

Line::Line(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<LineWidget>(with_thickness(options))) {}

GroupBox::GroupBox(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<GroupWidget>(options)) {
    auto& group = widget_of<GroupWidget>(*this);
    group.title = to_qt(options.text);
    if (options.color) group.title_color = theme::color(*options.color);
    group.setAttribute(Qt::WA_TransparentForMouseEvents);
    // The controls inside the box are its siblings, not its children: it goes beneath them
    // whatever the order of creation, and lets clicks through.
    group.lower();
}

Text GroupBox::text() const {
    return from_qt(widget_of<GroupWidget>(*this).title);
}

ProgressBar::ProgressBar(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<ProgressWidget>(options)) {}

int ProgressBar::position() const {
    return widget_of<ProgressWidget>(*this).percent;
}

void ProgressBar::set_position(int percent) {
    auto& bar = widget_of<ProgressWidget>(*this);
    percent = std::clamp(percent, 0, 100);
    // The exchange gives the old value, so setting the same position again, or 130 when it stands
    // at 100, repaints nothing.
    if (std::exchange(bar.percent, percent) != percent) bar.update();
}

}  // namespace rt
