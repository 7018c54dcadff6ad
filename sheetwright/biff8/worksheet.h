#pragma once

#include <utility>

#include "sheetwright/workbook/worksheet.h"

namespace sheetwright {

/// A sheet of a BIFF8 workbook. Its text cells point into the workbook's shared strings.
class n_xls_worksheet_v97 final : public n_xls_worksheet {
public:
    n_xls_worksheet_v97(n_xls_workbook& workbook, SheetName name, int index)
        : n_xls_worksheet(workbook, std::move(name), index) {}

private:
    RecordId text_cell_id() const override { return RecordId::labelsst; }
    void add_cell_text(Record& cell, std::string_view stored) override;
    void add_page_break(Record& breaks, Index position, Index last) const override;
    Record dimensions_record(const Dimensions& used) const override;
    Record window2_record(int flags) const override;
};

}  // namespace sheetwright
