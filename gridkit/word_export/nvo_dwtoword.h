#pragma once

#include <functional>
#include <memory>

#include "gridkit/word_export/bands.h"
#include "host_interface/grid/grid.h"
#include "host_interface/objects/automation.h"
#include "host_interface/windows/controls.h"

namespace gridkit {

class uo_hprogressbar;

/// Puts a grid's printed pages into a new word-processor document, which it leaves open and unsaved: each
/// object of the report where it prints, as a text box, line, shape or picture. Reports that cannot be laid
/// out object by object go as one picture; `uf_grid_to_word` puts the rows into a table instead. A progress
/// bar stands on the grid's window meanwhile. One object serves one export. A document that the word
/// processor cannot put on the disk ends a route, which tells the operator where and why.
class nvo_dwtoword : public rt::Object {
public:
    nvo_dwtoword();
    ~nvo_dwtoword() override;

    // The routes

    /// The printed pages, object by object; a report of another kind goes as a picture.
    void uf_datawindow_to_word(rt::Grid& adw);
    /// The printed pages as one picture, on a page without margins.
    void uf_to_word_other(rt::Grid& adw);
    /// The detail columns as a table under their tags. 1 when it was made; 0 for a grid without rows or
    /// columns, when the word processor is out of reach, or when its document cannot be put on the disk.
    int uf_grid_to_word(rt::Grid& adw);

    // Helpers, also callable by name

    /// Opens the progress bar centred on the grid and the hidden edit that counts lines.
    void uf_setposition(rt::Grid& adw);
    /// Fills `is_band` with the grid's bands in page order and their heights.
    void uf_bandsheight(rt::Grid& adw);
    /// The height that an object needs for the row, in the report's units.
    rt::Decimal uf_get_columnheight(rt::Grid& adw, long ai_row, const rt::Text& as_columnname,
                                    const rt::Text& as_disptype);
    /// How many lines the object's text wraps into at its width, at least 1.
    int uf_linecount(rt::Grid& adw, long ai_row, const rt::Text& as_columnname, const rt::Text& as_disptype);
    /// Retrieves a nested report's store for the row, with its nest arguments and its filter; its row count,
    /// or -1 when the rows cannot be read, after the store has raised `dberror`.
    long uf_report_retrieve(rt::Grid& adw, rt::Grid& ads, const rt::Text& as_report, long ai_row);
    /// Writes the process's current folder into the buffer and gives its length; 0 when it cannot be read or
    /// is longer than the buffer may hold.
    long GetCurrentDirectoryA(long nBufferLength, rt::Text& lpBuffer);
    // Nested reports, drawn from a store that holds one row's rows of the report object

    /// Draws the nested report with its top left corner there, in pixels, and the reports nested in it. It is
    /// neither paged nor clipped; one that cannot be drawn object by object goes into a document of its own
    /// as a picture.
    void uf_export_report(rt::Grid& ads, long ai_x, long ai_y);
    /// Retrieves the store of a report nested in the report `afds` for its row; as `uf_report_retrieve`.
    long uf_childreport_retrieve(rt::Grid& afds, rt::Grid& ads, const rt::Text& as_report, long ai_row);
    /// The cell's typed value, or a drop-down's display text; nothing for a type the export does not know.
    rt::Any uf_getvalue_report2(rt::Grid& ads, long ai_row, rt::Text as_column_name);
    /// The text that the cell shows in the export.
    rt::Text uf_getvalue_report(rt::Grid& ads, long ai_row, rt::Text as_column_name);
    /// The value for the row of a conditional property as ".Visible" answers it.
    rt::Text uf_getvisible_report(rt::Grid& ads, long ai_row, rt::Text as_visible);
    /// The computed field's value for the row.
    rt::Text uf_getcompute_report(rt::Grid& ads, long ai_row, rt::Text as_columnname);
    /// Fills `is_band_dwc` with the nested report's bands in page order and their heights.
    void uf_bandsheight_report(rt::Grid& ads);
    /// The height that an object needs for the row, in the report's units.
    rt::Decimal uf_get_columnheight_report(rt::Grid& ads, long ai_row, const rt::Text& as_columnname,
                                           const rt::Text& as_disptype);
    /// How many lines the object's text wraps into at its width, at least 1.
    int uf_linecount_report(rt::Grid& ads, long ai_row, const rt::Text& as_columnname,
                            const rt::Text& as_disptype);
    /// How far below the nested report's top the band begins for the row, by `is_band_dwc`; nothing scrolls.
    rt::Long uf_frontbandheight_report(rt::Grid& ads, const rt::Text& as_band, long ai_row);
    /// The nested report as one picture, in a document of its own.
    void uf_to_word_other_report(rt::Grid& ads);

    /// Hides and drops the bar and the edit.
    void close_progress_bar();
    /// Makes a nested report whose rows cannot be read end the export with the database's words, which the
    /// host shows: a document without it would pass for the whole report.
    static void end_on_failed_read(rt::Grid& store);

    // The export's state; every export starts from these.
    rt::Ref<uo_hprogressbar> uo_jdt;
    rt::Ref<rt::MultiLineEdit> mle_dwlinecount;
    BandTable is_band;
    /// Of the nested report being drawn. Each run of `uf_export_report` keeps its own, and puts it back here
    /// after drawing a report nested in its own.
    BandTable is_band_dwc;
    long ii_end = 1;
    long ii_end_dwc = 1;
    std::unique_ptr<rt::OleObject> ole_object;
    /// The page on which Word's selection stands.
    long ii_nowpage = 1;

private:
    friend class PageRoute;
    friend class RouteEnd;

    /// The band offset of the row, which also brings Word's selection to the row's page.
    rt::Long uf_frontbandheight(rt::Grid& adw, const rt::Text& as_band, long ai_row);
    /// Runs a route. A document that the word processor cannot put on the disk ends it, with what the route
    /// changed put back, and the operator is told where and why; false then.
    bool shown_or_told(const std::function<void()>& route);
    /// Shows the word processor with its documents. One that it cannot put on the disk ends the route, and
    /// nothing more is shown on the way out.
    void show(rt::OleObject& word);
    /// The table route words its failure more shortly.
    enum class Failure { with_advice, code_only };
    /// Attaches to the word processor or starts one; shows the failure, then gives false.
    bool connect(Failure failure);
    /// Moves Word's selection to the page, and the grid on by a page.
    void go_to_page(long page);
    /// Moves only Word's selection, unless it stands there already.
    void select_page(long page);
    /// The page route. False when the report is wider than the widest page that the word processor has.
    bool draw_pages(rt::Grid& adw, const rt::Text& units, const rt::Text& version);
    /// Gives the active document of `word` the grid's paper and orientation, and a page as wide as the report
    /// where the paper is narrower. False when even the widest page is narrower.
    bool set_up_page(rt::OleObject& word, rt::Grid& adw, const rt::Text& units,
                     const rt::Decimal& report_width);
    void picture_route(rt::Grid& grid, bool nested);
    /// The table route, which `uf_grid_to_word` runs.
    int table_route(rt::Grid& adw);

    // The by-name faces of the helpers.
    rt::Text getvalue(rt::Grid& adw, long ai_row, rt::Text as_column_name);
    rt::Any getvalue2(rt::Grid& adw, long ai_row, rt::Text as_column_name);
    rt::Text getvisible(rt::Grid& adw, long ai_row, rt::Text as_visible);
    rt::Text getcompute(rt::Grid& adw, long ai_row, rt::Text as_columnname);
    rt::Long getrgb(rt::Long al_color, rt::Text as_str);
    rt::Long cncharnum(rt::Text as_string);
    rt::Long zhuanxiangshu(rt::Text as_type, rt::Long al_num, rt::Text as_xy);
    rt::Long zhuan_pbunit(rt::Text as_disptype, rt::Long al_num, rt::Text as_xy);
    rt::Long zhuanhuan(rt::Text as_ytype, rt::Text as_mtype, rt::Long al_num, rt::Text as_xy);

    /// Whether a document of the route could not be put on the disk.
    bool unsaved_ = false;
    /// How many runs of `uf_export_report` are under way, one inside the other.
    int nesting_ = 0;
    /// The grid whose pages are being drawn.
    rt::Grid* page_grid_ = nullptr;
};

}  // namespace gridkit
