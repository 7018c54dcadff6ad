/*
 * Declares the BIFF8 workbook, which keeps one shared string table for all its sheets and hands
 * out 32-bit indexes into it.
 */
#pragma once

#include "sheetwright/biff8/shared_strings.h"
#include "sheetwright/workbook/workbook.h"

namespace sheetwright {

/// Writes a BIFF8 file, whose texts are UTF-16.
class n_xls_workbook_v97 final : public n_xls_workbook {
public:
    n_xls_workbook_v97();

    FormatPtr of_add_format() const override;
    // Encodes first and then takes the same way as text that is already UTF-16LE, so both kinds
    // end up in one table.
    std::uint32_t ue_add_string(const rt::Text& text) override { return ue_add_unicode(biff8.encode(text)); }
    std::uint32_t ue_add_unicode(std::string_view utf16le) override {
        return invo_sst.of_add_string(utf16le);
    }

private:
    std::unique_ptr<n_xls_worksheet> new_worksheet(SheetName name, int index) override;
    void store_leading_records() override;
    void store_shared_strings() override;
    std::vector<Record> trailing_records() const override;

    Record name_record(const DefinedName& name) const;

    n_cst_sst invo_sst;
};

}  // namespace sheetwright
