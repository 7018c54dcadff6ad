#include "common/search_pattern.h"

namespace common {

using namespace rt;

Text containing(const Text& fragment, const Text& when_blank) {
    return is_blank(fragment) ? when_blank : "%" + trim(fragment) + "%";
}

DayRange whole_days(Date first, Date last) {
    return {first, last + 1};
}

}  // namespace common
