#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/grid/definition/column.h"

// The bytes of the files that a grid saves its rows as, one function for each format. The binary ones and XML
// refuse rows that they cannot hold, such as a text too long for a dBASE field, a character that GBK lacks or
// one that XML does not allow.

namespace rt {

class GridModel;

namespace export_files {

/// A column as the files name and head it.
struct ExportColumn {
    int index;
    std::string name;
    /// The text of its heading object, or else its name.
    std::string heading;
    ColumnType type;
};

/// Why the rows cannot be written in a format, in words for the operator, naming the row and column.
struct Refusal {
    std::string reason;
};

/// A whole file, or why there can be none.
using FileBytes = std::variant<std::string, Refusal>;

/// Every column of the definition, in its order.
std::vector<ExportColumn> export_columns(const GridModel& model);
/// Where a value lies, as the operator's messages say it: "第3行“车牌”列".
std::string place(int row, const ExportColumn& column);

/// Tab- or comma-separated, UTF-8 with a byte-order mark, so that spreadsheets do not guess a code page.
std::string delimited_text(const GridModel& model, char separator, bool headings);
std::string html_table(const GridModel& model, bool headings);
/// Refuses a text with a character that XML cannot hold, such as U+FFFF or a control character, and one with
/// bytes that are no UTF-8.
FileBytes xml_document(const GridModel& model);
std::string sql_inserts(const GridModel& model);
/// The definition's text, a form-feed line, and the rows as `import_string` reads them.
std::string report_file(const GridModel& model, const std::string& syntax);
FileBytes dbase_file(const GridModel& model);
FileBytes wks_file(const GridModel& model, bool headings);

}  // namespace export_files
}  // namespace rt
