#include "platform/widgets/grid/metafile.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host_interface/values/encoding.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/grid/report_painter.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

// Record functions and constants of the format.
enum Function : std::uint16_t {
    end_of_file = 0x0000,
    set_bk_mode = 0x0102,
    set_map_mode = 0x0103,
    select_object = 0x012D,
    set_text_align = 0x012E,
    delete_object = 0x01F0,
    set_text_color = 0x0209,
    set_window_org = 0x020B,
    set_window_ext = 0x020C,
    line_to = 0x0213,
    move_to = 0x0214,
    create_pen = 0x02FA,
    create_font = 0x02FB,
    create_brush = 0x02FC,
    polygon = 0x0324,
    polyline = 0x0325,
    ellipse = 0x0418,
    rectangle = 0x041B,
    ext_text_out = 0x0A32,
    stretch_dib = 0x0F43,
};

constexpr std::uint16_t transparent_background = 1;
constexpr std::uint16_t anisotropic_mapping = 8;
constexpr std::uint16_t baseline_alignment = 24;
constexpr std::uint16_t null_pen = 5;
constexpr std::uint16_t null_brush = 1;
constexpr std::uint8_t chinese_character_set = 134;
constexpr std::uint32_t source_copy = 0x00CC0020;
constexpr int units_per_inch = 96;
/// Coordinates are 16 bits wide.
constexpr int farthest_coordinate = 32000;

class Words {
public:
    void u16(unsigned value) {
        bytes_ += static_cast<char>(value & 0xFF);
        bytes_ += static_cast<char>((value >> 8) & 0xFF);
    }
    void i16(double value) {
        const long rounded = std::lround(std::clamp(value, -32767.0, 32767.0));
        u16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(rounded))));
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void bytes(const std::string& data) {
        bytes_ += data;
        if (data.size() % 2 != 0) bytes_ += '\0';
    }
    void point(QPointF at) {
        i16(at.x());
        i16(at.y());
    }
    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

std::uint32_t color_reference(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue()) << 16;
}

std::uint16_t pen_style(Qt::PenStyle style) {
    switch (style) {
        case Qt::DashLine: return 1;
        case Qt::DotLine: return 2;
        case Qt::DashDotLine: return 3;
        case Qt::DashDotDotLine: return 4;
        case Qt::NoPen: return null_pen;
        default: return 0;
    }
}

/// Turns what the painter draws into records. It keeps one pen, one brush and one font selected and makes
/// new ones only when they change.
class MetafileEngine final : public QPaintEngine {
public:
    MetafileEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) pen_ = state.pen();
        if (state.state() & DirtyBrush) brush_ = state.brush();
        if (state.state() & DirtyTransform) transform_ = state.transform();
    }

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

    void drawRects(const QRectF* rects, int count) override {
        select_pen_and_brush();
        for (int i = 0; i < count; ++i) {
            const QRectF box = transform_.mapRect(rects[i]);
            Words record;
            record.i16(box.bottom());
            record.i16(box.right());
            record.i16(box.top());
            record.i16(box.left());
            add(rectangle, record);
        }
    }

    void drawLines(const QLineF* lines, int count) override {
        if (pen_.style() == Qt::NoPen) return;
        select_pen_and_brush();
        for (int i = 0; i < count; ++i) {
            add_point(move_to, transform_.map(lines[i].p1()));
            add_point(line_to, transform_.map(lines[i].p2()));
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        select_pen_and_brush(mode == PolylineMode);
        Words record;
        record.u16(static_cast<unsigned>(count));
        for (int i = 0; i < count; ++i) record.point(transform_.map(points[i]));
        add(mode == PolylineMode ? polyline : polygon, record);
    }

    void drawEllipse(const QRectF& rect) override {
        select_pen_and_brush();
        const QRectF box = transform_.mapRect(rect);
        Words record;
        record.i16(box.bottom());
        record.i16(box.right());
        record.i16(box.top());
        record.i16(box.left());
        add(ellipse, record);
    }

    void drawPath(const QPainterPath& path) override {
        for (const QPolygonF& shape : path.toSubpathPolygons()) {
            const bool closed = shape.isClosed() && brush_.style() != Qt::NoBrush;
            drawPolygon(shape.constData(), static_cast<int>(shape.size()),
                        closed ? OddEvenMode : PolylineMode);
        }
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        const QImage image = pixmap.copy(source.toRect()).toImage().convertToFormat(QImage::Format_RGB888);
        if (image.isNull()) return;
        const QRectF box = transform_.mapRect(target);
        Words record;
        record.u32(source_copy);
        record.u16(0);
        record.i16(image.height());
        record.i16(image.width());
        record.i16(0);
        record.i16(0);
        record.i16(box.height());
        record.i16(box.width());
        record.i16(box.top());
        record.i16(box.left());
        const int stride = (image.width() * 3 + 3) / 4 * 4;
        record.u32(40);
        record.u32(static_cast<std::uint32_t>(image.width()));
        record.u32(static_cast<std::uint32_t>(image.height()));
        record.u16(1);
        record.u16(24);
        record.u32(0);
        record.u32(static_cast<std::uint32_t>(stride * image.height()));
        record.u32(3780);
        record.u32(3780);
        record.u32(0);
        record.u32(0);
        std::string bits;
        for (int y = image.height() - 1; y >= 0; --y) {
            const uchar* line = image.constScanLine(y);
            std::string row;
            for (int x = 0; x < image.width(); ++x) {
                row += static_cast<char>(line[3 * x + 2]);
                row += static_cast<char>(line[3 * x + 1]);
                row += static_cast<char>(line[3 * x]);
            }
            row.resize(static_cast<std::size_t>(stride), '\0');
            bits += row;
        }
        record.bytes(bits);
        add(stretch_dib, record);
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const std::string text = encoding::to_gbk(from_qt(item.text()).str());
        if (text.empty()) return;
        select_font(item.font());
        if (const std::uint32_t color = color_reference(pen_.color()); color != text_color_) {
            text_color_ = color;
            Words record;
            record.u32(color);
            add(set_text_color, record);
        }
        const QPointF place = transform_.map(at);
        Words record;
        record.i16(place.y());
        record.i16(place.x());
        record.u16(static_cast<unsigned>(text.size()));
        record.u16(0);
        record.bytes(text);
        add(ext_text_out, record);
    }

    /// The records so far, behind the headers for a picture of that size.
    QByteArray file(QSize size) {
        Words head;
        head.u32(0x9AC6CDD7);
        head.u16(0);
        head.i16(0);
        head.i16(0);
        head.i16(size.width());
        head.i16(size.height());
        head.u16(units_per_inch);
        head.u32(0);
        unsigned checksum = 0;
        for (std::size_t i = 0; i < head.str().size(); i += 2) {
            checksum ^= static_cast<unsigned char>(head.str()[i]) |
                        static_cast<unsigned>(static_cast<unsigned char>(head.str()[i + 1])) << 8;
        }
        head.u16(checksum);

        Words start;
        start.u16(anisotropic_mapping);
        Words origin;
        origin.i16(0);
        origin.i16(0);
        Words extent;
        extent.i16(size.height());
        extent.i16(size.width());
        Words background;
        background.u16(transparent_background);
        Words alignment;
        alignment.u16(baseline_alignment);
        std::string body = record_of(set_map_mode, start) + record_of(set_window_org, origin) +
                           record_of(set_window_ext, extent) + record_of(set_bk_mode, background) +
                           record_of(set_text_align, alignment) + records_ + record_of(end_of_file, {});

        Words meta;
        meta.u16(1);
        meta.u16(9);
        meta.u16(0x0300);
        meta.u32(static_cast<std::uint32_t>((18 + body.size()) / 2));
        meta.u16(static_cast<unsigned>(slots_.size()));
        meta.u32(largest_record_);
        meta.u16(0);
        const std::string whole = head.str() + meta.str() + body;
        return {whole.data(), static_cast<qsizetype>(whole.size())};
    }

private:
    std::string record_of(Function function, const Words& parameters) {
        Words record;
        const auto words = static_cast<std::uint32_t>(3 + parameters.str().size() / 2);
        largest_record_ = std::max(largest_record_, words);
        record.u32(words);
        record.u16(function);
        return record.str() + parameters.str();
    }

    void add(Function function, const Words& parameters) { records_ += record_of(function, parameters); }

    void add_point(Function function, QPointF at) {
        Words record;
        record.i16(at.y());
        record.i16(at.x());
        add(function, record);
    }

    /// Objects take the lowest free slot of the table.
    int create(Function function, const Words& parameters) {
        add(function, parameters);
        const auto free = std::ranges::find(slots_, false);
        const int slot = static_cast<int>(free - slots_.begin());
        if (free == slots_.end()) {
            slots_.push_back(true);
        } else {
            *free = true;
        }
        Words select;
        select.u16(static_cast<unsigned>(slot));
        add(select_object, select);
        return slot;
    }

    void replace(int& slot, Function function, const Words& parameters) {
        const int old = slot;
        slot = create(function, parameters);
        if (old < 0) return;
        Words doomed;
        doomed.u16(static_cast<unsigned>(old));
        add(delete_object, doomed);
        slots_[static_cast<std::size_t>(old)] = false;
    }

    qreal scale() const { return std::sqrt(std::abs(transform_.determinant())); }

    void select_pen_and_brush(bool without_fill = false) {
        const bool no_pen = pen_.style() == Qt::NoPen || pen_.color().alpha() == 0;
        const std::uint16_t style = no_pen ? null_pen : pen_style(pen_.style());
        const int width = no_pen ? 0 : std::max(1, static_cast<int>(std::lround(pen_.widthF() * scale())));
        const std::string pen_key = std::to_string(style) + ' ' + std::to_string(width) + ' ' +
                                    std::to_string(color_reference(pen_.color()));
        if (pen_key != pen_key_) {
            pen_key_ = pen_key;
            Words record;
            record.u16(style);
            record.u16(static_cast<unsigned>(width));
            record.u16(0);
            record.u32(color_reference(pen_.color()));
            replace(pen_slot_, create_pen, record);
        }
        const bool no_brush = without_fill || brush_.style() == Qt::NoBrush || brush_.color().alpha() == 0;
        const std::string brush_key = no_brush ? "none" : std::to_string(color_reference(brush_.color()));
        if (brush_key != brush_key_) {
            brush_key_ = brush_key;
            Words record;
            record.u16(no_brush ? null_brush : 0);
            record.u32(no_brush ? 0 : color_reference(brush_.color()));
            record.u16(0);
            replace(brush_slot_, create_brush, record);
        }
    }

    void select_font(const QFont& font) {
        const qreal pixels =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * units_per_inch / 72;
        const int height = -std::max(1, static_cast<int>(std::lround(pixels * scale())));
        std::string face = encoding::to_gbk(from_qt(font.family()).str());
        face.resize(std::min<std::size_t>(face.size(), 31));
        const std::string key = face + ' ' + std::to_string(height) + ' ' + std::to_string(font.weight()) +
                                (font.italic() ? " i" : "") + (font.underline() ? " u" : "");
        if (key == font_key_) return;
        font_key_ = key;
        Words record;
        record.i16(height);
        record.i16(0);
        record.i16(0);
        record.i16(0);
        record.u16(static_cast<unsigned>(font.weight()));
        std::string flags;
        flags += static_cast<char>(font.italic() ? 1 : 0);
        flags += static_cast<char>(font.underline() ? 1 : 0);
        flags += static_cast<char>(font.strikeOut() ? 1 : 0);
        flags += static_cast<char>(chinese_character_set);
        flags += std::string(4, '\0');
        face.resize(32, '\0');
        record.bytes(flags + face);
        replace(font_slot_, create_font, record);
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    std::string records_;
    std::vector<bool> slots_;
    std::uint32_t largest_record_ = 3;
    int pen_slot_ = -1;
    int brush_slot_ = -1;
    int font_slot_ = -1;
    std::string pen_key_;
    std::string brush_key_;
    std::string font_key_;
    std::uint32_t text_color_ = 0;
};

/// A picture of a fixed size in pixels at 96 dpi, whose drawing becomes the engine's records.
class MetafileDevice final : public QPaintDevice {
public:
    explicit MetafileDevice(QSize size) : size_(size) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    QByteArray file() const { return engine_.file(size_); }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return size_.width();
            case PdmHeight: return size_.height();
            case PdmWidthMM: return size_.width() * 254 / (units_per_inch * 10);
            case PdmHeightMM: return size_.height() * 254 / (units_per_inch * 10);
            case PdmNumColors: return 0x7FFFFFFF;
            case PdmDepth: return 24;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return units_per_inch;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    QSize size_;
    mutable MetafileEngine engine_;
};

}  // namespace

QByteArray windows_metafile(const GridModel& model) {
    const QSize page = page_pixels(model.definition());
    const int pages = std::max(1, model.layout().page_count());
    const qreal fit = std::min({1.0, qreal{farthest_coordinate} / (page.height() * pages),
                                qreal{farthest_coordinate} / page.width()});
    const QSize picture{static_cast<int>(page.width() * fit), static_cast<int>(page.height() * pages * fit)};

    MetafileDevice device{picture};
    QPainter painter{&device};
    painter.scale(fit, fit);
    for (int number = 1; number <= pages; ++number) {
        painter.save();
        painter.translate(0, page.height() * (number - 1));
        painter.fillRect(QRect{QPoint{}, page}, Qt::white);
        if (number > 1) {
            painter.setPen(QColor{160, 160, 160});
            painter.drawLine(0, 0, page.width(), 0);
        }
        draw_page(painter, model, number);
        painter.restore();
    }
    painter.end();
    return device.file();
}

}  // namespace rt
