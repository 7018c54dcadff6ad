#pragma once

#include "sheetwright/workbook/workbook.h"

namespace sheetwright {

/// Writes a BIFF5 file, whose texts are GBK.
class n_xls_workbook_v5 final : public n_xls_workbook {
public:
    n_xls_workbook_v5();

    FormatPtr of_add_format() const override;

private:
    std::unique_ptr<n_xls_worksheet> new_worksheet(SheetName name, int index) override;
    void store_leading_records() override;

    static Record name_record(const DefinedName& name);
};

/// EXTERNCOUNT and an EXTERNSHEET for every sheet, which the globals and each sheet repeat. `own` is the
/// sheet that will hold them, or nullptr.
std::vector<Record> biff5_sheet_references(const n_xls_workbook& workbook, const n_xls_worksheet* own);

}  // namespace sheetwright
