#include "gridkit/grid_menu/window_functions.h"

#include "common/global_replace.h"
#include "host_interface/host/functions.h"

namespace gridkit {

using namespace rt;

Text f_replaceall(const Text& str, const Text& str1, const Text& str2, Long pos1) {
    // All three are asked, as callers that count on it expect.
    const bool text_missing = host::f_str_isnull(str);
    const bool old_missing = host::f_str_isnull(str1);
    const bool new_missing = host::f_str_isnull(str2);
    const bool missing = text_missing || old_missing || new_missing;
    if (missing || str1.is_empty()) return str;
    if (len(str) < len(str1) || pos1.is_null() || pos1 > len(str)) return str;
    return common::replace_every(str, str1, str2, false, pos1);
}

Window* f_getparentwindow(Window* v_win) {
    if (!v_win || !v_win->is_valid()) return v_win;
    Window* frame = nullptr;
    for (Window* window = v_win; window && window->is_valid(); window = window->parent_window()) {
        if (window->kind() == WindowKind::frame) {
            frame = window;
            break;
        }
    }
    // A sheet belongs to the frame; anything else, a dialog opened from a sheet too, to itself.
    if (!frame) return v_win;
    for (const Ref<Window>& sheet : sheets()) {
        if (sheet.get() == v_win) return frame;
    }
    return v_win;
}

}  // namespace gridkit
