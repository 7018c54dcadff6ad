#pragma once

namespace rt {
class Registry;
}

namespace sheetwright {

/// Makes the bit functions callable by name. The service classes are for this library alone.
void register_support(rt::Registry& registry);

}  // namespace sheetwright
