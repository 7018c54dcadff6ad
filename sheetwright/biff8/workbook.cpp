/*
 * Supplies what is particular to a BIFF8 workbook: the code page, the format and sheet types, the
 * shared string table and the records through which defined names reach the sheets. Texts gather
 * in invo_sst until store_shared_strings puts the whole table out. trailing_records and
 * name_record must agree on the order of the sheet references, since a name's formula holds only
 * an index into that list.
 */
#include "sheetwright/biff8/workbook.h"

#include "sheetwright/biff8/format.h"
#include "sheetwright/biff8/worksheet.h"
#include "sheetwright/workbook/formula.h"

namespace sheetwright {
namespace {

constexpr std::uint16_t utf16_code_page = 1200;

}  // namespace

n_xls_workbook_v97::n_xls_workbook_v97() : n_xls_workbook(biff8, utf16_code_page) {}

FormatPtr n_xls_workbook_v97::of_add_format() const {
    return std::make_shared<n_xls_format_v97>();
}

std::unique_ptr<n_xls_worksheet> n_xls_workbook_v97::new_worksheet(SheetName name, int index) {
    return std::make_unique<n_xls_worksheet_v97>(*this, std::move(name), index);
}

void n_xls_workbook_v97::store_leading_records() {
    of_append(Record{RecordId::codepage}.u16(utf16_code_page));
}

void n_xls_workbook_v97::store_shared_strings() {
    // The stream size is taken before the table's first record goes out. EXTSST has to follow,
    // because it points at places inside the table.
    invo_sst.of_get_sst(il_datasize(), [this](const Record& record) { of_append(record); });
    of_append(invo_sst.of_get_extsst());
}

std::vector<Record> n_xls_workbook_v97::trailing_records() const {
    constexpr int this_workbook = 0x0401, only_supbook = 0;
    const auto sheet_count = std::ssize(worksheets());
    Record references{RecordId::externsheet};
    references.u16(sheet_count);
    // With three sheets the entries are (0, 2, 2), (0, 1, 1) and (0, 0, 0), so sheet 0 is found at
    // index 2.
    for (auto sheet = sheet_count - 1; sheet >= 0; --sheet) references.u16(only_supbook, sheet, sheet);

    std::vector<Record> records{Record{RecordId::supbook}.u16(sheet_count, this_workbook), references};
    for (const DefinedName& name : defined_names()) records.push_back(name_record(name));
    return records;
}

Record n_xls_workbook_v97::name_record(const DefinedName& name) const {
    // EXTERNSHEET lists the sheets from the last to the first.
    const auto reference = std::ssize(worksheets()) - 1 - name.sheet;
    const std::string formula = areas_formula(name.areas, [&](Record& token, const CellRange& area) {
        token.u16(reference, area.first_row, area.last_row, area.first_column, area.last_column);
    });
    constexpr int narrow_characters = 0;
    return built_in_name_head(formula, name.sheet, name.sheet)
        .u8(narrow_characters, static_cast<int>(name.code))
        .raw(formula);
}

}  // namespace sheetwright
