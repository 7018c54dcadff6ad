/*
 * Enters three window classes in the registry, each under a string name spelled exactly like its
 * C++ type, so renaming a type leaves its registered name unchanged.
 */
#include "ledgerview/document_classes/register.h"

#include "host_interface/objects/registry.h"
#include "ledgerview/document_classes/business_window.h"
#include "ledgerview/document_classes/purchase_window.h"

namespace ledgerview {

void register_document_classes(rt::Registry& registry) {
    registry.add_class<w_yw_class>("w_yw_class");
    registry.add_class<w_jh_class>("w_jh_class");
    registry.add_class<w_jh_class2>("w_jh_class2");
}

}  // namespace ledgerview
