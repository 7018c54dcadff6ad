#pragma once

#include <memory>

#include "sheetwright/renderer/options.h"
#include "sheetwright/renderer/service.h"

namespace sheetwright {

/// The options in a caller's variable. When that holds none, it is given a new object with the defaults.
const ExportOptions& options_in(rt::Any& variable);

/// One file in the making: its writer and the service that fills it. Destroying it without a successful
/// `close` leaves the path as it was. Every function gives 1 or -1.
class WorkbookExport {
public:
    enum class Sheets { one, several };

    /// Touches no file yet. `version` is the option `is_version`.
    WorkbookExport(rt::Text path, const rt::Text& version, Sheets sheets);
    ~WorkbookExport();

    /// Both add a sheet. What a failed one has written stays in the workbook.
    int add_grid(const rt::Any& grid, const ExportOptions& options);
    int add_store(const rt::Any& store, const ExportOptions& options);
    int close() { return invo_dwr->of_close(); }

private:
    rt::Text is_filename;
    std::unique_ptr<n_xls_workbook> invo_writer;
    std::shared_ptr<n_dwr_service> invo_dwr = std::make_shared<n_dwr_service>();
};

}  // namespace sheetwright
