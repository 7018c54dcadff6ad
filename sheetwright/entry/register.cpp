/*
 * Publishes the export's functions and classes in the registry under the names by which callers
 * reach them. Each save function comes in two forms, with default options and with the caller's,
 * and both run through save. That makes a workbook for one sheet, adds the sheet and closes the
 * file, all within one call.
 */
#include "sheetwright/entry/register.h"

#include "host_interface/objects/registry.h"
#include "sheetwright/entry/multi_sheet.h"
#include "sheetwright/entry/progress_window.h"

namespace sheetwright {

using namespace rt;

namespace {

using AddSheet = int (WorkbookExport::*)(const Any&, const ExportOptions&);

// The member pointer picks between a grid and a store; the rest of the save is the same for both.
int save(AddSheet add_sheet, const Any& source, const Text& path, const ExportOptions& options) {
    WorkbookExport workbook{path, options.is_version, WorkbookExport::Sheets::one};
    // The file is closed only after the sheet was added with result 1. Otherwise the workbook is
    // destroyed unclosed, which leaves the path as it was.
    return (workbook.*add_sheet)(source, options) == 1 ? workbook.close() : -1;
}

/// Adds the function, and its twin that takes options.
void add_save_functions(Registry& registry, const std::string& name, AddSheet add_sheet) {
    // Captures by value, because the registered function is called after add_save_functions has
    // returned.
    registry.add_function(
        name, [=](const Any& source, const Text& path) { return save(add_sheet, source, path, {}); });
    registry.add_function(name + "_parm", [=](const Any& source, const Text& path, Any& options) {
        return save(add_sheet, source, path, options_in(options));
    });
}

}  // namespace

void register_export(Registry& registry) {
    add_save_functions(registry, "uf_save_dw_as_excel", &WorkbookExport::add_grid);
    add_save_functions(registry, "uf_save_ds_as_excel", &WorkbookExport::add_store);
    registry.add_function("uf_tabulon_get_version", [] { return Text{"2.0.1"}; });
    registry.add_function("uf_sheetora_get_version", [] { return Text{"1.6"}; });

    registry.add_class<n_dwr_service>("n_dwr_service");
    registry.add_class<n_dwr_service_parm>("n_dwr_service_parm");
    registry.add_class<n_dwr_service_excel>("n_dwr_service_excel");
    registry.add_class<w_n_dwr_service_progress>("w_n_dwr_service_progress");
}

}  // namespace sheetwright
