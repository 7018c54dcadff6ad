/*
 * Builds grids from definition texts, exports them through functions called by name, and turns the
 * sheet that is read back into lines of text for comparison. All exports of a test share one path
 * and one options object. An option therefore stays set for later exports, and a file must be read
 * before the next save replaces it.
 */
#include "tests/sheetwright/export/export_test.h"

#include <sstream>
#include <utility>

namespace support {

using namespace rt;

Grid& ExportTest::grid_of(const std::string& definition, const std::vector<std::vector<Value>>& rows) {
    // A deque doesn't move its elements when it grows at the end, so references from earlier calls
    // stay valid.
    Grid& grid = grids_.emplace_back();
    EXPECT_EQ(grid.create(definition), "");
    grid.set_trans_object(sqlca());
    for (const auto& values : rows) {
        const GridRow row = grid.insert_row();
        for (int column = 1; const Value& value : values) row.set(column++, value);
    }
    return grid;
}

Grid& ExportTest::numbers(int count) {
    Grid& grid = grid_of(list);
    for (int n = 1; n <= count; ++n) grid.insert_row().set(1, n);
    return grid;
}

void ExportTest::define(const char* name, const char* definition) {
    const EmbeddedText text{name, definition};
    registry().add_definitions({&text, 1});
}

int ExportTest::save(const Any& grid, const char* function) {
    int result = 0;
    step("export", [&] {
        result = call_function(function, {grid, path.string(), options}).value().as<int>();
    });
    EXPECT_FALSE(is_open(progress_window));
    return result;
}

ReadSheet ExportTest::exported(Grid& grid, int first_row) {
    EXPECT_EQ(save(grid), 1);
    return read_with_xlrd(path, first_row).at(0);
}

Lines ExportTest::lines(const ReadSheet& sheet, int first_row) {
    Lines all;
    for (int row = first_row; row < sheet.rows; ++row) {
        std::ostringstream line;
        const char* separator = "";
        for (const ReadValue& value : sheet.row(row)) {
            line << std::exchange(separator, "|");
            // The stream prints six significant digits: 36526.5 just fits, but longer numbers come
            // out rounded and need a check on the cell itself.
            if (const auto* number = std::get_if<double>(&value)) line << *number;
            if (const auto* text = std::get_if<std::string>(&value)) line << *text;
            if (std::holds_alternative<Blank>(value)) line << '_';
        }
        all.push_back(line.str());
    }
    return all;
}

}  // namespace support
