#pragma once

#include <memory>
#include <string>

#include "sheetwright/renderer/placement.h"
#include "sheetwright/renderer/service_base.h"

namespace sheetwright {

/// A report object: for each row of its band, a service of its own writes that row's child into the sheet.
class NestedReport {
public:
    NestedReport(const Rendering& parent, std::string_view name);
    NestedReport(const NestedReport&) = delete;
    NestedReport& operator=(const NestedReport&) = delete;

    const Placement& placement() const { return placement_; }

    /// Analyses the child, whose objects claim their columns. False when it cannot be exported.
    bool of_createnestedservice();
    /// Writes the child of that row from `start.y` down, in the band that begins at `start.sheet_row`. Gives
    /// the place below it. Throws `Interruption`.
    Cursor of_process_nested(int row, Cursor start);

private:
    const Rendering& parent_;
    std::string name_;
    Placement placement_;
    n_dwr_nested_service_parm inv_nested_service_parm;
    std::shared_ptr<n_dwr_service_base> inv_nestedservice;
};

}  // namespace sheetwright
