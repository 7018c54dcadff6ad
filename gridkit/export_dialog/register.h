#pragma once

namespace rt {
class Registry;
}

namespace gridkit {

void register_export_dialog(rt::Registry& registry);

}  // namespace gridkit
