#pragma once

namespace rt {
class Registry;
}

namespace ledgerview {

/// Adds the repair and customer query windows.
void register_repair_queries(rt::Registry& registry);

}  // namespace ledgerview
