/*
 * Registers the embedded report definitions, the support classes and the export with the host in a
 * single call.
 */
#include <span>

#include "host_interface/objects/registry.h"
#include "sheetwright/entry/register.h"
#include "sheetwright/support/register.h"

namespace sheetwright {
std::span<const rt::EmbeddedText> reports();
}

void register_library(rt::Registry& registry) {
    registry.add_definitions(sheetwright::reports());
    sheetwright::register_support(registry);
    sheetwright::register_export(registry);
}
