/*
 * Enters the menu, dialogs and functions in the registry under fixed text names, which stay the
 * same if a C++ class is renamed.
 */
#include "gridkit/grid_menu/register.h"

#include "gridkit/grid_menu/calendar_dialog.h"
#include "gridkit/grid_menu/column_dialog.h"
#include "gridkit/grid_menu/column_layout_dialog.h"
#include "gridkit/grid_menu/popup_menu.h"
#include "gridkit/grid_menu/sort_dialog.h"
#include "gridkit/grid_menu/window_functions.h"
#include "host_interface/objects/registry.h"

namespace gridkit {

void register_grid_menu(rt::Registry& registry) {
    registry.add_class<m_dw_popmenu_list2>("m_dw_popmenu_list2");
    registry.add_class<w_dw_set>("w_dw_set");
    registry.add_class<w_set_dwcolumn>("w_set_dwcolumn");
    registry.add_class<w_set_dwsort>("w_set_dwsort");
    registry.add_class<w_choosedate>("w_choosedate");
    registry.add_function("f_replaceall", f_replaceall);
    // The function gives a raw pointer, so it is wrapped: null becomes an empty Any and is never
    // dereferenced.
    registry.add_function("f_getparentwindow", [](rt::Window* v_win) {
        rt::Window* owner = f_getparentwindow(v_win);
        return owner ? rt::Any{*owner} : rt::Any{};
    });
}

}  // namespace gridkit
