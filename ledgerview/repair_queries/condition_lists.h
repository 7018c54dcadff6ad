#pragma once

#include <string_view>

#include "host_interface/windows/controls.h"

namespace ledgerview {

/// "全部" and then the words that the SELECT fetches, in its order; "全部" alone for an empty table. A failed
/// read throws `DatabaseError`.
void fill_condition_list(rt::DropDownList& list, std::string_view select);

/// The words first, after the list's empty item, and "全部" last.
void fill_condition_list_all_last(rt::DropDownList& list, std::string_view select);

}  // namespace ledgerview
