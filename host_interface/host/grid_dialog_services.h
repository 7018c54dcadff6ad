#pragma once

#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"

/// What the grid tools' dialogs ask of the host: their ancestor window, their button, and the operator.
namespace host {

/// The signed-in operator's id, under which column layouts are kept. Set, like `gs_operid`, before any window
/// opens.
extern rt::Text gs_userid;

/// Null or "": nothing entered. It does not trim, so a lone tab or line break is something.
inline bool f_str_isnull(const rt::Text& text) {
    return text.is_empty();
}

/// A modal dialog that raises `ue_postopen` once, after its `open`, while `parameter()` still holds what it
/// was opened with. A descendant extends `ue_postopen` to take its parameter; it may close itself there.
class w_center : public rt::Window {
public:
    rt::Event<> ue_postopen{*this, "ue_postopen"};

protected:
    explicit w_center(const Options& options);
};

/// The host's command button: a plain one that also answers `ue_Click` by name. Its `clicked` runs before
/// whatever a window adds to it.
class u_button : public rt::Button {
public:
    using Button::Button;

    rt::Event<> ue_Click{*this, "ue_Click"};
};

}  // namespace host
