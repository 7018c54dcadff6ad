#pragma once

namespace rt {
class Registry;
}

namespace graph {

/// Adds the tooltip classes, the picture command button and the chart test window.
void register_small_controls(rt::Registry& registry);

}  // namespace graph
