#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/grid/definition/column.h"

// The bytes of the files that a grid saves its rows as, one function for each format. Each gives nothing when
// the rows cannot be written in that format, such as a text too long for a dBASE field.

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

/// Every column of the definition, in its order.
std::vector<ExportColumn> export_columns(const GridModel& model);

/// Tab- or comma-separated, UTF-8 with a byte-order mark, so that spreadsheets do not guess a code page.
std::string delimited_text(const GridModel& model, char separator, bool headings);
std::string html_table(const GridModel& model, bool headings);
std::string xml_document(const GridModel& model);
std::string sql_inserts(const GridModel& model);
/// The definition's text, a form-feed line, and the rows as `import_string` reads them.
std::string report_file(const GridModel& model, const std::string& syntax);
std::optional<std::string> dbase_file(const GridModel& model);
std::optional<std::string> wks_file(const GridModel& model, bool headings);

}  // namespace export_files
}  // namespace rt
