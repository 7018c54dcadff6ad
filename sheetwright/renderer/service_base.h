#pragma once

#include "host_interface/objects/object.h"
#include "sheetwright/renderer/rendering.h"

namespace sheetwright {

/// Writes a grid into a sheet: `of_create`, `of_process`, `of_close`. For a nested report it is `of_create`,
/// `of_analyse_dw`, and then `of_process_work` for each row of the parent.
///
/// Every function gives 1 or -1. A failure has been shown to the operator, unless it is a cancel or a grid
/// without objects.
class n_dwr_service_base : public rt::Object {
public:
    /// Checks the grid, opens the file unless this service has done so for an earlier sheet, and adds a
    /// sheet. With `nested` it writes into the parent's sheet instead. The writer and `nested` must outlast
    /// their use.
    virtual int of_create(rt::Object* grid, n_xls_workbook& writer, const rt::Text& path,
                          const ExportOptions& options = {}, n_dwr_nested_service_parm* nested = nullptr) = 0;
    /// Does the work, behind the progress window if the options say so.
    virtual int of_process() = 0;
    /// The work itself: analysis, column widths and rows; for a nested report only the rows.
    virtual int of_process_work() = 0;
    /// Builds the bands and their fields, using up that many percent of the progress bar.
    virtual int of_analyse_dw(int progress_share) = 0;
    /// Ends the work after the field that is being written.
    virtual int of_cancel() = 0;
    /// Has the writer complete the file.
    virtual int of_close() = 0;

    rt::Event<> ue_cancel{*this, "ue_cancel", [this] { of_cancel(); }};
    /// The progress window posts it once it is open, and passes itself.
    rt::Event<void(rt::Any window)> ue_process_work{*this, "ue_process_work"};
};

}  // namespace sheetwright
