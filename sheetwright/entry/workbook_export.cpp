#include "sheetwright/entry/workbook_export.h"

#include <utility>

#include "host_interface/objects/registry.h"
#include "sheetwright/biff5/workbook.h"
#include "sheetwright/biff8/workbook.h"
#include "sheetwright/entry/store_export.h"

namespace sheetwright {

using namespace rt;

namespace {

std::unique_ptr<n_xls_workbook> new_writer(const Text& version) {
    // Only the exact text "97" selects BIFF8; every other value, an empty one included, gives the
    // older format.
    if (version == "97") return std::make_unique<n_xls_workbook_v97>();
    return std::make_unique<n_xls_workbook_v5>();
}

}  // namespace

const ExportOptions& options_in(Any& variable) {
    // Replaces whatever else the variable held, so the caller sees the new object afterwards. The
    // reference returned points into that object.
    if (!variable.get_if<n_dwr_service_parm>()) variable = create("n_dwr_service_parm");
    return *variable.get_if<n_dwr_service_parm>();
}

WorkbookExport::WorkbookExport(Text path, const Text& version, Sheets sheets)
    : is_filename(std::move(path)), invo_writer(new_writer(version)) {
    invo_dwr->ib_modemultisheet = sheets == Sheets::several;
}

WorkbookExport::~WorkbookExport() = default;

int WorkbookExport::add_grid(const Any& grid, const ExportOptions& options) {
    if (invo_dwr->of_create(grid.get_if<Object>(), *invo_writer, is_filename, options) != 1) return -1;
    return invo_dwr->of_process();
}

int WorkbookExport::add_store(const Any& store, const ExportOptions& options) {
    auto* rows = store.get_if<Grid>();
    if (!rows) return add_grid(store, options);  // which says what is wrong with it

    w_store_export stand_in;
    if (stand_in.of_register_ds(*rows) != 1) return -1;
    const int result = add_grid(stand_in.dw_1, options);
    // Reached whether the export worked or not, so the rows are given back before stand_in goes
    // out of scope.
    stand_in.of_unregister_ds();
    return result;
}

}  // namespace sheetwright
