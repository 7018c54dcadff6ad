#pragma once

#include "host_interface/objects/object.h"

namespace host {

/// The main window, as other windows' scripts reach it by name:
///
///     host::w_main().trigger("ue_jsd1", {0, settlement_number});
///
/// `ue_jsd1` (word, text) opens the settlement `w_repair_check_jsd` of that number; the word is not used,
/// and a null or empty number opens nothing.
rt::Object& w_main();

}  // namespace host
