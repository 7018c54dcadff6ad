// A multi-line edit dressed like a report's field, to count the lines that its text wraps into.

#include <QPlainTextEdit>
#include <QTextLayout>
#include <algorithm>

#include "host_interface/windows/controls.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {

void MultiLineEdit::set_font(const Font& font) {
    QFont face = theme::font(std::abs(font.size), font.weight >= 700);
    face.setItalic(font.italic);
    widget_of<QPlainTextEdit>(*this).setFont(face);
}

void MultiLineEdit::set_border(bool border) {
    widget_of<QPlainTextEdit>(*this).setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

int MultiLineEdit::line_count() const {
    const auto& edit = widget_of<QPlainTextEdit>(*this);
    // Hidden, the edit has not been laid out: its lines are counted where they would fall.
    const Rect place = bounds();
    const int margins = 2 * (edit.frameWidth() + static_cast<int>(edit.document()->documentMargin()));
    const int width = std::max(1, units_to_pixels(place.width, Axis::x) - margins);
    int lines = 0;
    for (const QString& paragraph : edit.toPlainText().split(u'\n')) {
        QTextLayout layout{paragraph, edit.font()};
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int in_paragraph = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++in_paragraph;
        }
        layout.endLayout();
        lines += std::max(in_paragraph, 1);
    }
    return lines;
}

}  // namespace rt
