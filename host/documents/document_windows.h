#pragma once

#include "host_interface/objects/registry.h"

namespace host {

/// Registers the shop's own document windows, which inherit ledgerview's document classes by name:
///
/// - `w_yw_pjjh`, the business documents of the parts desk (over `w_yw_class`), numbered PX0000001 and on;
/// - `w_jh_order` and `w_jh_order2`, purchase documents (over `w_jh_class` and `w_jh_class2`), which find a
///   stored document through `w_purchase_order_sel` or open with its number, save header and lines
///   together, and delete a document with 删除单.
void register_document_windows(rt::Registry& registry);

}  // namespace host
