// The document as a .docx. The text boxes of a page are the cells of tables that float over the page at their
// corner: grids of their edges, in which each box spans the cells that it covers. Writer takes tables in time
// that grows with their rows, whereas each drawing or frame that it reads costs time in proportion to those
// already read, which made a long export take minutes to open. What the tables cannot hold, because it
// overlaps a box that came before, has no area or reaches past an edge of the page, and lines, shapes and
// pictures are drawings anchored to the page's paragraph, placed from the page's corner. A table that Writer
// could not place, as it lies too far from the corner, stands in such a drawing.

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <ranges>
#include <string>
#include <unordered_set>

#include "platform/files/xml_text.h"
#include "platform/word_processor/docx_package.h"
#include "platform/word_processor/word_document.h"
#include "platform/word_processor/writer_lines.h"

namespace rt::word {
namespace {

std::string emu(const Decimal& points) {
    return (points * 12700).rounded(0).str();
}

std::string twips(const Decimal& points) {
    return (points * 20).rounded(0).str();
}

std::string half_points(const Decimal& points) {
    return (points * 2).rounded(0).str();
}

std::string hex_color(long color) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                  static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

const char* alignment(int code) {
    switch (code) {
        case 1: return "center";
        case 2: return "right";
        case 3: return "both";
        default: return "left";
    }
}

/// `percent` is the width of the letters against their own.
std::string run_properties(const Font& font, int percent = 100) {
    const std::string name = xml_escaped(font.name.str());
    std::string xml = "<w:rPr><w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:eastAsia=\"" +
                      name + "\" w:cs=\"" + name + "\"/>";
    if (font.bold) xml += "<w:b/><w:bCs/>";
    if (font.italic) xml += "<w:i/><w:iCs/>";
    if (font.underline) xml += "<w:u w:val=\"single\"/>";
    xml += "<w:color w:val=\"" + hex_color(font.color) + "\"/>";
    if (percent != 100) xml += "<w:w w:val=\"" + std::to_string(percent) + "\"/>";
    xml +=
        "<w:sz w:val=\"" + half_points(font.size) + "\"/><w:szCs w:val=\"" + half_points(font.size) + "\"/>";
    return xml + "</w:rPr>";
}

/// `indent` is in twips, from the side that the text is aligned to; none for a centred text. A paragraph that
/// Writer `breaks` into lines of its own keeps the indent that the format asks of the other side too, so that
/// Writer breaks it within the room that the grid wraps it in.
std::string paragraph_properties(const ParagraphFormat& format, const Font& font, long indent = 0,
                                 bool breaks = false) {
    // Chinese and Latin letters stand side by side, with no room put between them, as the grid draws them.
    // Writer reads no such setting: see `fit_line`.
    std::string xml =
        "<w:pPr><w:autoSpaceDE w:val=\"0\"/><w:autoSpaceDN w:val=\"0\"/><w:spacing w:before=\"0\" "
        "w:after=\"0\"";
    switch (format.line_spacing_rule) {
        case 4: xml += " w:line=\"" + twips(format.line_spacing) + "\" w:lineRule=\"exact\""; break;
        case 3: xml += " w:line=\"" + twips(format.line_spacing) + "\" w:lineRule=\"atLeast\""; break;
        case 5:
            xml += " w:line=\"" + (format.line_spacing * 20).rounded(0).str() + "\" w:lineRule=\"auto\"";
            break;
        case 1: xml += " w:line=\"360\" w:lineRule=\"auto\""; break;
        case 2: xml += " w:line=\"480\" w:lineRule=\"auto\""; break;
        default: xml += " w:line=\"240\" w:lineRule=\"auto\"";
    }
    xml += "/>";
    const bool from_right = format.alignment == 2, centred = format.alignment == 1;
    long left = from_right || centred ? 0 : indent, right = from_right ? indent : 0;
    if (breaks) {
        if (from_right || centred) left = std::max(0L, whole_twips(format.left_indent));
        if (!from_right) right = std::max(0L, whole_twips(format.right_indent));
    }
    if (left > 0 || right > 0) {
        xml += "<w:ind";
        if (left > 0) xml += " w:left=\"" + std::to_string(left) + "\"";
        if (right > 0) xml += " w:right=\"" + std::to_string(right) + "\"";
        xml += "/>";
    }
    return xml + "<w:jc w:val=\"" + alignment(format.alignment) + "\"/>" + run_properties(font) + "</w:pPr>";
}

/// The lines of the text; a line break starts a new one.
std::vector<std::string_view> lines_of(const Text& text) {
    std::vector<std::string_view> lines;
    const std::string_view all = text.str();
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find_first_of("\r\n", start);
        lines.push_back(all.substr(start, end == all.npos ? all.npos : end - start));
        if (end == all.npos) return lines;
        start = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

/// The word processor's manual line break, which a text holds where Shift+Enter typed it.
constexpr char line_break = '\v';

/// The parts of a paragraph between its manual line breaks.
std::vector<std::string_view> broken_lines(std::string_view paragraph) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = paragraph.find(line_break, start);
        lines.push_back(paragraph.substr(start, end == paragraph.npos ? paragraph.npos : end - start));
        if (end == paragraph.npos) return lines;
        start = end + 1;
    }
}

/// The paragraphs of a text box; a line end of the text starts a new one, as typing it does, and a manual
/// line break that the text holds a new line of it. Each line is a run of its own, as narrow as it must be;
/// the indent of a paragraph is the least that its lines allow, and one that Writer breaks keeps the
/// indents of both sides.
std::string text_paragraphs(const Shape& shape) {
    std::vector<std::vector<std::string_view>> paragraphs;
    std::size_t count = 0;
    for (const std::string_view paragraph : lines_of(shape.text)) {
        count += paragraphs.emplace_back(broken_lines(paragraph)).size();
    }
    std::string xml;
    for (const std::vector<std::string_view>& lines : paragraphs) {
        std::vector<LineFit> fitted;
        for (const std::string_view line : lines) fitted.push_back(fit_line(shape, line, count));
        const long indent = std::ranges::min(fitted, {}, &LineFit::indent).indent;
        const bool breaks = std::ranges::any_of(fitted, &LineFit::breaks);
        xml += "<w:p>" + paragraph_properties(shape.paragraph, shape.font, indent, breaks);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool last = i + 1 == lines.size();
            if (lines[i].empty() && last) continue;
            xml += "<w:r>" + run_properties(shape.font, fitted[i].percent);
            if (!lines[i].empty()) xml += "<w:t xml:space=\"preserve\">" + xml_escaped(lines[i]) + "</w:t>";
            xml += last ? "</w:r>" : "<w:br/></w:r>";
        }
        xml += "</w:p>";
    }
    return xml;
}

std::string fill(const Fill& fill) {
    return fill.visible ? "<a:solidFill><a:srgbClr val=\"" + hex_color(fill.color) + "\"/></a:solidFill>"
                        : "<a:noFill/>";
}

const char* geometry(const Shape& shape) {
    if (shape.kind == ShapeKind::line) return "line";
    switch (shape.autoshape_type) {
        case 5: return "roundRect";
        case 9: return "ellipse";
        default: return "rect";
    }
}

/// The frame of a text box in eighths of a point, as far as a table's border goes: the thinnest that it
/// draws for a frame of no weight, a quarter of a point. A box that is drawn frames its text as a cell does.
long frame_eighths(const Outline& line) {
    return std::clamp(static_cast<long>((line.weight * 8).rounded(0).to_long().or_zero()), 2L, 96L);
}

std::string outline(const Outline& line, bool frames_text) {
    if (!line.visible) return "<a:ln><a:noFill/></a:ln>";
    const Decimal weight = frames_text ? Decimal{frame_eighths(line)} / 8 : line.weight;
    std::string xml = "<a:ln w=\"" + emu(weight) + "\"><a:solidFill><a:srgbClr val=\"" +
                      hex_color(line.color) + "\"/></a:solidFill>";
    if (line.dash_style != 1) xml += "<a:prstDash val=\"dash\"/>";
    return xml + "</a:ln>";
}

std::string line_of_border(const Outline& line) {
    return std::string{" w:val=\""} + (line.dash_style == 1 ? "single" : "dashed") + "\" w:sz=\"" +
           std::to_string(frame_eighths(line)) + "\" w:space=\"0\" w:color=\"" + hex_color(line.color) +
           "\"/>";
}

/// The properties that every cell of a box has, the first and those that its merge goes on through. The text
/// stands in the middle of its box, as the grid prints it: at the top, the letters of a line of exact height
/// would touch the box's upper edge, as Writer gives them four fifths of the line above the baseline.
std::string box_cell_properties(const Shape& box) {
    std::string xml;
    if (box.line.visible) {
        const std::string border = line_of_border(box.line);
        xml += "<w:tcBorders><w:top" + border + "<w:left" + border + "<w:bottom" + border + "<w:right" +
               border + "</w:tcBorders>";
    }
    if (box.fill.visible)
        xml += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + hex_color(box.fill.color) + "\"/>";
    return xml + "<w:tcMar><w:top w:w=\"" + twips(box.margins.top) + "\" w:type=\"dxa\"/><w:left w:w=\"" +
           twips(box.margins.left) + "\" w:type=\"dxa\"/><w:bottom w:w=\"" + twips(box.margins.bottom) +
           "\" w:type=\"dxa\"/><w:right w:w=\"" + twips(box.margins.right) +
           "\" w:type=\"dxa\"/></w:tcMar><w:vAlign w:val=\"center\"/>";
}

/// A cell that holds nothing, and takes no more height than its row gives it.
constexpr const char* empty_paragraph =
    "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/><w:rPr><w:sz "
    "w:val=\"2\"/></w:rPr></w:pPr></w:p>";

/// Where a drawing lies: its corner from the page's, its width and its height, in EMU.
struct Place {
    std::string left, top, width, height;
};

/// A drawing over the text, anchored to its paragraph and placed from the page's corner; one with a higher
/// `z` lies in front. `graphic` is what it shows.
std::string anchored(int id, int z, const Place& place, const std::string& graphic) {
    const std::string name = std::to_string(id);
    return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
           "relativeHeight=\"" +
           std::to_string(z) +
           "\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
           "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
           place.left + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
           place.top + "</wp:posOffset></wp:positionV><wp:extent cx=\"" + place.width + "\" cy=\"" +
           place.height +
           "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" + name +
           "\" name=\"Shape " + name + "\"/><wp:cNvGraphicFramePr/><a:graphic>" + graphic +
           "</a:graphic></wp:anchor></w:drawing></w:r>";
}

/// A box as whole twips from the page's corner.
struct Cells {
    long left, top, right, bottom;
    const Shape* shape;
};

/// One table of a page: columns between each two neighbouring edges of its boxes across, rows between each
/// two down.
///
/// Writer reads a floating table's place, its width and height and each column's and row's as 16-bit
/// numbers of twips, so that a length past 32,767 twips (some 578 mm) goes round to one near the page's
/// corner: a longer column or row is cut into several, and a table that would float from past that reach, or
/// is wider or higher than it, stands in a frame at its corner, which Writer places by a length of its own.
///
/// Writer keeps a table's columns as parts of 10,000 of its width, so an edge lands within a twip of where
/// the box puts it in a table of up to 10,000 twips, and exactly where 10,000 is a multiple of the table's
/// width: the table is made that wide, where the page has room for it. It floats only while it ends before
/// the page's right edge. Writer also moves a floating table left by the margin and half the border of its
/// first cell; an empty column of a point before the boxes has neither.
class StripTable {
public:
    StripTable(std::vector<Cells> boxes, long page_right) : boxes_(std::move(boxes)) {
        const long left = std::ranges::min(boxes_, {}, &Cells::left).left;
        const long right = std::ranges::max(boxes_, {}, &Cells::right).right;
        corner_ = std::max(0L, left - lead);
        long width = right - corner_;
        // The widths of which 10,000 is a multiple.
        for (const long exact :
             {1L,   2L,   4L,   5L,   8L,   10L,  16L,   20L,   25L,   40L,   50L,   80L,   100L,
              125L, 200L, 250L, 400L, 500L, 625L, 1000L, 1250L, 2000L, 2500L, 5000L, 10000L}) {
            if (exact >= width && corner_ + exact < page_right) {
                width = exact;
                break;
            }
        }
        across_ = {0, width};
        for (Cells& box : boxes_) {
            box.left -= corner_;
            box.right -= corner_;
            across_.insert(across_.end(), {box.left, box.right});
            down_.insert(down_.end(), {box.top, box.bottom});
        }
        for (auto* edges : {&across_, &down_}) {
            std::ranges::sort(*edges);
            edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
            std::vector<long> within_reach{edges->front()};
            for (const long edge : *edges | std::views::drop(1)) {
                while (edge - within_reach.back() > reach)
                    within_reach.push_back(within_reach.back() + reach);
                within_reach.push_back(edge);
            }
            *edges = std::move(within_reach);
        }
    }

    /// Whether the table stands in a frame rather than floating.
    bool framed() const {
        return corner_ > reach || down_.front() > reach || across_.back() > reach ||
               down_.back() - down_.front() > reach;
    }

    /// The frame's place, in EMU: the table and the paragraph that closes it.
    Place frame() const {
        const auto emu_of = [](long twips) { return std::to_string(twips * 635); };
        return {emu_of(corner_), emu_of(down_.front()), emu_of(across_.back()),
                emu_of(down_.back() - down_.front() + closing_paragraph)};
    }

    const std::vector<Cells>& boxes() const { return boxes_; }

    std::string xml() const {
        if (boxes_.empty()) return {};
        const std::size_t columns = across_.size() - 1, rows = down_.size() - 1;
        // Which box covers each cell, by its index in `boxes_`.
        std::vector<int> cover(rows * columns, -1);
        for (std::size_t b = 0; b < boxes_.size(); ++b) {
            const Cells& box = boxes_[b];
            for (std::size_t row = index(down_, box.top); row < index(down_, box.bottom); ++row) {
                for (std::size_t column = index(across_, box.left); column < index(across_, box.right);
                     ++column)
                    cover[row * columns + column] = static_cast<int>(b);
            }
        }
        std::string xml = "<w:tbl><w:tblPr>";
        if (!framed()) {
            xml +=
                "<w:tblpPr w:leftFromText=\"0\" w:rightFromText=\"0\" w:topFromText=\"0\" "
                "w:bottomFromText=\"0\" w:vertAnchor=\"page\" w:horzAnchor=\"page\" w:tblpX=\"" +
                std::to_string(corner_) + "\" w:tblpY=\"" + std::to_string(down_.front()) +
                "\"/><w:tblOverlap w:val=\"overlap\"/>";
        }
        xml +=
            "<w:tblW w:w=\"" + std::to_string(across_.back()) +
            "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:top w:w=\"0\" "
            "w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right "
            "w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>";
        for (std::size_t column = 0; column < columns; ++column)
            xml += "<w:gridCol w:w=\"" + std::to_string(across_[column + 1] - across_[column]) + "\"/>";
        xml += "</w:tblGrid>";
        for (std::size_t row = 0; row < rows; ++row) {
            xml += "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"" +
                   std::to_string(down_[row + 1] - down_[row]) + "\" w:hRule=\"exact\"/></w:trPr>";
            for (std::size_t column = 0; column < columns;) {
                const int b = cover[row * columns + column];
                std::size_t end = column;
                if (b < 0) {
                    while (end < columns && cover[row * columns + end] < 0) ++end;
                } else {
                    end = index(across_, boxes_[b].right);
                }
                xml += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(across_[end] - across_[column]) +
                       "\" w:type=\"dxa\"/>";
                if (end - column > 1) xml += "<w:gridSpan w:val=\"" + std::to_string(end - column) + "\"/>";
                if (b < 0) {
                    xml += std::string{"</w:tcPr>"} + empty_paragraph;
                } else {
                    const Cells& box = boxes_[b];
                    const bool first = down_[row] == box.top;
                    if (index(down_, box.bottom) - index(down_, box.top) > 1)
                        xml += first ? "<w:vMerge w:val=\"restart\"/>" : "<w:vMerge/>";
                    xml += box_cell_properties(*box.shape) + "</w:tcPr>";
                    xml += first ? text_paragraphs(*box.shape) : empty_paragraph;
                }
                xml += "</w:tc>";
                column = end;
            }
            xml += "</w:tr>";
        }
        return xml + "</w:tbl>";
    }

    /// The parts of its width in which Writer keeps a table's columns, and so the widest table that is made
    /// of boxes side by side.
    static constexpr long parts = 10'000;
    /// The width of the empty column before the boxes: a point.
    static constexpr long lead = 20;
    /// The longest length that Writer reads of a table, in twips.
    static constexpr long reach = 32'767;
    /// The height of the empty paragraph that closes a frame's text after its table, in twips.
    static constexpr long closing_paragraph = 20;

private:
    static std::size_t index(const std::vector<long>& edges, long edge) {
        return static_cast<std::size_t>(std::ranges::lower_bound(edges, edge) - edges.begin());
    }

    std::vector<Cells> boxes_;
    long corner_ = 0;
    std::vector<long> across_, down_;
};

/// The tables of a page's text boxes, side by side: each as wide as 10,000 twips allow, unless a box or a
/// run of boxes that overlap across is wider.
class PageTables {
public:
    /// Writer moves a floating table down or up until it lies on its page, and leaves one in the text that
    /// reaches the page's right edge, so a box that reaches past an edge of the page stays a drawing.
    PageTables(const std::vector<const Shape*>& shapes, const PageSetup& page) {
        const auto edge = [](const Decimal& length) {
            return static_cast<long>((length * 20).floor().to_long().or_zero());
        };
        page_right_ = edge(page.page_width);
        const long bottom = edge(page.page_height);
        std::vector<Cells> boxes;
        for (const Shape* shape : shapes) {
            if (shape->kind != ShapeKind::text_box) continue;
            const Cells cells{whole_twips(shape->left), whole_twips(shape->top),
                              whole_twips(shape->left + shape->width),
                              whole_twips(shape->top + shape->height), shape};
            if (cells.right <= cells.left || cells.bottom <= cells.top || cells.left < 0 || cells.top < 0 ||
                cells.right >= page_right_ || cells.bottom > bottom)
                continue;
            const bool overlaps = std::ranges::any_of(boxes, [&](const Cells& taken) {
                return cells.left < taken.right && taken.left < cells.right && cells.top < taken.bottom &&
                       taken.top < cells.bottom;
            });
            if (!overlaps) boxes.push_back(cells);
        }
        std::ranges::sort(boxes, {}, &Cells::left);
        std::vector<Cells> strip;
        long strip_right = 0;
        for (const Cells& box : boxes) {
            // A box that starts right of all before it may begin a new table.
            const long corner = strip.empty() ? 0 : std::max(0L, strip.front().left - StripTable::lead);
            if (!strip.empty() && box.left >= strip_right && box.right - corner > StripTable::parts) {
                add(std::move(strip));
                strip.clear();
            }
            strip_right = strip.empty() ? box.right : std::max(strip_right, box.right);
            strip.push_back(box);
        }
        if (!strip.empty()) add(std::move(strip));
    }

    bool holds(const Shape& shape) const { return held_.contains(&shape); }

    /// Each table with a paragraph of its own after it, from which it floats: two tables that followed each
    /// other would be one. A table in a frame is a drawing in that paragraph, beneath every other drawing, as
    /// the floating ones are; `drawings` numbers them among the page's.
    std::string xml(int& drawings) const {
        std::string xml;
        for (const StripTable& table : tables_) {
            if (!table.framed()) {
                xml += table.xml() + empty_paragraph;
                continue;
            }
            const std::string frame =
                "<a:graphicData "
                "uri=\"http://schemas.microsoft.com/office/word/2010/"
                "wordprocessingShape\"><wps:wsp><wps:cNvSpPr "
                "txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
                table.frame().width + "\" cy=\"" + table.frame().height +
                "\"/></a:xfrm><a:prstGeom "
                "prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/><a:ln><a:noFill/></a:ln>"
                "</wps:spPr><wps:txbx><w:txbxContent>" +
                table.xml() + empty_paragraph +
                "</w:txbxContent></wps:txbx><wps:bodyPr rot=\"0\" vert=\"horz\" wrap=\"square\" lIns=\"0\" "
                "tIns=\"0\" rIns=\"0\" bIns=\"0\" anchor=\"t\" anchorCtr=\"0\"><a:noAutofit/></wps:bodyPr>"
                "</wps:wsp></a:graphicData>";
            xml +=
                std::string{
                    "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" "
                    "w:lineRule=\"exact\"/></w:pPr>"} +
                anchored(++drawings, 0, table.frame(), frame) + "</w:p>";
        }
        return xml;
    }

private:
    void add(std::vector<Cells> boxes) {
        const StripTable& table = tables_.emplace_back(std::move(boxes), page_right_);
        for (const Cells& box : table.boxes()) held_.insert(box.shape);
    }

    long page_right_ = 0;
    std::vector<StripTable> tables_;
    std::unordered_set<const Shape*> held_;
};

class DocumentXml {
public:
    explicit DocumentXml(const Document& document) : document_(document) {}

    std::string body() {
        std::vector<std::vector<const Shape*>> pages(static_cast<std::size_t>(document_.page_count));
        for (const Shape& shape : document_.shapes) {
            if (shape.page >= 1 && shape.page <= document_.page_count)
                pages[static_cast<std::size_t>(shape.page - 1)].push_back(&shape);
        }
        std::string xml;
        for (int page = 1; page <= document_.page_count; ++page) {
            const auto& shapes = pages[static_cast<std::size_t>(page - 1)];
            const PageTables cells{shapes, document_.page_setup};
            xml += "<w:p><w:pPr>";
            if (page > 1) xml += "<w:pageBreakBefore/>";
            xml += "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/></w:pPr>";
            // The fill of a box drawn after a framed one beside it would cover the frame's half that lies
            // over it, as no cell covers its neighbour's border: boxes without a frame go beneath the rest.
            const auto unframed = [](const Shape* shape) {
                return shape->kind == ShapeKind::text_box && !shape->line.visible;
            };
            for (const bool framed : {false, true}) {
                for (const Shape* shape : shapes) {
                    if (!cells.holds(*shape) && unframed(shape) != framed) xml += anchor(*shape);
                }
            }
            xml += "</w:p>" + cells.xml(shapes_);
            for (const Table& table : document_.tables) {
                if (table.page == page) xml += this->table(table);
            }
        }
        return xml;
    }

    /// The pictures, by the names under which the document refers to them.
    const std::map<std::string, const Shape*>& media() const { return media_; }

private:
    std::string anchor(const Shape& shape) {
        const int id = ++shapes_;
        return anchored(id, id, {emu(shape.left), emu(shape.top), emu(shape.width), emu(shape.height)},
                        shape.kind == ShapeKind::picture ? picture(shape, std::to_string(id)) : drawn(shape));
    }

    std::string transform(const Shape& shape) const {
        std::string xml = "<a:xfrm";
        if (shape.kind == ShapeKind::line) {
            if (shape.end_x < shape.begin_x) xml += " flipH=\"1\"";
            if (shape.end_y < shape.begin_y) xml += " flipV=\"1\"";
        }
        return xml + "><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + emu(shape.width) + "\" cy=\"" +
               emu(shape.height) + "\"/></a:xfrm>";
    }

    std::string drawn(const Shape& shape) const {
        std::string xml =
            "<a:graphicData "
            "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>";
        xml += shape.kind == ShapeKind::text_box ? "<wps:cNvSpPr txBox=\"1\"/>"
               : shape.kind == ShapeKind::line   ? "<wps:cNvCnPr/>"
                                                 : "<wps:cNvSpPr/>";
        xml += "<wps:spPr>" + transform(shape) + "<a:prstGeom prst=\"" + geometry(shape) +
               "\"><a:avLst/></a:prstGeom>";
        if (shape.kind != ShapeKind::line) xml += fill(shape.fill);
        xml += outline(shape.line, shape.kind == ShapeKind::text_box) + "</wps:spPr>";
        if (shape.kind == ShapeKind::text_box) {
            xml += "<wps:txbx><w:txbxContent>" + text_paragraphs(shape) + "</w:txbxContent></wps:txbx>";
            xml += "<wps:bodyPr rot=\"0\" vert=\"horz\" wrap=\"square\" lIns=\"" + emu(shape.margins.left) +
                   "\" tIns=\"" + emu(shape.margins.top) + "\" rIns=\"" + emu(shape.margins.right) +
                   "\" bIns=\"" + emu(shape.margins.bottom) +
                   "\" anchor=\"ctr\" anchorCtr=\"0\"><a:noAutofit/></wps:bodyPr>";
        } else {
            xml += "<wps:bodyPr/>";
        }
        return xml + "</wps:wsp></a:graphicData>";
    }

    std::string picture(const Shape& shape, const std::string& id) {
        const std::string relation = "rIdPicture" + id;
        media_.emplace(relation, &shape);
        return "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
               "<pic:nvPicPr><pic:cNvPr id=\"" +
               id + "\" name=\"Picture " + id +
               "\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"" +
               relation +
               "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr>" +
               transform(shape) +
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
               "</pic:pic></a:graphicData>";
    }

    std::string table(const Table& table) const {
        const PageSetup& setup = document_.page_setup;
        const std::size_t columns = table.cells.empty() ? 1 : table.cells.front().size();
        const Decimal text_width = setup.page_width - setup.left_margin - setup.right_margin;
        const std::string width = twips(text_width / Decimal{static_cast<long long>(columns)});
        std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            xml +=
                std::string{"<w:"} + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
        }
        xml += "</w:tblBorders></w:tblPr><w:tblGrid>";
        for (std::size_t c = 0; c < columns; ++c) xml += "<w:gridCol w:w=\"" + width + "\"/>";
        xml += "</w:tblGrid>";
        for (const auto& row : table.cells) {
            xml += "<w:tr>";
            for (const Text& cell : row) {
                xml += "<w:tc><w:tcPr><w:tcW w:w=\"" + width + "\" w:type=\"dxa\"/></w:tcPr><w:p>";
                if (!cell.str().empty()) {
                    xml += "<w:r><w:t xml:space=\"preserve\">" + xml_escaped(cell.str()) + "</w:t></w:r>";
                }
                xml += "</w:p></w:tc>";
            }
            xml += "</w:tr>";
        }
        return xml + "</w:tbl><w:p/>";
    }

    const Document& document_;
    int shapes_ = 0;
    std::map<std::string, const Shape*> media_;
};

constexpr const char* namespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"";

std::string document_xml(const Document& document, DocumentXml& content) {
    const PageSetup& setup = document.page_setup;
    std::string xml =
        std::string{"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document"} + namespaces +
        ">";
    if (document.background.visible)
        xml += "<w:background w:color=\"" + hex_color(document.background.color) + "\"/>";
    xml += "<w:body>" + content.body();
    xml += "<w:sectPr><w:pgSz w:w=\"" + twips(setup.page_width) + "\" w:h=\"" + twips(setup.page_height) +
           (setup.orientation == landscape ? "\" w:orient=\"landscape" : "") + "\"/><w:pgMar w:top=\"" +
           twips(setup.top_margin) + "\" w:right=\"" + twips(setup.right_margin) + "\" w:bottom=\"" +
           twips(setup.bottom_margin) + "\" w:left=\"" + twips(setup.left_margin) +
           "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return xml;
}

std::string content_types() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>"
           "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
           "<Default Extension=\"gif\" ContentType=\"image/gif\"/>"
           "<Default Extension=\"bmp\" ContentType=\"image/bmp\"/>"
           "<Default Extension=\"wmf\" ContentType=\"image/x-wmf\"/>"
           "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/"
           ">"
           "<Override PartName=\"/word/settings.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
           "</Types>";
}

constexpr const char* package_relations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

constexpr const char* settings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:displayBackgroundShape/></w:settings>";

}  // namespace

std::string write_docx(const Document& document, const std::filesystem::path& path) {
    DocumentXml content{document};
    const std::string main = document_xml(document, content);
    std::string relations =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdSettings\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
        "Target=\"settings.xml\"/>";
    for (const auto& [relation, shape] : content.media()) {
        relations += "<Relationship Id=\"" + relation +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                     "Target=\"media/" +
                     relation + "." + shape->picture_kind + "\"/>";
    }
    relations += "</Relationships>";

    Package package{path};
    bool written = package.add("[Content_Types].xml", content_types()) &&
                   package.add("_rels/.rels", package_relations) && package.add("word/document.xml", main) &&
                   package.add("word/settings.xml", settings) &&
                   package.add("word/_rels/document.xml.rels", relations);
    for (const auto& [relation, shape] : content.media()) {
        written =
            written && package.add("word/media/" + relation + "." + shape->picture_kind, shape->picture);
    }
    return package.close(written);
}

}  // namespace rt::word
