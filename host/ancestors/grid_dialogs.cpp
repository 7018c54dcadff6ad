/*
 * Defines the shared `gs_searchfile` text and constructs `w_popup` as a popup window.
 */
#include "host_interface/host/grid_dialogs.h"

namespace host {

using namespace rt;

Text gs_searchfile;

w_popup::w_popup(const Text& title, Size size)
    : Window({.title = title, .size = size, .kind = WindowKind::popup}) {}

}  // namespace host
