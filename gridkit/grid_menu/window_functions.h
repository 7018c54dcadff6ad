#pragma once

#include "host_interface/objects/ref.h"
#include "host_interface/values/text.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// `str` with every `str1` at or after position `pos1` replaced by `str2`, left to right and never inside
/// what was put in; case counts. `str` comes back unchanged for a missing or empty argument (so an empty
/// `str2` deletes nothing), for a `str1` longer than `str`, and for a null start or one beyond the end.
rt::Text f_replaceall(const rt::Text& str, const rt::Text& str1, const rt::Text& str2, rt::Long pos1);

/// The window that owns `v_win` for the operator: the main frame for one of its sheets, and the window itself
/// otherwise (a dialog opened from a sheet, the frame). Null and closed windows come back as they are.
rt::Window* f_getparentwindow(rt::Window* v_win);

}  // namespace gridkit
