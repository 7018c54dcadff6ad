#pragma once

#include "host_interface/windows/grid_control.h"

namespace gridkit {

/// Lists the columns and computed fields of another grid, the target, each with a tick for whether it is
/// shown. In immediate mode a tick that the operator changes shows or hides the field at once; otherwise the
/// owner applies the ticks.
class u_set_dwcol_visible : public rt::GridControl {
public:
    u_set_dwcol_visible(rt::Container& parent, std::string_view name, rt::Rect at);

    /// Takes the target and fills the list from it.
    void of_settargetdw(rt::Grid& v_dw);
    /// True: a changed tick reaches the target at once.
    void of_setmode(bool val) { ib_flag = val; }
    /// Fills the list again from the target; one without columns leaves it as it is.
    void of_getdwvisible();

private:
    rt::Ref<rt::Grid> idw_target;
    bool ib_flag = true;
};

}  // namespace gridkit
