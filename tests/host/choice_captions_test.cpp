// Radio buttons and check boxes are laid out by their windows; the toolkit clips a caption that does not fit.
#include <gmock/gmock.h>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>

#include "host/gallery/samples.h"
#include "platform/widgets/peer.h"
#include "tests/host/sample_windows.h"

namespace {

using namespace rt;

/// What a reader needs between a caption and the next control or a frame.
constexpr int clearance = 3;

/// Where the caption's letters end, from the button's left edge.
int caption_end(const QAbstractButton& button) {
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QStyle& style = *button.style();
    const int indicator = style.pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &button);
    const int spacing = style.pixelMetric(
        radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
    QString caption = button.text();
    if (caption.isEmpty()) return indicator;
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return indicator + spacing + button.fontMetrics().horizontalAdvance(caption);
}

/// The faults of one window's radio buttons and check boxes, one a line.
std::string caption_faults(const QWidget& window) {
    std::string faults;
    const auto fault = [&](const QAbstractButton& button, const std::string& what) {
        faults += button.text().toStdString() + ": " + what + "\n";
    };
    const auto shown = [&](const QWidget& widget) { return widget.isVisibleTo(&window); };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!shown(*button) ||
            !(qobject_cast<const QRadioButton*>(button) || qobject_cast<const QCheckBox*>(button)))
            continue;
        const QRect place = button->geometry();
        const int end = place.left() + caption_end(*button);
        if (end > place.right() + 1)
            fault(*button, "cut by " + std::to_string(end - place.right() - 1) + " px");
        const int line = button->fontMetrics().height();
        const QRect caption{place.left(), place.center().y() - line / 2, end - place.left(), line};
        for (const QWidget* sibling :
             button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == button || !shown(*sibling)) continue;
            const QRect other = sibling->geometry();
            if (other.contains(place)) {
                // A group box round it: its frame is its edge.
                if (!other.adjusted(1, 0, -1, 0).contains(caption.adjusted(-clearance, 0, clearance, 0)))
                    fault(*button, "touches the frame round it");
            } else if (!sibling->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                       caption.adjusted(0, 0, clearance, 0).intersects(other)) {
                fault(*button, std::string{"reaches "} + sibling->metaObject()->className() + " at " +
                                   std::to_string(other.x()));
            }
        }
    }
    return faults;
}

TEST(ChoiceCaptions, EveryRadioButtonAndCheckBoxShowsItsWholeCaptionClearOfItsNeighbours) {
    const support::SampleWindows samples{support::SampleWindows::Messages::answer_ok};
    for (const std::string& name : host::sample_windows()) {
        samples.show(name, [&](Window& window) { EXPECT_EQ(caption_faults(widget_of(window)), "") << name; });
    }
}

}  // namespace
