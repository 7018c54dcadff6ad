/*
 * Builds a second grid from a store's own definition and shares the store's rows with it, so that
 * the export can read it like any other grid.
 */
#include "sheetwright/entry/store_export.h"

#include "host_interface/windows/message_box.h"

namespace sheetwright {

using namespace rt;

int w_store_export::of_register_ds(Grid& store) {
    const Text syntax = store.describe("DataWindow.Syntax");
    if (!(len(syntax) > 1)) return -1;
    if (const Text error = dw_1.create(syntax.str()); !error.is_empty()) {
        message_box("TABULON-Error", "Invalid syntax DS!\n" + error);
        return -1;
    }
    // Comes after the definition is in place, so a failed create leaves nothing shared.
    store.share_data(dw_1);
    return 1;
}

int w_store_export::of_unregister_ds() {
    dw_1.share_data_off();
    return 1;
}

}  // namespace sheetwright
