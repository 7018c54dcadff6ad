#include "gridkit/grid_menu/register.h"

#include "host_interface/objects/registry.h"

namespace gridkit {

void register_grid_menu(rt::Registry&) {}

}  // namespace gridkit
