#include "graph/small_controls/register.h"

#include "graph/small_controls/chart_test_window.h"
#include "graph/small_controls/picture_command_button.h"
#include "graph/small_controls/tooltip.h"
#include "host_interface/objects/registry.h"

namespace graph {

void register_small_controls(rt::Registry& registry) {
    registry.add_class<Tooltip>("ctl_tooltip", ctl_tooltip_kind);
    registry.add_class<Tooltip>("nu_tooltip", nu_tooltip_kind);
    registry.add_class<ctl_picture_command_button>("ctl_picture_command_button");
    registry.add_class<w_test>("w_test");
}

}  // namespace graph
