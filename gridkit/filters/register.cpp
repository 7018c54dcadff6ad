/*
 * Ties each filter window's class to a name in the registry.
 */
#include "gridkit/filters/register.h"

#include "gridkit/filters/code_selector.h"
#include "gridkit/filters/condition_filter_dialog.h"
#include "gridkit/filters/custom_filter_dialog.h"
#include "gridkit/filters/report_filter_dialog.h"
#include "gridkit/filters/value_filter_dialog.h"
#include "host_interface/objects/registry.h"

namespace gridkit {

using namespace rt;

void register_filters(Registry& registry) {
    registry.add_class<w_dw_filter>("w_dw_filter");
    registry.add_class<w_set_dwfilter>("w_set_dwfilter");
    registry.add_class<w_value_filter>("w_value_filter");
    registry.add_class<w_filter>("w_filter");
    // The report filter opens this window with open_window("w_report_code_select", ...), so the
    // text here and the text there must stay the same.
    registry.add_class<w_report_code_select>("w_report_code_select");
}

}  // namespace gridkit
