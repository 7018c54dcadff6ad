#pragma once

#include "host_interface/host/windows.h"
#include "host_interface/objects/registry.h"

namespace host {

/// Registers the look-ups that the document windows open, and that answer nothing:
///
/// - `w_help_kucun` lists the stock of the part of a `str_kccx`, beside its opener;
/// - `w_help_history` lists what that part was bought for, beside its opener;
/// - `w_basic_gongyingshang_info_list_add` shows the supplier of the name that it is given, as a dialog.
///
/// Each says what it was asked, shows the rows in `dw_list` and, when they cannot be read, the database's
/// words.
void register_lookups(rt::Registry& registry);

}  // namespace host
