// The part of `Grid` that writes its rows to files. The painted formats need the toolkit, so it lives here.

#include <filesystem>

#include "host_interface/files/files.h"
#include "host_interface/grid/printing.h"
#include "platform/files/replacing_file.h"
#include "platform/grid/export/data_files.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/grid/metafile.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

using namespace export_files;

/// The bytes of the file, or why the rows cannot be written in that format.
FileBytes contents(Grid& grid, SaveAsType type, bool headings) {
    const GridModel& model = grid.model();
    switch (type) {
        case SaveAsType::text: return delimited_text(model, '\t', headings);
        case SaveAsType::csv: return delimited_text(model, ',', headings);
        case SaveAsType::wks: return wks_file(model, headings);
        case SaveAsType::dbase2:
        case SaveAsType::dbase3: return dbase_file(model);
        case SaveAsType::sql_insert: return sql_inserts(model);
        case SaveAsType::report: return report_file(model, grid.describe("DataWindow.Syntax").str());
        case SaveAsType::html_table: return html_table(model, headings);
        case SaveAsType::xml: return xml_document(model);
        case SaveAsType::wmf:
        case SaveAsType::pdf: break;  // painted, in `save_as`
    }
    return Refusal{"不能保存为这种格式。"};
}

/// Gives "" or why the file was not written.
std::string write_file(Grid& grid, const std::filesystem::path& path, SaveAsType type, bool headings) {
    if (type == SaveAsType::pdf) {
        const PrintResult result = print_to_pdf(grid, path.string(), path.stem().string());
        if (result.outcome == PrintOutcome::printed) return {};
        return result.error.is_empty() ? "不能写入文件。" : result.error.str();
    }
    if (type == SaveAsType::wmf) return save_as_metafile(grid, path.string());
    const FileBytes file = contents(grid, type, headings);
    if (const auto* refusal = std::get_if<Refusal>(&file)) return refusal->reason;
    const int error = replace_file(path, std::get<std::string>(file));
    return error == 0 ? std::string{} : write_failure_text(error) + "。";
}

}  // namespace

int Grid::save_as(const Text& path, SaveAsType type, bool headings) {
    const auto alive = keep_alive();
    save_as_failure_ = "";
    if (!model_->has_definition()) {
        save_as_failure_ = "没有报表定义。";
        return -1;
    }
    if (is_blank(path)) {
        save_as_failure_ = "没有给出文件名。";
        return -1;
    }
    // Scripts build their paths with "\" between the parts.
    const std::string failure = write_file(*this, script_path(path), type, headings);
    save_as_failure_ = failure;
    return failure.empty() ? 1 : -1;
}

}  // namespace rt
