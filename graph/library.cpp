#include <span>

#include "graph/small_controls/register.h"
#include "host_interface/objects/registry.h"

namespace graph {
std::span<const rt::EmbeddedText> reports();
}

void register_library(rt::Registry& registry) {
    registry.add_definitions(graph::reports());
    graph::register_small_controls(registry);
}
