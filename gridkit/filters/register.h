#pragma once

namespace rt {
class Registry;
}

namespace gridkit {

/// Adds the condition, custom, value and report filters and the report code selector.
void register_filters(rt::Registry& registry);

}  // namespace gridkit
