/*
 * A loadable library whose register_library() adds one class, with an event that answers in text.
 */
#include "host_interface/objects/registry.h"

namespace {

struct Bell : rt::Object {
    rt::Event<rt::Text(int)> ue_ring{*this, "ue_ring",
                                     [](int times) { return "rang " + rt::to_text(times); }};
};

}  // namespace

void register_library(rt::Registry& registry) {
    registry.add_class<Bell>("n_bell");
}
