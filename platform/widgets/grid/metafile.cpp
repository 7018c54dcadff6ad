// The printed pages as a Windows metafile: a placeable header, then GDI records for text, lines, boxes and
// ellipses, one page below the other.

#include "platform/widgets/grid/metafile.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host_interface/values/encoding.h"
#include "platform/files/replacing_file.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/grid/report_painter.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

// Pages are laid out and painted in pixels of this density, and the device reports it to the
// painter. Only the engine converts pixels to file units, by per_inch / drawing_dpi.
constexpr qreal drawing_dpi = 96;
constexpr int most_units_per_inch = 1440;
// The largest signed 16-bit value. Both the choice of resolution and the clamping in as_word keep
// coordinates within it.
constexpr int largest_coordinate = 32767;

/// Records of GDI, by their function numbers.
enum Function : std::uint16_t {
    eof = 0x0000,
    set_bk_mode = 0x0102,
    set_map_mode = 0x0103,
    set_text_align = 0x012E,
    select_object = 0x012D,
    delete_object = 0x01F0,
    set_window_org = 0x020B,
    set_window_ext = 0x020C,
    create_pen = 0x02FA,
    create_font = 0x02FB,
    create_brush = 0x02FC,
    polygon = 0x0324,
    polyline = 0x0325,
    ellipse = 0x0418,
    rectangle = 0x041B,
    ext_text_out = 0x0A32,
    poly_polygon = 0x0538,
};

/// The records as they are drawn, in words of 16 bits.
class Records {
public:
    // Appends one record: its size in words, the function number, the parameters, then raw bytes.
    // The size counts its own two words and the function word, hence the 3. A font record with 9
    // parameters and a 32-byte name takes 3 + 9 + 16 = 28 words.
    void add(Function function, const std::vector<std::uint16_t>& parameters, std::string_view bytes = {}) {
        const std::size_t size = 3 + parameters.size() + (bytes.size() + 1) / 2;
        // The file header states the size of the largest record, so it is tracked while records
        // are added.
        largest_ = std::max(largest_, size);
        word32(static_cast<std::uint32_t>(size));
        word(function);
        for (const auto p : parameters) word(p);
        data_.append(bytes);
        // The size above already counts a last odd byte as a whole word; without this padding
        // every later record would start off its place.
        if (bytes.size() % 2) data_.push_back('\0');
    }

    /// The lowest free slot of the object table, taken.
    int take_slot() {
        // A create record does not say where its object goes: the player puts it in the lowest
        // free slot. This table imitates that, so call it exactly once per create record and in
        // the same order, or later selections pick the wrong object.
        const auto free = std::ranges::find(slots_, false);
        if (free != slots_.end()) {
            *free = true;
            return static_cast<int>(free - slots_.begin());
        }
        slots_.push_back(true);
        return static_cast<int>(slots_.size()) - 1;
    }
    // Belongs with a delete_object record for the same slot; one without the other makes the table
    // differ from the player's.
    void free_slot(int slot) { slots_.at(slot) = false; }

    // Assembles the finished file from the records gathered so far: placeable header, standard
    // header, data and end record. It changes nothing here, but the drawing must be over, because
    // sizes and counts are taken now.
    std::string file(std::int16_t width, std::int16_t height, std::uint16_t per_inch) const {
        std::string out;
        const std::vector<std::uint16_t> placeable{
            0xCDD7,   0x9AC6, 0, 0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
            per_inch, 0,      0};
        // The checksum is the exclusive or of the ten words before it, so it has to be computed
        // after width, height and resolution are in place.
        std::uint16_t checksum = 0;
        for (const auto w : placeable) checksum ^= w;
        for (const auto w : placeable) put(out, w);
        put(out, checksum);
        // The length in words covers the 9-word standard header, the records and the 3-word end
        // record, but not the placeable header. With 12 words of records it is 24.
        const std::uint32_t words = 9 + static_cast<std::uint32_t>(data_.size() / 2) + 3;
        for (const std::uint16_t w : {std::uint16_t{1}, std::uint16_t{9}, std::uint16_t{0x0300}}) put(out, w);
        put(out, static_cast<std::uint16_t>(words & 0xFFFF));
        put(out, static_cast<std::uint16_t>(words >> 16));
        // The table never shrinks, so its size is the highest number of slots held at once, which
        // is what the player has to reserve.
        put(out, static_cast<std::uint16_t>(slots_.size()));
        put(out, static_cast<std::uint16_t>(largest_ & 0xFFFF));
        put(out, static_cast<std::uint16_t>(largest_ >> 16));
        put(out, 0);
        out += data_;
        for (const std::uint16_t w : {std::uint16_t{3}, std::uint16_t{0}, std::uint16_t{eof}}) put(out, w);
        return out;
    }

private:
    // Writes the low byte first whatever the byte order of the machine.
    static void put(std::string& out, std::uint16_t w) {
        out.push_back(static_cast<char>(w & 0xFF));
        out.push_back(static_cast<char>(w >> 8));
    }
    void word(std::uint16_t w) { put(data_, w); }
    void word32(std::uint32_t w) {
        word(static_cast<std::uint16_t>(w & 0xFFFF));
        word(static_cast<std::uint16_t>(w >> 16));
    }

    std::string data_;
    // Starts at the size of the end record, which file() writes without going through add().
    std::size_t largest_ = 3;
    std::vector<bool> slots_;
};

// Clamps before narrowing, so that a point far outside stays at the edge and does not wrap round
// to the other side: 40000 becomes 32767. Negative values go out in two's complement, -1 as
// 0xFFFF.
std::uint16_t as_word(int value) {
    return static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::clamp(value, -largest_coordinate, largest_coordinate)));
}

// A colour takes two words: red in the low byte and green in the high byte of the first, blue
// alone in the second. Red 0x12 with green 0x34 gives 0x3412.
std::uint16_t low(QRgb color) {
    return static_cast<std::uint16_t>(qRed(color) | qGreen(color) << 8);
}
std::uint16_t high(QRgb color) {
    return static_cast<std::uint16_t>(qBlue(color));
}

class MetafileEngine final : public QPaintEngine {
public:
    // With these features declared, the painter passes shapes in its own coordinates and the
    // transform separately, so each drawing method has to apply transform_ itself.
    MetafileEngine(Records& records, qreal scale)
        : QPaintEngine(PrimitiveTransform | PainterPaths | PixmapTransform),
          records_(records),
          scale_(scale) {}

    // Called when the painter opens on the device, so these records come before the window origin
    // and extent. The mapping mode must precede the extent that is interpreted under it.
    bool begin(QPaintDevice*) override {
        records_.add(set_map_mode, {8});
        records_.add(set_bk_mode, {1});
        // Text is placed by its baseline, as the painter gives it.
        records_.add(set_text_align, {24});
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only the parts marked dirty are valid in the state, so the rest is kept from earlier calls.
    // Nothing is recorded here; pen, brush and font become objects when something is drawn with
    // them.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) pen_ = state.pen();
        if (state.state() & DirtyBrush) brush_ = state.brush();
        if (state.state() & DirtyFont) font_ = state.font();
        if (state.state() & DirtyTransform) transform_ = state.transform();
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // A rectangle record can only describe sides parallel to the axes. Under rotation or
            // shear the corners go out as a polygon instead.
            if (transform_.isAffine() && !transform_.isRotating()) {
                use_pen_and_brush();
                const QRect r = to_units(transform_.mapRect(rects[i]));
                // GDI stores these parameters in reverse: bottom, right, top, left. QRect's
                // right() and bottom() are one less than the edge, hence the + 1: left 10 and
                // width 5 give right() 14, and 15 is written.
                records_.add(rectangle, {as_word(r.bottom() + 1), as_word(r.right() + 1), as_word(r.top()),
                                         as_word(r.left())});
            } else {
                // The polygon made from a rectangle repeats its first corner as a fifth point.
                // Four are enough, since a polygon record closes itself.
                drawPolygon(QPolygonF{rects[i]}.data(), 4, ConvexMode);
            }
        }
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPointF ends[] = {lines[i].p1(), lines[i].p2()};
            drawPolygon(ends, 2, PolylineMode);
        }
    }

    void drawEllipse(const QRectF& box) override {
        use_pen_and_brush();
        const QRect r = to_units(transform_.mapRect(box));
        records_.add(ellipse,
                     {as_word(r.bottom() + 1), as_word(r.right() + 1), as_word(r.top()), as_word(r.left())});
    }

    // Curves arrive here already flattened into points. A closed part is filled with the brush, an
    // open one is only stroked.
    void drawPath(const QPainterPath& path) override {
        for (const QPolygonF& part : path.toSubpathPolygons()) {
            drawPolygon(part.data(), static_cast<int>(part.size()),
                        part.isClosed() ? OddEvenMode : PolylineMode);
        }
    }

    // Fewer than two points draw nothing and leave no record. Otherwise the parameters are the
    // count followed by x and y of each point, unlike the y-first order of the text and window
    // records.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 2) return;
        use_pen_and_brush();
        std::vector<std::uint16_t> parameters{static_cast<std::uint16_t>(count)};
        for (int i = 0; i < count; ++i) {
            const QPoint p = to_units(transform_.map(points[i]));
            parameters.push_back(as_word(p.x()));
            parameters.push_back(as_word(p.y()));
        }
        records_.add(mode == PolylineMode ? polyline : polygon, parameters);
    }

    /// Each character goes out as its GBK bytes, with its advance on its first byte as its own face sets it,
    /// so that the text keeps its width in whatever face shows it. A character that GBK lacks is drawn as its
    /// outline instead.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty()) return;
        // The text is laid out again because the item does not give the position of each
        // character; cursorToX on this line does.
        QTextLayout layout{text, item.font(), paintDevice()};
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid()) return;

        std::string bytes, advances;
        int run_start = 0, placed = 0;
        // Writes the characters gathered so far as one text record and empties both buffers. It
        // does nothing when there are none, so it can be called before every outline and at the
        // end.
        const auto put_run = [&] {
            if (bytes.empty()) return;
            use_font(item.font());
            const QPoint p = to_units(transform_.map(at + QPointF{line.cursorToX(run_start), 0}));
            // The count is taken before the padding, which is not text. Three bytes give a count
            // of 3, one zero byte, then three advances starting on a word boundary.
            const auto count = static_cast<std::uint16_t>(bytes.size());
            if (bytes.size() % 2) bytes.push_back('\0');
            records_.add(ext_text_out, {as_word(p.y()), as_word(p.x()), count, 0}, bytes + advances);
            bytes.clear();
            advances.clear();
        };
        for (int start = 0; start < text.size();) {
            // A surrogate pair is one character and must not be split, or neither half could be
            // converted or outlined.
            const int end = start + (text.at(start).isHighSurrogate() && start + 1 < text.size() ? 2 : 1);
            const QString character = text.mid(start, end - start);
            const std::string gbk = gbk_of(character);
            if (gbk.empty()) {
                // The run ends here, because the outline interrupts it; the next GBK character
                // starts a new run at its own position.
                put_run();
                draw_outline(at + QPointF{line.cursorToX(start), 0}, item.font(), character);
            } else {
                if (bytes.empty()) {
                    run_start = start;
                    placed = static_cast<int>(std::lround(line.cursorToX(start) * scale_));
                }
                // Advances are differences between rounded positions, not rounded widths, so
                // errors do not add up. Characters 7 pixels wide at scale 1.5 end at 11, 21 and 32
                // units and get 11, 10 and 11, where rounding each width would reach 33.
                const int reached = static_cast<int>(std::lround(line.cursorToX(end) * scale_));
                put_word(advances, reached - placed);
                placed = reached;
                // The record needs one advance per byte, so the second byte of a character gets 0
                // and the total width is unchanged.
                if (gbk.size() == 2) put_word(advances, 0);
                bytes += gbk;
            }
            start = end;
        }
        put_run();
    }

    // Pictures of the report stay out: the metafile holds what is drawn with lines and letters.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

private:
    /// The character's GBK bytes; none when GBK lacks it.
    static std::string gbk_of(const QString& character) {
        const std::string utf8 = character.toStdString();
        // An empty result is the sign for drawTextItem to draw the outline.
        return encoding::first_outside_gbk(utf8) == 0 ? encoding::to_gbk(utf8) : std::string{};
    }

    static void put_word(std::string& out, int value) {
        out.push_back(static_cast<char>(value & 0xFF));
        out.push_back(static_cast<char>((value >> 8) & 0xFF));
    }

    /// The character's outline in the face that has it, filled with the colour of the text, as one
    /// polypolygon so that its holes stay open.
    void draw_outline(const QPointF& baseline, const QFont& font, const QString& character) {
        QPainterPath outline;
        outline.addText(baseline, font, character);
        // The transform is applied here, so the points below need only scaling; mapping them again
        // would move the character.
        const QList<QPolygonF> parts = outline.toSubpathPolygons(transform_);
        // A character without ink, such as a blank, leaves before the pen and brush are exchanged.
        if (parts.isEmpty()) return;
        // Text takes its colour from the pen, so that colour moves to the brush, and the pen is
        // switched off to keep the strokes from growing thicker.
        const QPen pen = std::exchange(pen_, QPen{Qt::NoPen});
        const QBrush brush = std::exchange(brush_, QBrush{pen.color()});
        use_pen_and_brush();
        std::vector<std::uint16_t> parameters{static_cast<std::uint16_t>(parts.size())};
        // All the point counts come before the first point. Two parts of 5 and 7 points give 2, 5,
        // 7 and then 24 coordinates.
        for (const QPolygonF& part : parts) parameters.push_back(static_cast<std::uint16_t>(part.size()));
        for (const QPolygonF& part : parts) {
            for (const QPointF& point : part) {
                const QPoint p = to_units(point);
                parameters.push_back(as_word(p.x()));
                parameters.push_back(as_word(p.y()));
            }
        }
        records_.add(poly_polygon, parameters);
        // The painter reports only changes, so a pen or brush not put back here would stay wrong
        // for the following shapes.
        pen_ = pen;
        brush_ = brush;
    }

    QPoint to_units(QPointF pixels) const { return (pixels * scale_).toPoint(); }
    QRect to_units(QRectF pixels) const {
        return QRectF{pixels.topLeft() * scale_, pixels.size() * scale_}.toRect();
    }

    /// Replaces the object in its slot of the selection: the new one is chosen before the old one goes.
    void replace(int& slot, Function create, const std::vector<std::uint16_t>& parameters,
                 std::string_view bytes = {}) {
        // The old object still holds its slot, so the new one gets another. With pen, brush and
        // font in slots 0 to 2, a new pen goes to 3 and frees 0 for the next object.
        const int made = records_.take_slot();
        records_.add(create, parameters, bytes);
        records_.add(select_object, {static_cast<std::uint16_t>(made)});
        // A negative slot means that no object of this kind has been made yet, so there is nothing
        // to delete.
        if (slot >= 0) {
            records_.add(delete_object, {static_cast<std::uint16_t>(slot)});
            records_.free_slot(slot);
        }
        slot = made;
    }

    // Makes objects only when what they would contain differs from the selected ones, which keeps
    // a page of equal cells from repeating them.
    void use_pen_and_brush() {
        const QRgb pen_color = pen_.color().rgb();
        // Every style other than none and solid shares one value, so dashed and dotted lines come
        // out alike.
        const int pen_style = pen_.style() == Qt::NoPen ? 5 : pen_.style() == Qt::SolidLine ? 0 : 1;
        const int pen_width = std::max(0, static_cast<int>(std::lround(pen_.widthF() * scale_)));
        const auto pen_key = std::tuple{pen_color, pen_style, pen_width};
        if (pen_slot_ < 0 || pen_key != pen_key_) {
            replace(pen_slot_, create_pen,
                    {static_cast<std::uint16_t>(pen_style), static_cast<std::uint16_t>(pen_width), 0,
                     low(pen_color), high(pen_color)});
            pen_key_ = pen_key;
        }
        const bool hollow = brush_.style() == Qt::NoBrush || brush_.color().alpha() == 0;
        const QRgb brush_color = brush_.color().rgb();
        // Hollow brushes all share one key, so a change of a colour that is not seen makes no new
        // object.
        const auto brush_key = std::pair{hollow, hollow ? QRgb{0} : brush_color};
        if (brush_slot_ < 0 || brush_key != brush_key_) {
            replace(brush_slot_, create_brush,
                    {static_cast<std::uint16_t>(hollow ? 1 : 0), low(brush_color), high(brush_color), 0});
            brush_key_ = brush_key;
        }
    }

    void use_font(const QFont& font) {
        // A negative height asks GDI for the size of the characters themselves, without the
        // leading. It is at least 1, because 0 would mean a default size. 12 pixels at scale 15
        // give -180.
        const int height = -std::max(1, static_cast<int>(std::lround(QFontInfo{font}.pixelSize() * scale_)));
        const QRgb color = pen_.color().rgb();
        const Face& named = theme::face_of(font);
        // The face is compared by address. The text colour is left out because it is a record of
        // its own and needs no new font.
        const auto key = std::tuple{&named, height, font.bold(), font.italic(), font.underline()};
        if (font_slot_ < 0 || key != font_key_) {
            // The face that the grid draws, by a name that a reader binds to it, in the Chinese character
            // set, so that the GBK bytes are read as characters.
            std::string face{named.name};
            // The name field is filled with zeros to 32 bytes; a longer name is cut.
            face.resize(32, '\0');
            const std::uint16_t weight = font.bold() ? 700 : 400;
            // Two one-byte flags share a word, italic in the low byte and underline in the high
            // byte: both together give 0x0101.
            const std::uint16_t italic_underline =
                static_cast<std::uint16_t>((font.italic() ? 1 : 0) | (font.underline() ? 1 : 0) << 8);
            const std::uint16_t strikeout_charset = static_cast<std::uint16_t>(134 << 8);
            replace(font_slot_, create_font,
                    {static_cast<std::uint16_t>(height), 0, 0, 0, weight, italic_underline, strikeout_charset,
                     0, 0},
                    face);
            font_key_ = key;
        }
        // The flag makes the first text write its colour whatever that colour is.
        if (text_color_ != color || !text_color_set_) {
            records_.add(static_cast<Function>(0x0209), {low(color), high(color)});
            text_color_ = color;
            text_color_set_ = true;
        }
    }

    // Not owned: the records must outlive the engine and the device that holds it.
    Records& records_;
    qreal scale_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
    int pen_slot_ = -1, brush_slot_ = -1, font_slot_ = -1;
    std::tuple<QRgb, int, int> pen_key_;
    std::pair<bool, QRgb> brush_key_;
    std::tuple<const Face*, int, bool, bool, bool> font_key_;
    QRgb text_color_ = 0;
    bool text_color_set_ = false;
};

class MetafileDevice final : public QPaintDevice {
public:
    MetafileDevice(QSize size, Records& records, qreal scale) : size_(size), engine_(records, scale) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // Reports size and density in pixels, not in file units, so that fonts and layout measure as
    // at drawing_dpi; the finer resolution is applied in the engine alone.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return size_.width();
            case PdmHeight: return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return static_cast<int>(drawing_dpi);
            case PdmDepth: return 32;
            case PdmNumColors: return INT_MAX;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            case PdmWidthMM: return static_cast<int>(size_.width() * 25.4 / drawing_dpi);
            case PdmHeightMM: return static_cast<int>(size_.height() * 25.4 / drawing_dpi);
            default: return 0;
        }
    }

private:
    QSize size_;
    // Mutable because paintEngine() is const but has to hand out an engine that can be changed.
    mutable MetafileEngine engine_;
};

}  // namespace

// Returns an empty string on success, otherwise a message for the user.
std::string save_as_metafile(Grid& grid, const Text& path) {
    const GridModel& model = grid.model();
    if (!model.has_definition()) return "没有报表定义。";
    const QSize page = page_pixels(model.definition());
    const int pages = model.layout().page_count();
    const QSize whole{page.width(), page.height() * pages};
    // As fine as the format's 16-bit coordinates allow for all the pages.
    const int per_inch = std::clamp(
        static_cast<int>(largest_coordinate * drawing_dpi / std::max(whole.width(), whole.height())), 1,
        most_units_per_inch);
    const qreal scale = per_inch / drawing_dpi;

    // Declared outside the block, so that painter and device are gone before the file is assembled
    // from it.
    Records records;
    {
        MetafileDevice device{whole, records, scale};
        QPainter painter{&device};
        const QSize extent = (QSizeF{whole} * scale).toSize();
        // These go straight into the records, after those of begin() and before any shape, and
        // take y before x, hence the height first.
        records.add(set_window_org, {0, 0});
        records.add(set_window_ext, {as_word(extent.height()), as_word(extent.width())});
        for (int number = 1; number <= pages; ++number) {
            // Each page starts from the same state: without save and restore the shifts would add
            // up, and settings made by one page would carry over to the next.
            painter.save();
            painter.translate(0, page.height() * (number - 1));
            painter.fillRect(QRect{QPoint{}, page}, Qt::white);
            draw_page(painter, model, number);
            painter.restore();
        }
    }
    const QSize extent = (QSizeF{whole} * scale).toSize();
    const std::string bytes =
        records.file(static_cast<std::int16_t>(std::min(extent.width(), largest_coordinate)),
                     static_cast<std::int16_t>(std::min(extent.height(), largest_coordinate)),
                     static_cast<std::uint16_t>(per_inch));
    // The whole file is in memory before the path is touched, so nothing is written until the
    // drawing is complete.
    const int error = replace_file(path.or_empty().str(), bytes);
    return error == 0 ? std::string{} : write_failure_text(error) + "。";
}

}  // namespace rt
