/*
 * Draws the first page of a PDF with pdftoppm and reads answers from its pixels. One helper runs
 * the program and loads the PNG that it leaves beside the PDF; first_page_of keeps that page as
 * grey values, and pixels_of_colours counts exact colours in it. The frame check runs no program:
 * it works on a grey page drawn earlier and turns points into pixels by that page's own dpi.
 */
#include "tests/support/pdf_pages.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "tests/support/programs.h"

namespace support {

namespace {

QImage drawn_page(const std::filesystem::path& pdf, int dpi) {
    const std::filesystem::path drawn = pdf.string() + ".page";
    if (run_program(
            {"pdftoppm", "-png", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-singlefile", pdf, drawn})
            .status != 0)
        return {};
    // RGB32 gives each pixel 32 bits, which pixels_of_colours relies on to read whole lines as
    // QRgb; a PNG that cannot be loaded stays a null image.
    return QImage{QString::fromStdString(drawn.string() + ".png")}.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

DrawnPage first_page_of(const std::filesystem::path& pdf, int dpi) {
    const QImage image = drawn_page(pdf, dpi);
    DrawnPage page{.dpi = dpi, .width = image.width(), .height = image.height()};
    page.grey.reserve(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x)
            page.grey.push_back(static_cast<std::uint8_t>(qGray(image.pixel(x, y))));
    }
    return page;
}

std::vector<int> pixels_of_colours(const std::filesystem::path& pdf,
                                   const std::vector<std::uint32_t>& colours) {
    const QImage page = drawn_page(pdf, 72);
    if (page.isNull()) return {};
    std::vector<int> counts(colours.size());
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            // The mask drops the top byte, which RGB32 holds at 0xff: a red pixel 0xffff0000
            // becomes 0xff0000 and matches that colour. The match is exact, so a blended shade at
            // the rim of a shape does not count as the shape's colour.
            for (std::size_t i = 0; i < colours.size(); ++i) counts[i] += (line[x] & 0xffffffu) == colours[i];
        }
    }
    return counts;
}

bool is_framed(const DrawnPage& page, const PageBox& box) {
    // At 144 dpi the scale is 2: an edge at 10 points is sought from pixel 18 to 22.
    const double scale = page.dpi / 72.0;
    const auto pixel = [&](double points) { return static_cast<int>(std::lround(points * scale)); };
    const auto dark = [&](int x, int y) {
        // Pixels off the page count as not dark, which also keeps the index inside the grey
        // values.
        return x >= 0 && y >= 0 && x < page.width && y < page.height &&
               page.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                         static_cast<std::size_t>(x)] < 160;
    };
    // Along an edge, from a point in from each end; the darkest pixel across it, a point either way.
    const auto edge_is_drawn = [&](bool across, double at, double from, double to) {
        for (int along = pixel(from + 1); along <= pixel(to - 1); ++along) {
            bool found = false;
            for (int off = pixel(at - 1); off <= pixel(at + 1) && !found; ++off)
                found = across ? dark(along, off) : dark(off, along);
            if (!found) return false;
        }
        return true;
    };
    const double right = box.left + box.width, bottom = box.top + box.height;
    return edge_is_drawn(true, box.top, box.left, right) && edge_is_drawn(true, bottom, box.left, right) &&
           edge_is_drawn(false, box.left, box.top, bottom) && edge_is_drawn(false, right, box.top, bottom);
}

}  // namespace support
