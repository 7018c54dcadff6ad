/*
 * Runs outside programs on a workbook and turns what they print into values that tests can
 * compare. The xlrd script prints a stream of words, each fact opening with its kind. Formats are
 * gathered in the order they arrive and cells refer to them by index, while every other fact
 * belongs to the sheet announced last, so the order of the output matters. The LibreOffice and PDF
 * functions return converted text or a path instead.
 */
#include "tests/sheetwright/read_back/read_back.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "tests/support/file_contents.h"
#include "tests/support/office.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace support {
namespace {

namespace fs = std::filesystem;

// Strings arrive in quotes, which lets names and texts with spaces, or empty ones, be read as one
// item.
template <class T>
T next(std::istream& in) {
    T value{};
    if constexpr (std::is_same_v<T, std::string>) {
        in >> std::quoted(value);
    } else {
        in >> value;
    }
    return value;
}

// The fields carry no names, so this order has to match the order in which the script prints them.
ReadFormat read_format(std::istream& in) {
    ReadFormat f;
    in >> std::quoted(f.number_format) >> std::quoted(f.font) >> f.points >> f.bold >> f.italic >>
        f.underline;
    in >> f.color >> f.fill >> f.horizontal >> f.vertical >> f.wraps >> f.left_border;
    return f;
}

void read_fact(std::istream& in, const std::string& kind, const std::vector<ReadFormat>& formats,
               ReadSheet& sheet) {
    const int first = next<int>(in);
    if (kind == "break") return sheet.row_breaks.push_back(first);
    // Braces evaluate from left to right, so the numbers leave the stream in order; as plain
    // function arguments they could be swapped.
    if (kind == "merged") return sheet.merged.push_back({first, next<int>(in), next<int>(in), next<int>(in)});
    const int second = next<int>(in);
    if (kind == "width" || kind == "height") {
        (kind == "width" ? sheet.column_widths : sheet.row_heights)[first] = second;
        return;
    }
    ReadCell& cell = sheet.cells[{first, second}];
    // A cell of any other kind than text or number keeps its Blank value and has just this format.
    cell.format = formats.at(next<int>(in));
    if (kind == "text") cell.value = next<std::string>(in);
    if (kind == "number") cell.value = next<double>(in);
}

}  // namespace

std::vector<ReadValue> ReadSheet::row(int row) const {
    std::vector<ReadValue> values;
    // The map is sorted by row, then column. Unwritten cells are skipped, so cells in columns 0
    // and 2 give two values, and an index here is no column number.
    for (auto cell = cells.lower_bound({row, 0}); cell != cells.end() && cell->first.first == row; ++cell) {
        values.push_back(cell->second.value);
    }
    return values;
}

std::vector<ReadSheet> read_with_xlrd(const fs::path& workbook, int first_row) {
    std::istringstream in{output_of({system_python, READER_SCRIPT, workbook, std::to_string(first_row)})};
    std::vector<ReadFormat> formats;
    std::vector<ReadSheet> sheets;
    for (std::string kind; in >> kind;) {
        if (kind == "format") {
            formats.push_back(read_format(in));
        } else if (kind == "sheet") {
            sheets.push_back({next<std::string>(in), next<int>(in), next<int>(in)});
        } else {
            read_fact(in, kind, formats, sheets.back());
        }
    }
    return sheets;
}

std::string read_with_libreoffice(const fs::path& workbook) {
    const TemporaryFolder folder;
    return content_of(read_with_office(workbook, "csv:Text - txt - csv (StarCalc):44,34,76", folder.path()));
}

fs::path convert_to_pdf(const fs::path& workbook) {
    return read_with_office(workbook, "pdf", workbook.parent_path());
}

std::string text_of_pdf(const fs::path& pdf) {
    return output_of({"pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"});
}

}  // namespace support
