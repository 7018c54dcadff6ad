/*
 * Checks the dialog's opening parameter; after nullptr the dialog is already closed, so the caller
 * must simply return.
 */
#include "gridkit/shared/grid_parameter.h"

#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

GridControl* grid_parameter(Window& dialog, const Text& refusal) {
    auto* grid = dialog.parameter().get_if<GridControl>();
    if (grid) return grid;
    message_box("系统错误", refusal, Icon::stop);
    dialog.close();
    return nullptr;
}

}  // namespace gridkit
