/*
 * Hands the grid itself, not a layout name, to the `win_report_bz` window.
 */
#include "host/dialogs/print_preview.h"

#include "host_interface/host/structures.h"
#include "host_interface/windows/window.h"

namespace host {

void gf_dw_printpreview_popup(rt::Grid& grid) {
    rt::open_window("win_report_bz", str_print{.dw = grid});
}

}  // namespace host
