// The controls that show pictures.

#include <QBitmap>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "host_interface/files/files.h"
#include "host_interface/windows/pictures.h"
#include "platform/widgets/flat_style.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// A null picture when the file cannot be read.
QPixmap read_picture(const std::string& file, std::optional<Color> mask) {
    QPixmap picture{QString::fromStdString(picture_path(file).string())};
    // A null picture is passed on for the caller to notice.
    if (picture.isNull() || !mask) return picture;
    const QColor masked = theme::color(*mask);
    // Pixels of exactly the mask colour become transparent.
    picture.setMask(picture.createMaskFromColor(masked, Qt::MaskInColor));
    return picture;
}

class PictureWidget : public QWidget {
public:
    // The name is kept even when the file cannot be read; file() still returns it, and painting
    // fills the area with a plain shade.
    void set_file(const std::string& file) {
        this->file = file;
        picture = read_picture(file, std::nullopt);
        update();
    }

    std::string file;
    QPixmap picture;
    Edge border = Edge::none;

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter{this};
        // The picture is kept clear of the border: a 100 by 60 widget with an edge of 2 leaves 96
        // by 56 inside.
        const int edge = border == Edge::none ? 0 : border == Edge::box ? 1 : 2;
        const QRect inside = rect().adjusted(edge, edge, -edge, -edge);
        if (picture.isNull()) {
            painter.fillRect(inside, theme::shade);
        } else {
            // Scaled from the original at each paint, so repeated resizing loses no sharpness. A
            // picture of 200 by 100 in 96 by 56 becomes 96 by 48 and is centred, with 4 pixels
            // left above and below.
            const QPixmap fitted =
                picture.scaled(inside.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QRect place{{}, fitted.size()};
            place.moveCenter(inside.center());
            painter.drawPixmap(place, fitted);
        }
        draw_edge(painter, rect(), border);
    }
};

/// The same in every state: a disabled list lies on a button's face, and its pictures belong to the face.
QIcon unchanging(const QPixmap& picture) {
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    // Without a picture of its own for the disabled state, the icon would show a greyed one.
    icon.addPixmap(picture, QIcon::Disabled);
    return icon;
}

// Callers number `pictures` from 1 in the order they were added. `mask` is applied as a picture is
// read, so it must be set before the first add_picture.
class PictureListWidget : public QListWidget {
public:
    PictureListWidget() {
        setIconSize({32, 32});
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

    std::optional<Color> mask;
    std::vector<QIcon> pictures;

private:
    /// A small list, such as one on a button's face, shows its pictures whole.
    void resizeEvent(QResizeEvent* event) override {
        // The 4 leaves a margin: a list of 40 by 30 gets icons of 26, one of 10 by 10 is held at
        // 8, and large ones stop at 32.
        const int side = std::clamp(std::min(width(), height()) - 4, 8, 32);
        setIconSize({side, side});
        QListWidget::resizeEvent(event);
    }
};

// A stock picture is named with a closing exclamation mark. The check for empty comes first
// because back() needs a character.
bool is_stock_picture(const std::string& picture) {
    return !picture.empty() && picture.back() == '!';
}

}  // namespace

Picture::Picture(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<PictureWidget>(options)) {
    auto& picture = widget_of<PictureWidget>(*this);
    picture.border = options.border;
    picture.set_file(options.file);
}

const std::string& Picture::file() const {
    return widget_of<PictureWidget>(*this).file;
}

void Picture::set_file(const std::string& file) {
    widget_of<PictureWidget>(*this).set_file(file);
}

PictureListBox::PictureListBox(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<PictureListWidget>(options)) {
    auto& list = widget_of<PictureListWidget>(*this);
    list.mask = options.mask_color;
    if (!options.border) list.setFrameShape(QFrame::NoFrame);
    // The peer has already disabled the widget. Letting the mouse through also means that a click
    // reaches whatever lies beneath the list.
    if (!options.enabled) {
        // It can be neither clicked nor scrolled, and its scroll bars would cover the face.
        list.setAttribute(Qt::WA_TransparentForMouseEvents);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // A disabled list paints with the Disabled colours, so each group has to be made transparent,
    // and the viewport must also stop filling its own background.
    if (options.background && is_transparent(*options.background)) {
        QPalette colors = list.palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colors.setColor(group, QPalette::Base, Qt::transparent);
        list.setPalette(colors);
        list.viewport()->setAutoFillBackground(false);
    } else if (options.background) {
        QPalette colors = list.palette();
        colors.setColor(QPalette::Base, theme::color(*options.background));
        colors.setColor(QPalette::Disabled, QPalette::Base, theme::color(*options.background));
        list.setPalette(colors);
    }
}

// Returns the new picture's number, counted from 1, or -1 when a file cannot be read, in which
// case nothing is added. A stock picture does not fail, since an unknown name is drawn as a dot.
int PictureListBox::add_picture(const std::string& picture) {
    auto& list = widget_of<PictureListWidget>(*this);
    if (is_stock_picture(picture)) {
        // The application's icons stand in for a stock picture as for a picture file of its name.
        const QIcon stand_in = picture_icon(picture.substr(0, picture.size() - 1) + ".bmp");
        // Rendered once at 64, twice the largest icon size of the list, and used for both states,
        // so the disabled tint is never asked for.
        list.pictures.push_back(unchanging(stand_in.pixmap(64)));
    } else {
        const QPixmap read = read_picture(picture, list.mask);
        if (read.isNull()) return -1;
        list.pictures.push_back(unchanging(read));
    }
    return static_cast<int>(list.pictures.size());
}

// The list owns the item, which joins it through the constructor. A picture number out of range,
// such as the -1 of a failed add_picture, leaves the item without an icon. The count returned is
// the new item's index from 1.
int PictureListBox::add_item(const Text& text, int picture) {
    auto& list = widget_of<PictureListWidget>(*this);
    auto* item = new QListWidgetItem{to_qt(text.or_empty()), &list};
    if (picture >= 1 && picture <= static_cast<int>(list.pictures.size()))
        item->setIcon(list.pictures[picture - 1]);
    return list.count();
}

void PictureListBox::reset() {
    // Only the items go; the pictures stay, so numbers given out by add_picture remain valid.
    widget_of<PictureListWidget>(*this).clear();
}

int PictureListBox::total_items() const {
    return widget_of<PictureListWidget>(*this).count();
}

void PictureListBox::select_item(int index) {
    auto& list = widget_of<PictureListWidget>(*this);
    // An index outside 1 to the count, such as 0, clears the selection.
    if (index < 1 || index > list.count()) return list.clearSelection();
    list.setCurrentRow(index - 1);
}

int PictureListBox::selected_index() const {
    const auto& list = widget_of<PictureListWidget>(*this);
    // Asks for the selection and not the current row, because clearSelection leaves the current
    // row in place. 0 means that nothing is selected.
    const auto chosen = list.selectedItems();
    return chosen.isEmpty() ? 0 : list.row(chosen.front()) + 1;
}

void PictureListBox::set_redraw(bool redraw) {
    // Turning updates off spares repainting while many items are added; turning them on again
    // repaints the list.
    widget_of<PictureListWidget>(*this).setUpdatesEnabled(redraw);
}

}  // namespace rt
