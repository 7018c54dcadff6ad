#pragma once

#include "common/scope_exit.h"
#include "host_interface/grid/grid.h"

namespace gridkit {

/// Keeps a grid from following its changes on the screen until the scope ends, however it ends, so that it
/// paints once at the end; a grid that has closed meanwhile is left alone.
///
///     const auto quiet = redraw_suspended(grid);
[[nodiscard]] inline auto redraw_suspended(const rt::Ref<rt::Grid>& grid) {
    if (grid) grid->set_redraw(false);
    return common::ScopeExit{[grid] {
        if (grid) grid->set_redraw(true);
    }};
}

}  // namespace gridkit
