/*
 * Pairs the columns of a definition with the headings that exports show, and words a value's place
 * with that heading, so that a refusal names it as the operator sees it.
 */
#include "platform/grid/export/data_files.h"
#include "platform/grid/grid_model.h"

namespace rt::export_files {

std::vector<ExportColumn> export_columns(const GridModel& model) {
    const Definition& definition = model.definition();
    std::vector<ExportColumn> columns;
    for (int index = 0; index < std::ssize(definition.columns); ++index) {
        const Column& column = definition.columns[index];
        // The heading of `price` is the text object `price_t`; an empty or other object leaves
        // `price`.
        const ReportObject* heading = definition.find_object(column.name + "_t");
        const bool has_heading = heading && heading->kind == ObjectKind::text && !heading->text.value.empty();
        columns.push_back({index, column.name, has_heading ? heading->text.value : column.name, column.type});
    }
    return columns;
}

std::string place(int row, const ExportColumn& column) {
    return "第" + std::to_string(row) + "行“" + column.heading + "”列";
}

}  // namespace rt::export_files
