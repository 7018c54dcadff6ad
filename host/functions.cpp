/*
 * Counts a null text and an empty one alike as missing.
 */
#include "host_interface/host/functions.h"

namespace host {

using namespace rt;

bool f_str_isnull(const Text& text) {
    return text.is_null() || text.str().empty();
}

}  // namespace host
