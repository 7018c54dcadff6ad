/*
 * Keeps one workbook open across several calls made by name, so that each save can add a sheet to
 * it. The optional workbook_ is the whole state: of_create_wb fills it, the saves need it filled,
 * and of_close_wb empties it. A call that finds it in the wrong state shows a message and gives -1
 * without touching the workbook.
 */
#include "sheetwright/entry/multi_sheet.h"

#include "host_interface/windows/message_box.h"

namespace sheetwright {

using namespace rt;

namespace {

constexpr const char* no_workbook = "There is no created Workbook!";

int out_of_order(const char* reason) {
    message_box("TABULON-Error", reason);
    return -1;
}

}  // namespace

n_dwr_service_excel::n_dwr_service_excel() {
    publish("of_create_wb", &n_dwr_service_excel::of_create_wb);
    publish("of_save_dw2sheet", &n_dwr_service_excel::of_save_dw2sheet);
    publish("of_save_ds2sheet", &n_dwr_service_excel::of_save_ds2sheet);
    publish("of_close_wb", &n_dwr_service_excel::of_close_wb);
}

int n_dwr_service_excel::of_create_wb(const Text& path, Any& options) {
    if (workbook_) return out_of_order("Workbook already created!");
    workbook_.emplace(path, options_in(options).is_version, WorkbookExport::Sheets::several);
    return 1;
}

int n_dwr_service_excel::of_save_dw2sheet(const Any& grid, Any& options) {
    return workbook_ ? workbook_->add_grid(grid, options_in(options)) : out_of_order(no_workbook);
}

int n_dwr_service_excel::of_save_ds2sheet(const Any& store, Any& options) {
    return workbook_ ? workbook_->add_store(store, options_in(options)) : out_of_order(no_workbook);
}

int n_dwr_service_excel::of_close_wb() {
    if (!workbook_) return out_of_order("Workbook was not created!");
    const int result = workbook_->close();
    // Runs after a failed close too; otherwise of_create_wb would go on refusing a new workbook.
    workbook_.reset();
    return result;
}

}  // namespace sheetwright
