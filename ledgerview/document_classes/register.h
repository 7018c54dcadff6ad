#pragma once

namespace rt {
class Registry;
}

namespace ledgerview {

/// Adds the business and purchase document windows, which the host's document windows inherit.
void register_document_classes(rt::Registry& registry);

}  // namespace ledgerview
