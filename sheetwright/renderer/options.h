#pragma once

#include "host_interface/objects/object.h"

namespace sheetwright {

/// What an export takes from the grid and how it writes it. A null switch is off.
struct ExportOptions {
    rt::Boolean ib_header = true;
    /// The two layers go with the header.
    rt::Boolean ib_foreground = true;
    rt::Boolean ib_background = true;
    rt::Boolean ib_detail = true;
    rt::Boolean ib_summary = true;
    rt::Boolean ib_footer = true;
    rt::Boolean ib_group_header = true;
    rt::Boolean ib_group_trailer = true;
    /// The room above a band's first object becomes a sheet row.
    rt::Boolean ib_keep_band_height = false;
    /// Otherwise an object that covers several cells is written into the first.
    rt::Boolean ib_enable_merge_cells = true;
    rt::Boolean ib_show_progress = true;
    rt::Boolean ib_hide_grid = false;
    /// "97" is BIFF8, anything else BIFF5.
    rt::Text is_version = "97";
    rt::Text is_sheet_name = "Sheet1";
    /// Where a group starts a new page: whether the sheet gets a page break, and the header once more.
    rt::Boolean ib_group_pagebreak = false;
    rt::Boolean ib_group_pageheader = true;
};

/// The options as other libraries and the host know them: each is a variable of its name.
class n_dwr_service_parm : public rt::Object, public ExportOptions {
public:
    n_dwr_service_parm();
};

}  // namespace sheetwright
