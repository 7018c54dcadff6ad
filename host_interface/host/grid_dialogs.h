#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/host/grid_dialog_services.h"
#include "host_interface/windows/window.h"

/// What the filter dialogs take from the host besides the grid dialogs' services: their ancestors, and where
/// the saved filter conditions live.
namespace host {

/// The full path of the settings file that keeps the saved filter conditions.
extern rt::Text gs_searchfile;

/// A window that does not keep the operator from its opener.
class w_popup : public rt::Window {
protected:
    w_popup(const rt::Text& title, rt::Size size);
};

/// The host's list grid and free-form grid. A failed retrieve shows the database's words, as `HostGrid` does.
class u_dw_grid : public HostGrid {
public:
    using HostGrid::HostGrid;
};

class uo_dw_free : public HostGrid {
public:
    using HostGrid::HostGrid;
};

inline void gf_center_window(rt::Window& window) {
    window.center();
}

}  // namespace host
