/*
 * Turns a main window's menus into tiles under a title and subtitle. The menus are read once,
 * while the page is built: a Tile takes caption, picture, enabled state and action from its
 * MenuItem, and nothing here updates it afterwards. A click runs the tile's own copy of the action
 * through run_guarded.
 */
#include "platform/widgets/start_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolButton>

#include "platform/objects/scheduler.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

constexpr int tiles_per_row = 5;
constexpr QSize tile_size{184, 52};

QLabel* make_label(const Text& text, const QFont& font, QColor color) {
    auto* label = new QLabel{to_qt(text)};
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    return label;
}

/// Without the access key, as in "会员卡(&M)", and without the dots that promise a dialog.
Text plain_caption(const Text& menu_text) {
    QString text = to_qt(menu_text);
    // In "会员卡(&M)" the key is found at 3 and its four characters "(&M)" go. A key inside a word
    // loses just its mark below, so "&File..." becomes "File".
    if (const auto key = text.indexOf(u"(&"); key >= 0) text.remove(key, 4);
    return from_qt(text.remove(u'&').remove(u'…').remove(QStringLiteral("...")));
}

class Tile : public QToolButton {
public:
    explicit Tile(const MenuItem& item) {
        setText(to_qt(plain_caption(item.text)));
        setIcon(picture_icon(item.picture));
        setFont(theme::font(10));
        setFixedSize(tile_size);
        setEnabled(item.enabled);
        setCursor(Qt::PointingHandCursor);
        if (item.action)
            connect(this, &QToolButton::clicked, [action = item.action] { run_guarded(action); });
    }

private:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionToolButton face;
        initStyleOption(&face);
        QStylePainter painter{this};
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, face);
        icon().paint(&painter, {16, (height() - 22) / 2, 22, 22}, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QRect caption = rect().adjusted(50, 0, -6, 0);
        painter.drawText(caption, Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, caption.width()));
    }
};

void add_group(QVBoxLayout& column, const Menu& menu) {
    auto tiles = std::make_unique<QGridLayout>();
    tiles->setSpacing(10);
    // The empty column after the last tile takes the spare width, so a short row stays on the
    // left, in line with the full ones.
    tiles->setColumnStretch(tiles_per_row, 1);
    for (const MenuItem& item : menu.items) {
        if (item.picture.empty()) continue;
        // The count before adding gives the place: the seventh tile, at count 6, goes to row 1,
        // column 1.
        tiles->addWidget(new Tile{item}, tiles->count() / tiles_per_row, tiles->count() % tiles_per_row);
    }
    // A menu without pictures gets no heading either; the unique_ptr then frees the grid, which no
    // layout owns yet.
    if (tiles->count() == 0) return;
    column.addSpacing(12);
    column.addWidget(make_label(plain_caption(menu.title), theme::font(10, true), theme::muted_text));
    column.addLayout(tiles.release());
}

}  // namespace

QWidget* make_start_page(const MainWindow::Options& options) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout{content};
    column->setContentsMargins(24, 24, 24, 24);
    // Keeps the content at its natural size, so that a small window scrolls it instead of
    // squeezing it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(make_label(options.title, theme::font(18, true), theme::text));
    column->addWidget(make_label(options.subtitle, theme::font(10), theme::muted_text));
    for (const Menu& menu : options.menus) add_group(*column, menu);

    auto* page = new QScrollArea;
    page->setFrameShape(QFrame::NoFrame);
    page->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the content. The page itself is returned without a
    // parent, so the caller must give it one or delete it.
    page->setWidget(content);
    return page;
}

}  // namespace rt
