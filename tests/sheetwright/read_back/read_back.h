#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

// Workbooks as programs that nobody here wrote see them. Link `xls_read_back`. Each call starts a process,
// and throws, with that process's complaint, when the file cannot be read.

namespace support {

/// A cell that has a format and no value.
using Blank = std::monostate;
/// Dates and times are numbers.
using ReadValue = std::variant<Blank, double, std::string>;

/// Colours are 0xRRGGBB, or -1 for none or automatic. Alignments and line styles are the file format's codes.
struct ReadFormat {
    std::string number_format;
    std::string font;
    int points = 0;
    bool bold = false;
    bool italic = false;
    int underline = 0;
    int color = -1;
    int fill = -1;
    int horizontal = 0;
    int vertical = 0;
    bool wraps = false;
    int left_border = 0;
};

struct ReadCell {
    ReadValue value;
    ReadFormat format;
};

/// Rows and columns count from 0.
struct ReadSheet {
    std::string name;
    int rows = 0;
    int columns = 0;
    /// By row and column; only those that were written.
    std::map<std::pair<int, int>, ReadCell> cells;
    /// First row, first column, last row, last column.
    std::vector<std::array<int, 4>> merged;
    /// In 256ths of a character, and in twips.
    std::map<int, int> column_widths;
    std::map<int, int> row_heights;
    std::vector<int> row_breaks;

    /// Throws for a cell that was not written.
    const ReadCell& at(int row, int column) const { return cells.at({row, column}); }
    /// The values of the row's written cells, from left to right.
    std::vector<ReadValue> row(int row) const;
};

/// Reads with xlrd. Cells and heights above `first_row` are left out, which keeps a look at a long sheet
/// short.
std::vector<ReadSheet> read_with_xlrd(const std::filesystem::path& workbook, int first_row = 0);

/// The first sheet as LibreOffice shows it, as UTF-8 lines of comma-separated values. Takes a few seconds.
std::string read_with_libreoffice(const std::filesystem::path& workbook);

/// Has LibreOffice print the workbook to a PDF file beside it, and gives that file's path.
std::filesystem::path convert_to_pdf(const std::filesystem::path& workbook);
/// The text of a PDF file; a form feed ends each page.
std::string text_of_pdf(const std::filesystem::path& pdf);

}  // namespace support
