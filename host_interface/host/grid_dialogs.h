#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/windows/window.h"

/// What the grid dialogs of the libraries take from the host: their ancestors, and where the saved filter
/// conditions live.
namespace host {

/// The full path of the settings file that keeps the saved filter conditions.
extern rt::Text gs_searchfile;

/// A dialog that opens in the middle of the screen and, once open, raises `ue_postopen` while its
/// parameter can still be read.
class w_center : public rt::Window {
public:
    rt::Event<> ue_postopen{*this, "ue_postopen"};

protected:
    w_center(const rt::Text& title, rt::Size size);
};

/// A window that does not keep the operator from its opener.
class w_popup : public rt::Window {
protected:
    w_popup(const rt::Text& title, rt::Size size);
};

/// The host's button. `ue_Click` is there to be triggered by name; this host gives it no script.
class u_button : public rt::Button {
public:
    using Button::Button;

    rt::Event<> ue_Click{*this, "ue_Click"};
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

/// Null or "": nothing entered. Blanks, a tab or a line break are something.
inline bool f_str_isnull(const rt::Text& text) {
    return text.is_empty();
}

}  // namespace host
