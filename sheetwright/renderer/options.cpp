#include "sheetwright/renderer/options.h"

namespace sheetwright {

n_dwr_service_parm::n_dwr_service_parm() {
    publish_variable("ib_header", ib_header);
    publish_variable("ib_foreground", ib_foreground);
    publish_variable("ib_background", ib_background);
    publish_variable("ib_detail", ib_detail);
    publish_variable("ib_summary", ib_summary);
    publish_variable("ib_footer", ib_footer);
    publish_variable("ib_group_header", ib_group_header);
    publish_variable("ib_group_trailer", ib_group_trailer);
    publish_variable("ib_keep_band_height", ib_keep_band_height);
    publish_variable("ib_enable_merge_cells", ib_enable_merge_cells);
    publish_variable("ib_show_progress", ib_show_progress);
    publish_variable("ib_hide_grid", ib_hide_grid);
    publish_variable("is_version", is_version);
    publish_variable("is_sheet_name", is_sheet_name);
    publish_variable("ib_group_pagebreak", ib_group_pagebreak);
    publish_variable("ib_group_pageheader", ib_group_pageheader);
}

}  // namespace sheetwright
