#pragma once

#include "host_interface/objects/registry.h"

namespace host {

/// Registers the dialogs that pick one row from a list which narrows as the operator types:
///
/// - `w_bus_sel` (repair customers) and `w_sale_sel` (all customers) always answer a `str_select`;
/// - `w_query_cw_ysjsd_find` answers a statement's number, or "";
/// - `w_unpaid_document_sel` answers an `st_fk`, or nothing;
/// - `w_query` lists `str_query.dw_object` and brings its grid `dw` to the picked row; it answers nothing;
/// - `w_purchase_order_sel` answers a purchase document's number, or "".
///
/// Their controls are `sle_find`, `dw_list`, `cb_ok` and `cb_cancel`.
void register_pickers(rt::Registry& registry);

}  // namespace host
