#pragma once

#include "sheetwright/workbook/format.h"

namespace sheetwright {

/// A cell format of a BIFF8 workbook.
class n_xls_format_v97 final : public n_xls_format {
public:
    n_xls_format_v97() : n_xls_format(biff8) {}

private:
    void add_xf_fields(Record& xf, int used) const override;
    bool keeps_replaced_num_format() const override { return true; }
};

}  // namespace sheetwright
