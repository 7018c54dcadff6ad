#pragma once

#include "host_interface/grid/grid.h"

namespace gridkit {

/// Keeps a grid from following its changes on the screen for as long as it lives, so that it paints once at
/// the end; a grid that has closed meanwhile is left alone.
class RedrawSuspended {
public:
    explicit RedrawSuspended(const rt::Ref<rt::Grid>& grid) : grid_(grid) {
        if (grid_) grid_->set_redraw(false);
    }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;
    ~RedrawSuspended() {
        if (grid_) grid_->set_redraw(true);
    }

private:
    rt::Ref<rt::Grid> grid_;
};

}  // namespace gridkit
