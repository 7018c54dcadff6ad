#include "host_interface/host/functions.h"

namespace host {

using namespace rt;

bool f_str_isnull(const Text& text) {
    return text.is_null() || text.str().empty();
}

Text gf_getdate(const DatePicker& picker) {
    const Date day = picker.picked_date();
    return day.is_null() ? Text{null} : Text{day.str()};
}

}  // namespace host
