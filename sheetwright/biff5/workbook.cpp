/*
 * Builds what a workbook has of its own in BIFF5: its formats, its worksheets and the records that
 * lead its globals. Those give the code page first, then a sheet reference for each worksheet,
 * then the defined names, whose formulas point at the sheet references by number. The worksheets
 * obtain the same references through the free function at the end.
 */
#include "sheetwright/biff5/workbook.h"

#include <algorithm>

#include "sheetwright/biff5/format.h"
#include "sheetwright/biff5/worksheet.h"
#include "sheetwright/workbook/formula.h"

namespace sheetwright {
namespace {

constexpr std::uint16_t gbk_code_page = 936;

/// The two bits above this would make a reference relative.
Index referable_row(Index row) {
    // Row 20000 becomes 16383, the highest that fourteen bits hold.
    return std::clamp<Index>(row, 0, 0x3FFF);
}

}  // namespace

n_xls_workbook_v5::n_xls_workbook_v5() : n_xls_workbook(biff5, gbk_code_page) {}

FormatPtr n_xls_workbook_v5::of_add_format() const {
    return std::make_shared<n_xls_format_v5>();
}

std::unique_ptr<n_xls_worksheet> n_xls_workbook_v5::new_worksheet(SheetName name, int index) {
    return std::make_unique<n_xls_worksheet_v5>(*this, std::move(name), index);
}

void n_xls_workbook_v5::store_leading_records() {
    of_append(Record{RecordId::codepage}.u16(code_page()));
    for (const Record& record : biff5_sheet_references(*this, nullptr)) of_append(record);
    for (const DefinedName& name : defined_names()) of_append(name_record(name));
}

Record n_xls_workbook_v5::name_record(const DefinedName& name) {
    const int reference = name.sheet + 1;
    const std::string formula = areas_formula(name.areas, [&](Record& token, const CellRange& area) {
        // The number of the sheet reference, counted from 1, is negated to mark a sheet of this
        // workbook: sheet 0 gives -1, stored as 0xFFFF.
        token.u16(-reference, 0, 0, 0x1087,
                  name.areas.size() == 1 ? 0x8005 : 0x8008);  // the last four are unused
        token.u16(name.sheet, name.sheet, referable_row(area.first_row), referable_row(area.last_row));
        token.u8(area.first_column, area.last_column);
    });
    return built_in_name_head(formula, reference, name.sheet).u8(static_cast<int>(name.code)).raw(formula);
}

std::vector<Record> biff5_sheet_references(const n_xls_workbook& workbook, const n_xls_worksheet* own) {
    constexpr int this_sheet = 2, sheet_of_this_workbook = 3;
    std::vector<Record> records{Record{RecordId::externcount}.u16(workbook.worksheets().size())};
    // The order must stay that of the worksheets, since names refer to these records by position.
    for (const auto& sheet : workbook.worksheets()) {
        Record& record = records.emplace_back(RecordId::externsheet);
        // With a null `own` no sheet matches, so all are written by name.
        if (sheet.get() == own) {
            record.u8(1, this_sheet);
        } else {
            record.u8(sheet->stored_name().size(), sheet_of_this_workbook).raw(sheet->stored_name());
        }
    }
    return records;
}

}  // namespace sheetwright
