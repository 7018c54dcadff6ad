/*
 * Draws buttons, tabs, frames and scroll bars flat in the theme's colours and leaves the rest to
 * Qt's Fusion style. Qt calls the overridden methods with an option whose state flags say how a
 * control stands; small helpers read those flags, pick a fill and a frame, and mostly hand both to
 * `draw_panel`. An element that is handled returns early, and one that is not falls through to
 * `QProxyStyle`. The style keeps no state of its own, so the look of a control depends on its
 * option, and here and there on its widget.
 */
#include "platform/widgets/flat_style.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "platform/widgets/pictures.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

// True only when all bits of `state` are set, so flags joined with `|` are asked for together, not
// as alternatives.
bool has(const QStyleOption& option, QStyle::State state) {
    return (option.state & state) == state;
}

// A disabled control under the pointer does not count, as both flags are needed.
bool is_hovered(const QStyleOption& option) {
    return has(option, QStyle::State_Enabled | QStyle::State_MouseOver);
}

// The cast gives null for an option that is not a push button's, so any option may be passed. A
// disabled default button counts as an ordinary one, both for its face here and for its label in
// `drawControl`.
bool is_default_button(const QStyleOption& option) {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    return button && button->features & QStyleOptionButton::DefaultButton &&
           has(option, QStyle::State_Enabled);
}

QColor frame_color(const QStyleOption& option) {
    return has(option, QStyle::State_HasFocus) ? theme::accent : theme::border;
}

void draw_button(QPainter& painter, const QStyleOption& option) {
    const bool pressed = has(option, QStyle::State_Sunken);
    if (is_default_button(option)) {
        // `darker` takes a percentage: 100 leaves the accent as it is, 112 divides its brightness
        // by 1.12 and 130 by 1.3. Being pressed wins over being hovered.
        const QColor fill = theme::accent.darker(pressed ? 130 : is_hovered(option) ? 112 : 100);
        // The face is already in the accent colour, so focus shows as a frame of half the fill's
        // brightness instead of `frame_color`.
        return draw_panel(painter, option.rect, fill,
                          has(option, QStyle::State_HasFocus) ? fill.darker() : fill);
    }
    // Hovered and disabled buttons share one fill; being pressed overrides both.
    const bool shaded = is_hovered(option) || !has(option, QStyle::State_Enabled);
    const QColor fill = pressed ? theme::selection : shaded ? theme::shade : theme::field;
    draw_panel(painter, option.rect, fill, frame_color(option));
}

void draw_tool_button(QPainter& painter, const QStyleOption& option) {
    // A button that is switched on looks the same as one that is held down.
    const bool pressed = has(option, QStyle::State_Sunken) || has(option, QStyle::State_On);
    const bool marked = is_hovered(option) || has(option, QStyle::State_HasFocus);
    // An auto-raise button at rest draws nothing, so that what lies behind it shows through. The
    // other kind has a panel at all times, and its frame takes the accent when it is hovered or
    // focused.
    if (has(option, QStyle::State_AutoRaise)) {
        if (pressed || marked)
            draw_panel(painter, option.rect, pressed ? theme::selection : theme::rule, Qt::transparent);
    } else {
        draw_panel(painter, option.rect, pressed ? theme::selection : theme::field,
                   marked ? theme::accent : theme::rule, 6);
    }
}

void draw_tab(QPainter& painter, const QStyleOption& option) {
    const QRect tab = option.rect;
    if (has(option, QStyle::State_Selected)) {
        // Moving the top edge down by the height less 2 leaves a bar along the bottom: a tab of
        // 100 by 30 gets one of 88 by 2. A tab that is neither selected nor hovered draws nothing.
        painter.fillRect(tab.adjusted(6, tab.height() - 2, -6, 0), theme::accent);
    } else if (is_hovered(option)) {
        draw_panel(painter, tab.adjusted(1, 2, -1, -2), theme::rule, Qt::transparent);
    }
}

void draw_close_cross(QPainter& painter, const QStyleOption& option) {
    if (is_hovered(option))
        draw_panel(painter, option.rect.adjusted(1, 1, -1, -1), theme::border, Qt::transparent);
    // `QRect::center` rounds to a whole pixel, while the floating rectangle gives the true middle:
    // 8 rather than 7 for a box of 16 pixels at 0.
    const QPointF middle = QRectF{option.rect}.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen{theme::muted_text, 1.2});
    // Each arm is half a diagonal; drawing from minus to plus the arm gives two strokes that cross
    // in the middle.
    for (const QPointF arm : {QPointF{3.5, 3.5}, QPointF{3.5, -3.5}})
        painter.drawLine(middle - arm, middle + arm);
    painter.restore();
}

class FlatStyle : public QProxyStyle {
public:
    // Whatever the overrides below pass on ends up with the style named here.
    FlatStyle() : QProxyStyle(QStringLiteral("fusion")) {}

    // A case that returns has finished the element; one that breaks has it drawn by the base style
    // after the switch.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const QRect place = option->rect;
        switch (element) {
            case PE_PanelButtonCommand: return draw_button(*painter, *option);
            case PE_PanelButtonTool: return draw_tool_button(*painter, *option);
            case PE_FrameLineEdit:
                return draw_panel(*painter, place, Qt::transparent, frame_color(*option), 3);
            case PE_Frame: return draw_panel(*painter, place, Qt::transparent, theme::border, 0);
            case PE_IndicatorTabClose: return draw_close_cross(*painter, *option);
            case PE_FrameTabBarBase:
                // `bottom()` is the last row inside the rectangle, so the line stays within it.
                return painter->fillRect(place.left(), place.bottom(), place.width(), 1, theme::rule);
            case PE_IndicatorToolBarSeparator:
                // Six pixels are left free at either end: a place 30 high gets a line of 18.
                return painter->fillRect(place.center().x(), place.top() + 6, 1, place.height() - 12,
                                         theme::border);
            case PE_FrameFocusRect:
                // Buttons show the focus by their frame.
                if (widget && (widget->inherits("QPushButton") || widget->inherits("QToolButton"))) return;
                // Other widgets, and calls without a widget, get the base style's focus rectangle.
                break;
            // Returning without drawing suppresses the frame around status bar items.
            case PE_FrameStatusBarItem: return;
            default: break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_TabBarTabShape) return draw_tab(*painter, *option);
        if (element == CE_ToolBar) return;
        // The same test as in `draw_button`, so the light text always goes with the accent face.
        // It has also proved the cast below, which therefore cannot give null.
        if (element == CE_PushButtonLabel && is_default_button(*option)) {
            // The option is const and belongs to the caller, so the colour is changed in a copy.
            auto label = *qstyleoption_cast<const QStyleOptionButton*>(option);
            label.palette.setColor(QPalette::ButtonText, theme::field);
            return QProxyStyle::drawControl(element, &label, painter, widget);
        }
        // Other tab elements may come with the same kind of option, hence the check of the element
        // too.
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
            tab && element == CE_TabBarTabLabel) {
            auto label = *tab;
            // A disabled tab keeps the palette's greyed text.
            if (has(*tab, State_Enabled))
                label.palette.setColor(QPalette::WindowText,
                                       has(*tab, State_Selected) ? theme::accent : theme::text);
            return QProxyStyle::drawControl(element, &label, painter, widget);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Only the scroll bar is drawn here: a plain groove with the slider on it, and no arrow
    // buttons.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control != CC_ScrollBar) return QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->fillRect(option->rect, theme::window);
        // The slider's place is still the base style's. At the extent of 12 set in `pixelMetric`,
        // the 2 pixels taken off each side leave a thumb 8 wide, whose ends the default radius of
        // 4 rounds off.
        const QRect slider =
            subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
        // The state describes the whole bar, so the thumb darkens wherever on the bar the pointer
        // is.
        draw_panel(*painter, slider, is_hovered(*option) ? theme::strong_border : theme::border,
                   Qt::transparent);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        switch (icon) {
            case SP_ArrowBack: return picture_icon("arrow-left");
            case SP_ArrowForward: return picture_icon("arrow-right");
            case SP_FileDialogToParent: return picture_icon("arrow-up");
            case SP_FileDialogNewFolder: return picture_icon("folder-plus");
            case SP_FileDialogListView: return picture_icon("grid");
            case SP_FileDialogDetailedView: return picture_icon("list-ul");
            default: return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
            case PM_ScrollBarExtent: return 12;
            // The desktop's boxes: windows are laid out for a caption that starts 16 pixels after the left
            // edge of a check box or radio button, and clip one that starts later.
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight: return 13;
            // Together with the 13 of the box this gives the 16 pixels named above, so the two
            // numbers must change together.
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing: return 3;
            case PM_TabBarTabShiftVertical:
            case PM_ToolBarFrameWidth:
            case PM_ToolBarItemMargin: return 0;
            case PM_MenuBarItemSpacing: return 10;
            case PM_MenuBarHMargin:
            case PM_MenuVMargin: return 4;
            default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        // The base style measures first and only menu items grow: 100 by 22 becomes 108 by 26.
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        return type == CT_MenuItem ? size + QSize{8, 4} : size;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
            case SH_ComboBox_Popup:
            case SH_DialogButtonBox_ButtonsHaveIcons:
            case SH_EtchDisabledText:
            case SH_DialogButtonLayout: return 0;  // for the last: the accepting button comes first
            default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }
};

}  // namespace

// The style has no parent, so it belongs to the caller until something such as
// `QApplication::setStyle` takes it over.
QStyle* make_flat_style() {
    return new FlatStyle;
}

// A transparent fill leaves only the frame, and a transparent frame only the face. The painter's
// pen, brush and hints are put back afterwards, so callers can go on with their own.
void draw_panel(QPainter& painter, QRect place, QColor fill, QColor frame, int radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(frame);
    painter.setBrush(fill);
    // A line one pixel wide is centred on its path, so the path runs half a pixel inside. For a
    // place from 10 to 30 it goes from 10.5 to 29.5, and the frame covers whole pixels without
    // leaving the place.
    painter.drawRoundedRect(QRectF{place}.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

}  // namespace rt
