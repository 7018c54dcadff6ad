#pragma once

#include "host/dialogs/preview_dialog.h"

namespace host {

/// Shows a report as it will print, and sends it to a printer or a PDF file. Registered under three names,
/// which differ only in their parameter:
///
/// - `win_report_bz` and `win_report_retrieve` take a `str_print`: its grid `dw` as it stands, or else its
///   layout `dw_object` read with `retrieve1` to `retrieve4`;
/// - `w_printtool` takes a `str_printtool`: its grid with the titles over it.
///
/// With nothing to print it says so, and only closes.
class PrintPreview : public PreviewDialog {
public:
    PrintPreview();

private:
    void show_copy(const rt::Grid& source, const str_printtool* titles);
    void show_layout(const str_print& request);
    void show_outcome(const rt::Text& failure);

    rt::Label st_title{*this, "st_title", {.at = {56, 48, 2400, 112}, .bold = true}};
    rt::Label st_empty{*this,
                       "st_empty",
                       {.text = "没有可打印的数据",
                        .at = {56, 48, 2400, 112},
                        .color = rt::rgb(190, 40, 40),
                        .visible = false}};
};

/// Puts the print tool's titles over the grid's header, which grows to take them. Gives "" or what the grid
/// refused.
rt::Text add_titles(rt::Grid& grid, const str_printtool& titles);

/// Shows the grid's rows as they will print, in the print preview that the report windows use, from which
/// the operator prints them or saves them as PDF. The grid itself is left as it was.
void gf_dw_printpreview_popup(rt::Grid& grid);

}  // namespace host
