#pragma once

namespace rt {
class Registry;
}

namespace sheetwright {

/// Makes the export known by name. Its functions give 1, or -1 and leave the path as it was:
///
///     uf_save_dw_as_excel(grid, path)     uf_save_dw_as_excel_parm(grid, path, options)
///     uf_save_ds_as_excel(store, path)    uf_save_ds_as_excel_parm(store, path, options)
///
/// `options` is an `n_dwr_service_parm`; `n_dwr_service_excel` writes several sheets.
void register_export(rt::Registry& registry);

}  // namespace sheetwright
