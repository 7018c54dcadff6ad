/*
 * Titles the window with the parameter's text, then on opening retrieves by that same text and
 * shows the notice if zero rows come back.
 */
#include "host/windows/settlement_window.h"

namespace host {

using namespace rt;

w_repair_check_jsd::w_repair_check_jsd()
    : w_popup({.title = "结算单", .size = {3420, 1260}, .resizable = false}) {
    set_title("结算单 " + parameter().text());
    open.extend([this] {
        const int found = dw_1.retrieve(parameter().text());
        st_missing.set_visible(found == 0);
    });
}

}  // namespace host
