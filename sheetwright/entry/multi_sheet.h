#pragma once

#include <optional>

#include "sheetwright/entry/workbook_export.h"

namespace sheetwright {

/// Writes several grids into one workbook, a sheet each: `of_create_wb`, the saves, `of_close_wb`. Destroying
/// it before that writes no file.
///
/// The functions can be called by name. They give 1, or -1; a call out of order shows a message. `options` is
/// a variable that holds an `n_dwr_service_parm`, or is given one with the defaults.
class n_dwr_service_excel : public rt::Object {
public:
    n_dwr_service_excel();

    /// Of the options only the version counts here. The path is not tried before the first save.
    int of_create_wb(const rt::Text& path, rt::Any& options);
    /// After a failure the workbook stays open, with whatever that save had written.
    int of_save_dw2sheet(const rt::Any& grid, rt::Any& options);
    int of_save_ds2sheet(const rt::Any& store, rt::Any& options);
    /// Writes the file. The next workbook can be created whatever the result.
    int of_close_wb();

private:
    std::optional<WorkbookExport> workbook_;
};

}  // namespace sheetwright
