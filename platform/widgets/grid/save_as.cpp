// The part of `Grid` that writes its rows to files. The painted formats need the toolkit, so it lives here.

#include <QSaveFile>
#include <filesystem>

#include "host_interface/files/files.h"
#include "host_interface/grid/printing.h"
#include "platform/grid/export/data_files.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/grid/metafile.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

using namespace export_files;

QByteArray bytes_of(const std::string& text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

/// Nothing when the rows cannot be written in that format.
std::optional<QByteArray> contents(Grid& grid, SaveAsType type, bool headings) {
    const GridModel& model = grid.model();
    const auto or_nothing = [](const std::optional<std::string>& file) -> std::optional<QByteArray> {
        if (!file) return std::nullopt;
        return bytes_of(*file);
    };
    switch (type) {
        case SaveAsType::text: return bytes_of(delimited_text(model, '\t', headings));
        case SaveAsType::csv: return bytes_of(delimited_text(model, ',', headings));
        case SaveAsType::wks: return or_nothing(wks_file(model, headings));
        case SaveAsType::dbase2:
        case SaveAsType::dbase3: return or_nothing(dbase_file(model));
        case SaveAsType::sql_insert: return bytes_of(sql_inserts(model));
        case SaveAsType::report:
            return bytes_of(report_file(model, grid.describe("DataWindow.Syntax").str()));
        case SaveAsType::html_table: return bytes_of(html_table(model, headings));
        case SaveAsType::xml: return bytes_of(xml_document(model));
        case SaveAsType::wmf:
        case SaveAsType::pdf: break;  // painted, in `save_as`
    }
    return std::nullopt;
}

}  // namespace

int Grid::save_as(const Text& path, SaveAsType type, bool headings) {
    const auto alive = keep_alive();
    if (!model_->has_definition() || is_blank(path)) return -1;
    // Scripts build their paths with "\" between the parts.
    const std::filesystem::path file_path = script_path(path);
    if (type == SaveAsType::pdf) {
        const PrintResult result = print_to_pdf(*this, file_path.string(), file_path.stem().string());
        return result.outcome == PrintOutcome::printed ? 1 : -1;
    }
    if (type == SaveAsType::wmf) return save_as_metafile(*this, file_path.string());
    const std::optional<QByteArray> file = contents(*this, type, headings);
    if (!file) return -1;
    QSaveFile target{QString::fromStdString(file_path.string())};
    const bool written =
        target.open(QIODevice::WriteOnly) && target.write(*file) == file->size() && target.commit();
    return written ? 1 : -1;
}

}  // namespace rt
