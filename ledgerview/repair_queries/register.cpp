#include "ledgerview/repair_queries/register.h"

#include "host_interface/objects/registry.h"
#include "ledgerview/repair_queries/archive_window.h"

namespace ledgerview {

using namespace rt;

void register_repair_queries(Registry& registry) {
    registry.add_class<w_repair_search_repai_dangan_list>("w_repair_search_repai_dangan_list");
}

}  // namespace ledgerview
