#pragma once

#include "host_interface/grid/grid.h"

namespace host {

/// Shows the grid's rows as they will print, in the print preview that the report windows use, from which
/// the operator prints them or saves them as PDF. The grid itself is left as it was.
void gf_dw_printpreview_popup(rt::Grid& grid);

}  // namespace host
