#pragma once

#include <optional>

#include "host_interface/windows/window.h"
#include "sheetwright/renderer/band_sequence.h"
#include "sheetwright/renderer/service_base.h"

namespace sheetwright {

/// The rendering service. Until `of_close`, every further `of_create` adds a sheet to the same workbook.
class n_dwr_service final : public n_dwr_service_base {
public:
    n_dwr_service();

    int of_create(rt::Object* grid, n_xls_workbook& writer, const rt::Text& path,
                  const ExportOptions& options = {}, n_dwr_nested_service_parm* nested = nullptr) override;
    int of_process() override;
    int of_process_work() override;
    int of_analyse_dw(int progress_share) override;
    int of_cancel() override;
    int of_close() override;

    /// The progress window names the sheet.
    bool ib_modemultisheet = false;

private:
    /// Opens the file if need be. nullptr after the writer's message.
    n_xls_worksheet* add_sheet(n_xls_workbook& writer, const rt::Text& path, const rt::Text& name);
    void work_behind(rt::Window& window);
    void of_set_col_width();
    int write_rows(int progress_start);
    void of_show_progress(int percent);

    /// Set while the workbook is open, like its colours.
    n_xls_workbook* invo_writer = nullptr;
    std::optional<n_dwr_colors> invo_colors;

    // For the sheet in hand. Each refers to those above it.
    std::optional<n_dwr_grid> invo_global_vgrid;
    std::optional<Rendering> rendering_;
    std::optional<BandSequence> bands_;
    n_dwr_nested_service_parm* invo_nested_parm = nullptr;

    rt::Ref<rt::Window> iw_progress;
    bool ib_cancel = false;
    int result_behind_window_ = -1;
};

}  // namespace sheetwright
