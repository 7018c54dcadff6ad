#include "tests/support/pdf_pages.h"

#include <QImage>

#include "tests/support/programs.h"

namespace support {

std::vector<int> pixels_of_colours(const std::filesystem::path& pdf,
                                   const std::vector<std::uint32_t>& colours) {
    const std::filesystem::path drawn = pdf.string() + ".page";
    if (run_program({"pdftoppm", "-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, drawn})
            .status != 0)
        return {};
    const QImage page =
        QImage{QString::fromStdString(drawn.string() + ".png")}.convertToFormat(QImage::Format_RGB32);
    if (page.isNull()) return {};
    std::vector<int> counts(colours.size());
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            for (std::size_t i = 0; i < colours.size(); ++i) counts[i] += (line[x] & 0xffffffu) == colours[i];
        }
    }
    return counts;
}

}  // namespace support
