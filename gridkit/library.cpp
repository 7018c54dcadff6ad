/*
 * Fills the registry in one call: the embedded report definitions first, then one register
 * function for each group of tools.
 */
#include <span>

#include "gridkit/export_dialog/register.h"
#include "gridkit/filters/register.h"
#include "gridkit/find_replace/register.h"
#include "gridkit/grid_menu/register.h"
#include "gridkit/word_export/register.h"
#include "host_interface/objects/registry.h"

namespace gridkit {
std::span<const rt::EmbeddedText> reports();
}

// Defined in the global namespace, unlike the functions it calls.
void register_library(rt::Registry& registry) {
    registry.add_definitions(gridkit::reports());
    gridkit::register_grid_menu(registry);
    gridkit::register_find_replace(registry);
    gridkit::register_word_export(registry);
    gridkit::register_filters(registry);
    gridkit::register_export_dialog(registry);
}
