/*
 * Adds the three dialog classes to the registry that the caller passes in, each under a name
 * spelled like its class.
 */
#include "gridkit/find_replace/register.h"

#include "gridkit/find_replace/find_dialog.h"
#include "gridkit/find_replace/replace_dialog.h"
#include "gridkit/find_replace/statistics_dialog.h"
#include "host_interface/objects/registry.h"

namespace gridkit {

void register_find_replace(rt::Registry& registry) {
    registry.add_class<w_dw_find>("w_dw_find");
    registry.add_class<w_dw_replace>("w_dw_replace");
    registry.add_class<w_dw_statistic>("w_dw_statistic");
}

}  // namespace gridkit
