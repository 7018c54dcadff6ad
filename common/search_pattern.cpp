#include "common/search_pattern.h"

namespace common {

using namespace rt;

Text containing(const Text& fragment, const Text& when_blank) {
    return is_blank(fragment) ? when_blank : "%" + trim(fragment) + "%";
}

DateTime day_after(Date last) {
    if (last == Date{9999, 12, 31}) return DateTime{last, Time{23, 59, 59, 999'999}};
    return last + 1;
}

DayRange whole_days(Date first, Date last) {
    return {first, day_after(last)};
}

}  // namespace common
