#include "host_interface/objects/environment.h"

namespace rt {

int get_environment(Environment& environment) {
    // Libraries compare the major version with the oldest run time, whose word processor needed help with
    // double-byte characters; this one is a later one.
    environment = {.major_version = 9, .minor_version = 0};
    return 1;
}

}  // namespace rt
