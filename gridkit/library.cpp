#include <span>

#include "gridkit/word_export/register.h"
#include "host_interface/objects/registry.h"

namespace gridkit {
std::span<const rt::EmbeddedText> reports();
}

void register_library(rt::Registry& registry) {
    registry.add_definitions(gridkit::reports());
    gridkit::register_word_export(registry);
}
