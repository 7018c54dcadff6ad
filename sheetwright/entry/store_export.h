#pragma once

#include "host_interface/grid/grid.h"

namespace sheetwright {

/// Stands in for a data store while that is exported. It is never shown, so it needs no real window.
class w_store_export {
public:
    /// Gives `dw_1` the store's definition and lets it show the store's rows. Gives -1 for a store without a
    /// definition, and after a message for one whose definition cannot be copied.
    int of_register_ds(rt::Grid& store);
    /// Gives the rows back. Other grids that share them keep them. Gives 1.
    int of_unregister_ds();

    rt::DataStore dw_1;
};

}  // namespace sheetwright
