/*
 * Builds the parts of a NAME record that do not depend on the file version; the caller supplies
 * the area fields and appends the name and formula to the head.
 */
#include "sheetwright/workbook/formula.h"

namespace sheetwright {

std::string areas_formula(std::span<const CellRange> areas,
                          const std::function<void(Record&, const CellRange&)>& add_area) {
    // Operands precede their operator, and the single union token joins exactly two areas.
    constexpr int area_token = 0x3B, union_token = 0x10, subexpression_token = 0x29;
    Record tokens{RecordId::name};
    for (const CellRange& area : areas) add_area(tokens.u8(area_token), area);
    if (areas.size() == 1) return std::string{tokens.data()};

    tokens.u8(union_token);
    Record whole{RecordId::name};
    // The length covers both areas and the union token. The records serve only as byte builders:
    // `data()` leaves their headers out.
    return std::string{whole.u8(subexpression_token).u16(tokens.data().size()).raw(tokens.data()).data()};
}

Record built_in_name_head(std::string_view formula, int reference, int sheet) {
    constexpr int built_in = 0x0020, shortcut = 0, name_length = 1;
    // The sheet is stored counting from 1, so sheet 0 becomes 1.
    return Record{RecordId::name}
        .u16(built_in)
        .u8(shortcut, name_length)
        .u16(formula.size(), reference, sheet + 1)
        .u8(0, 0, 0, 0);  // no texts for menu, description, help or status bar
}

}  // namespace sheetwright
