#pragma once

#include "sheetwright/workbook/format.h"

namespace sheetwright {

/// A cell format of a BIFF5 workbook.
class n_xls_format_v5 final : public n_xls_format {
public:
    n_xls_format_v5() : n_xls_format(biff5) {}

private:
    void add_xf_fields(Record& xf, int used) const override;
    bool keeps_replaced_num_format() const override { return false; }
};

}  // namespace sheetwright
