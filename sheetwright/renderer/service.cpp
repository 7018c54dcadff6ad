/*
 * Exports grids as sheets of one workbook, or writes a nested report into its parent's sheet.
 * Creating checks the object and sets up the rendering; processing then builds the bands, takes
 * the column widths from the splits and writes the rows, in that order. With a progress window,
 * the window's event starts this work while of_process waits for the window to close. A cancel
 * only sets a flag, which the analysis loop and the hook after each field look at. Workbook and
 * colours last over several sheets, while rendering and bands are replaced by each of_create.
 */
#include "sheetwright/renderer/service.h"

#include <utility>

#include "common/scope_exit.h"
#include "host_interface/windows/controls.h"
#include "sheetwright/renderer/progress.h"
#include "sheetwright/workbook/refusal.h"
#include "sheetwright/workbook/workbook.h"

namespace sheetwright {

using namespace rt;

namespace {

/// What "DataWindow.Processing" answers.
enum class Processing { plain, grid, label, graph, crosstab, composite };

Processing processing_of(Grid& grid) {
    return Processing{ReportSource{grid}.number("DataWindow", "Processing")};
}

/// Why the object cannot be exported; nullptr when it can.
const char* objection_to(Object* object, bool is_nested) {
    if (!object) return "Report is empty";
    auto* grid = dynamic_cast<Grid*>(object);
    if (!grid) return "Object type is not supported";
    if (grid->describe("DataWindow.Syntax") == "") return "Report is empty";

    // A number outside the enumeration matches no case and ends in the refusal below. A nested
    // report may have no rows, because each row of its parent brings a grid of its own.
    switch (processing_of(*grid)) {
        case Processing::label: return "Label presentation style is not supported";
        case Processing::graph: return "Graph presentation style is not supported";
        case Processing::composite: return nullptr;
        case Processing::plain:
        case Processing::grid:
        case Processing::crosstab: return is_nested || grid->row_count() > 0 ? nullptr : "Rows not found";
    }
    return "This presentation style is not supported";
}

}  // namespace

n_dwr_service::n_dwr_service() {
    ue_process_work.extend([this](const Any& opener) {
        // After a Cancel that came first there is no window any more, and nothing to do.
        if (auto* window = opener.get_if<Window>()) work_behind(*window);
    });
}

int n_dwr_service::of_create(Object* object, n_xls_workbook& writer, const Text& path,
                             const ExportOptions& options, n_dwr_nested_service_parm* nested) {
    if (const char* objection = objection_to(object, nested)) return show_refusal(objection);
    // The check above has refused whatever is not a Grid, so this cast cannot throw.
    auto& grid = dynamic_cast<Grid&>(*object);
    const Processing processing = processing_of(grid);
    // Every crosstab takes this property; a refusal would only leave its cells live, as before.
    if (processing == Processing::crosstab) (void)grid.modify("DataWindow.Crosstab.StaticMode=Yes");

    // The bands go first because they refer to the rendering, and the rendering goes before the
    // column grid it refers to is replaced further down.
    bands_.reset();
    rendering_.reset();
    invo_nested_parm = nested;
    ib_cancel = false;

    const ReportSource report{grid};
    n_dwr_sub units;
    units.of_set_cur_units(report.number("DataWindow", "Units"));
    const bool is_grid_style = processing == Processing::grid;
    if (nested) {
        rendering_.emplace(Rendering{report, options, writer, nested->invo_cur_sheet, nested->invo_colors,
                                     nested->invo_global_vgrid, units, is_grid_style, true,
                                     nested->il_nested_x});
    } else if (n_xls_worksheet* sheet = add_sheet(writer, path, options.is_sheet_name)) {
        n_dwr_grid& columns = invo_global_vgrid.emplace(units.tolerance());
        rendering_.emplace(
            Rendering{report, options, writer, *sheet, *invo_colors, columns, units, is_grid_style});
    }
    return rendering_ ? 1 : -1;
}

n_xls_worksheet* n_dwr_service::add_sheet(n_xls_workbook& writer, const Text& path, const Text& name) {
    // Only the first sheet opens the file, so the path of later calls is not used. The writer is
    // remembered after the file was opened, so after a failure the next call tries again and
    // of_close has nothing to complete.
    if (!invo_writer) {
        writer.of_set_temp_dir(n_dwr_sub::of_gettemppath());
        if (writer.of_create(path) != 1) return nullptr;
        invo_writer = &writer;
        invo_colors.emplace(writer);
    }
    return writer.of_addworksheet(name);
}

int n_dwr_service::of_process() {
    if (!rendering_) return -1;
    if (!rendering_->options.ib_show_progress) return of_process_work();

    // This result stands if the window closes without the work having run.
    result_behind_window_ = -1;
    open_window("w_n_dwr_service_progress", *this);
    return ib_cancel ? -1 : result_behind_window_;
}

void n_dwr_service::work_behind(Window& window) {
    iw_progress = window;
    if (auto* title = dynamic_cast<Label*>(window.find_control("st_title")); title && ib_modemultisheet) {
        title->set_text("Sheet \"" + rendering_->options.is_sheet_name.or_empty() + "\"");
    }
    rendering_->after_field = [this] {
        // Yielding lets a click on Cancel be handled in the middle of the writing. The exception
        // then unwinds through nested reports up to write_rows.
        yield();
        if (ib_cancel) throw Interruption::cancelled;
    };

    // A fault must not leave the operator behind a modal window.
    const common::ScopeExit close_window{[this] {
        // The reference is cleared before the window closes, so progress shown from then on goes
        // nowhere. After a cancel it is already empty and nothing is closed twice.
        if (const auto open = std::exchange(iw_progress, {})) open->close();
    }};
    result_behind_window_ = of_process_work();
    of_show_progress(100);
}

int n_dwr_service::of_process_work() {
    // The parent must have called of_analyse_dw once, which makes the bands, and must set the grid
    // and the cursor before each pass. The cursor goes by reference, so the parent finds it moved
    // on.
    if (invo_nested_parm) {
        rendering_->report.of_register_dynamic(*invo_nested_parm->ipo_dynamic_requestor);
        bands_->write(invo_nested_parm->cursor, {});
        return 1;
    }
    const int analysis_share = ProgressStage::analysis_share(rendering_->report.of_rowcount());
    if (of_analyse_dw(analysis_share) != 1) return -1;
    of_set_col_width();

    const int result = write_rows(analysis_share);
    constexpr int on_screen_and_paper = 3;
    if (rendering_->options.ib_hide_grid) rendering_->sheet.of_hide_gridlines(on_screen_and_paper);
    return result;
}

int n_dwr_service::of_analyse_dw(int progress_share) {
    of_show_progress(0);
    bands_.emplace(*rendering_);
    const ReportSource& report = rendering_->report;
    const std::vector<Text> names = report.object_names();
    if (names.empty()) return -1;

    const int count = static_cast<int>(names.size());
    ProgressStage stage{count, 0, progress_share, [this](int percent) { of_show_progress(percent); }};
    for (int i = 0; i < count && !ib_cancel; ++i) {
        n_dwr_band* band = bands_->of_getband(report.of_describe(names[i].str(), "Band"));
        // Objects without a band, or from which no field is made, do not advance the stage. The
        // number passed is the place in the list, so the percentage stays right all the same.
        if (band && band->of_add_field(names[i].str())) stage.done(i + 1);
    }
    of_show_progress(progress_share);
    return ib_cancel ? -1 : 1;
}

void n_dwr_service::of_set_col_width() {
    const n_dwr_grid& columns = rendering_->columns;
    // Splits bound one column fewer than there are splits. Positions count from 1 and sheet
    // columns from 0. In layout units, a column 320 wide becomes 320 / 32 = 10 characters.
    for (int column = 1; column < columns.of_get_split_count(); ++column) {
        const auto width = static_cast<double>(columns.of_get_col_width(column));
        rendering_->sheet.of_set_column_width(column - 1, width / rendering_->units.of_get_cur_coef_x());
    }
}

int n_dwr_service::write_rows(int progress_start) {
    // The one item beyond the rows matches the one in analysis_share. With 89 rows the analysis
    // ends at 10 percent and this stage covers the other 90.
    ProgressStage stage{rendering_->report.of_rowcount() + 1, progress_start, 100 - progress_start,
                        [this](int percent) { of_show_progress(percent); }};
    try {
        Cursor cursor;
        bands_->write(cursor, [&](int row) { stage.done(row); });
        return 1;
    } catch (Interruption reason) {
        // A cancel ends without a message, since the operator asked for it.
        if (reason == Interruption::cancelled) return -1;
        return show_refusal("Report does not fit on a worksheet (" +
                            std::to_string(rendering_->sheet.rows_on_sheet()) + " rows, 256 columns)");
    }
}

void n_dwr_service::of_show_progress(int percent) {
    if (iw_progress) iw_progress->trigger("ue_show_progress", {percent});
}

int n_dwr_service::of_cancel() {
    ib_cancel = true;
    iw_progress = {};  // it closes itself
    return 1;
}

int n_dwr_service::of_close() {
    // The writer is forgotten even if closing fails, so a second call gives 1 and the next
    // of_create opens a file again.
    n_xls_workbook* writer = std::exchange(invo_writer, nullptr);
    return !writer || writer->of_close() == 1 ? 1 : show_refusal(writer->write_failure());
}

}  // namespace sheetwright
