/*
 * Sends a report's pages to a printer, after asking the operator, or into a PDF file. Both ways
 * set up a device without margins, make a list of page numbers and hand it to `draw_pages`, which
 * fits the paper and calls `draw_page` for each number. Errors travel back as text, empty for
 * success, and become a `PrintResult` at the end.
 */
#include "host_interface/grid/printing.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <numeric>

#include "platform/files/replacing_file.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/grid/pdf_text.h"
#include "platform/widgets/grid/report_painter.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

constexpr qreal drawing_dpi = 96;

PrintResult failure(const Text& error) {
    return {PrintOutcome::failed, error};
}

/// The margins are the report's own business.
QPageLayout page_layout(const PageSetup& setup) {
    const QSizeF inches =
        QSizeF{to_pixels({0, 0, setup.paper.width, setup.paper.height}).size()} / drawing_dpi;
    return {QPageSize{inches, QPageSize::Inch},
            setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            {}};
}

/// Gives "" or what went wrong.
Text draw_pages(QPagedPaintDevice& device, const GridModel& model, const std::vector<int>& numbers) {
    QPainter painter;
    if (!painter.begin(&device)) return "无法开始打印，请检查打印机。";
    // The operator may have chosen smaller paper than the report was made for.
    const QSizeF paper = page_pixels(model.definition());
    const qreal fit = std::min(device.width() / paper.width(), device.height() / paper.height());
    // Full size is the upper limit. At 600 dpi that is 600 / 96 = 6.25; if the chosen paper has
    // room for only 5.0, the page shrinks to that, and larger paper leaves it at 6.25.
    const qreal scale = std::min(fit, device.logicalDpiX() / drawing_dpi);
    painter.scale(scale, scale);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Beginning to paint opens the first page already, so a new one is asked for only from the
        // second number on.
        if (i > 0 && !device.newPage()) return "打印中途失败。";
        draw_page(painter, model, numbers[i]);
    }
    return painter.end() ? "" : "打印未能完成。";
}

/// In the order of printing, with the copies that the printer does not make by itself.
std::vector<int> chosen_pages(const QPrinter& printer, int page_count) {
    // Empty ranges stand for the whole report, so a choice other than a page range prints all
    // pages.
    const QPageRanges ranges =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges{};
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    // Three copies of two pages give 1 2 1 2 1 2 when collated (three sets of one) and 1 1 1 2 2 2
    // when not (one set of three).
    const int sets = printer.collateCopies() ? copies : 1;
    std::vector<int> numbers;
    for (int set = 0; set < sets; ++set) {
        for (int number = 1; number <= page_count; ++number) {
            if (ranges.isEmpty() || ranges.contains(number))
                numbers.insert(numbers.end(), copies / sets, number);
        }
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst) std::ranges::reverse(numbers);
    return numbers;
}

}  // namespace

PrintResult print(Grid& grid, const Text& title) {
    // The dialog runs an event loop of its own, in which others may let go of the grid; this
    // handle is held until printing has ended.
    const auto alive = grid.keep_alive();
    const GridModel& model = grid.model();
    if (!model.has_definition()) return failure("没有可以打印的报表。");

    QPrinter printer{QPrinter::HighResolution};
    printer.setDocName(to_qt(title));
    // Puts the origin at the paper's corner, because `draw_page` adds the report's margins itself.
    printer.setFullPage(true);
    printer.setPageLayout(page_layout(model.definition().page));
    const OpenPrompt prompt;
    QPrintDialog dialog{&printer, front_window()};
    dialog.setMinMax(1, model.layout().page_count());
    if (dialog.exec() != QDialog::Accepted) return {PrintOutcome::cancelled};

    // The page count is read afresh, since the layout may have changed while the dialog was open.
    const std::vector<int> numbers = chosen_pages(printer, model.layout().page_count());
    if (numbers.empty()) return failure("所选范围内没有页面。");
    if (const Text error = draw_pages(printer, model, numbers); !error.is_empty()) return failure(error);
    return printer.printerState() == QPrinter::Error ? failure("打印机报告错误。") : PrintResult{};
}

PrintResult print_to_pdf(Grid& grid, const Text& path, const Text& title) {
    const GridModel& model = grid.model();
    if (!model.has_definition()) return failure("没有可以打印的报表。");

    // By way of memory, because the toolkit's writer does not tell when a write fails.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer{&pdf};
    writer.setTitle(to_qt(title));
    writer.setPageLayout(page_layout(model.definition().page));
    std::vector<int> numbers(model.layout().page_count());
    std::iota(numbers.begin(), numbers.end(), 1);
    if (const Text error = draw_pages(writer, model, numbers); !error.is_empty()) return failure(error);
    // Has to follow `draw_pages`: the document is complete only once its painter has ended.
    name_radicals_as_characters(pdf.buffer());

    const QByteArray& bytes = pdf.data();
    const int error =
        replace_file(path.or_empty().str(), {bytes.data(), static_cast<std::size_t>(bytes.size())});
    if (error == 0) return {};
    return failure("无法写入文件 " + path.or_empty() + "：" + write_failure_text(error) + "。");
}

}  // namespace rt
