#include "gridkit/export_dialog/register.h"

#include "gridkit/export_dialog/export_dialog.h"
#include "host_interface/objects/registry.h"

namespace gridkit {

void register_export_dialog(rt::Registry& registry) {
    registry.add_class<w_dw_export>("w_dw_export");
}

}  // namespace gridkit
