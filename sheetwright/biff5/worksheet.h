#pragma once

#include <utility>

#include "sheetwright/workbook/worksheet.h"

namespace sheetwright {

/// A sheet of a BIFF5 workbook. Its text cells hold their GBK bytes themselves.
class n_xls_worksheet_v5 final : public n_xls_worksheet {
public:
    n_xls_worksheet_v5(n_xls_workbook& workbook, SheetName name, int index)
        : n_xls_worksheet(workbook, std::move(name), index) {}

    /// Empty the first time and null from then on: the records leave through `of_write_data`.
    rt::Blob of_get_data() { return std::exchange(ib_data, rt::null); }

private:
    RecordId text_cell_id() const override { return RecordId::label; }
    void add_cell_text(Record& cell, std::string_view stored) override;
    std::vector<Record> sheet_references() const override;
    void add_page_break(Record& breaks, Index position, Index last) const override;
    Record dimensions_record(const Dimensions& used) const override;
    Record window2_record(int flags) const override;

    rt::Blob ib_data;
};

}  // namespace sheetwright
