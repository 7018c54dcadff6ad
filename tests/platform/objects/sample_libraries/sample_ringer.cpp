/*
 * A loadable library whose function reaches another library's class by name only.
 */
#include "host_interface/objects/registry.h"

void register_library(rt::Registry& registry) {
    registry.add_function("f_ring",
                          [](int times) { return rt::create("N_Bell")->trigger("UE_Ring", {times}); });
}
