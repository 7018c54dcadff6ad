#pragma once

#include "host_interface/objects/ref.h"
#include "host_interface/values/text.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// `str` with every `str1` at or after position `pos1` replaced by `str2`, left to right and never inside
/// what was put in; case counts. `str` comes back unchanged for a missing or empty argument (so an empty
/// `str2` deletes nothing), for a `str1` longer than `str`, and for a null start or one beyond the end.
rt::Text f_replaceall(const rt::Text& str, const rt::Text& str1, const rt::Text& str2, rt::Long pos1);

/// The window that owns `v_win` for the operator. This application has no frame that a script can reach, so
/// every window is its own owner, and a closed one stays what it was.
rt::Window* f_getparentwindow(rt::Window* v_win);

}  // namespace gridkit
