// The formats that are text: separated values, an HTML table, XML, insert statements and the report file.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "host_interface/values/encoding.h"
#include "platform/grid/export/data_files.h"
#include "platform/grid/grid_model.h"

namespace rt::export_files {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view line_end = "\r\n";

std::string text_of(const Value& value) {
    return value.is_null() || value.type() == ValueType::blob ? std::string{} : value.text().str();
}

/// A field of a line that is split at tabs and line breaks: those inside it become blanks.
std::string one_field(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string csv_field(const std::string& text) {
    const bool padded = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    if (text.find_first_of(",\"\r\n") == text.npos && !padded) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string{"\"\""} : std::string(1, c);
    return quoted + '"';
}

enum class Markup { html, xml };

/// An XML reader makes one line feed of a raw CR LF, so there a CR is written as a reference to keep it. A
/// page drops the control characters that XML cannot hold either, since a browser shows nothing of them; an
/// XML file refuses them before they come here.
std::string markup_escaped(std::string_view text, Markup markup = Markup::html) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\r': escaped += markup == Markup::xml ? "&#13;" : "\r"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') escaped += c;
        }
    }
    return escaped;
}

/// Whether XML 1.0 can hold the character at all, as itself or as a reference.
bool xml_holds(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

/// Why the value at that place cannot stand in an XML file, naming its first such character; or "".
std::string outside_xml(std::string_view utf8, int row, const ExportColumn& column) {
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t character = encoding::next_character(utf8, offset);
        if (xml_holds(character)) continue;
        std::array<char, 16> code{};
        std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(character));
        return place(row, column) + "的字符" + code.data() + "不在XML允许的字符中，XML文件不能保存它。";
    }
    return {};
}

/// Letters, digits and "_-." are kept, and so is any non-ASCII character; a name must not start with a
/// digit, "-", "." or "xml".
std::string xml_name(std::string_view name, std::string_view fallback) {
    std::string kept;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool allowed = byte >= 0x80 || std::isalnum(byte) || c == '_' || c == '-' || c == '.';
        kept += allowed ? c : '_';
    }
    if (kept.empty()) return std::string{fallback};
    const auto first = static_cast<unsigned char>(kept.front());
    if (std::isdigit(first) || kept.front() == '-' || kept.front() == '.' ||
        same_name(kept.substr(0, 3), "xml"))
        kept.insert(0, "_");
    return kept;
}

std::string sql_literal(const Value& value) {
    if (value.is_null() || value.type() == ValueType::blob) return "NULL";
    if (is_numeric(value.type())) return value.text().str();
    if (value.type() == ValueType::boolean) return value.boolean() ? "1" : "0";
    const std::string text = value.text().str();
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string{"''"} : std::string(1, c);
    return quoted + '\'';
}

/// The table that the grid saves to; else the first one its query reads; else the report's name.
std::string table_of(const Definition& definition) {
    if (!definition.table.update_table.empty()) return definition.table.update_table;
    const std::string& select = definition.table.select;
    std::string lower = select;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t at = lower.find("from"); at != lower.npos; at = lower.find("from", at + 4)) {
        const bool is_word = (at == 0 || std::isspace(static_cast<unsigned char>(lower[at - 1]))) &&
                             at + 4 < lower.size() && std::isspace(static_cast<unsigned char>(lower[at + 4]));
        if (!is_word) continue;
        const std::size_t start = select.find_first_not_of(" \t\r\n", at + 4);
        const std::size_t end = select.find_first_of(" \t\r\n,()", start);
        if (start != select.npos) return select.substr(start, end - start);
    }
    return definition.name.empty() ? "grid_rows" : definition.name;
}

}  // namespace

std::string delimited_text(const GridModel& model, char separator, bool headings) {
    const std::vector<ExportColumn> columns = export_columns(model);
    const auto field = [&](const std::string& text) {
        return separator == ',' ? csv_field(text) : one_field(text);
    };
    std::string file{byte_order_mark};
    const auto add_line = [&](auto text_of_column) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) file += separator;
            file += field(text_of_column(columns[i]));
        }
        file += line_end;
    };
    if (headings) add_line([](const ExportColumn& column) { return column.heading; });
    for (int row = 1; row <= model.row_count(); ++row)
        add_line([&](const ExportColumn& column) { return text_of(model.cell(row, column.index)); });
    return file;
}

std::string html_table(const GridModel& model, bool headings) {
    const std::vector<ExportColumn> columns = export_columns(model);
    const std::string title = markup_escaped(model.definition().name);
    std::string file =
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" + title +
        "</title>\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
    if (headings) {
        file += "<tr>";
        for (const ExportColumn& column : columns) file += "<th>" + markup_escaped(column.heading) + "</th>";
        file += "</tr>\r\n";
    }
    for (int row = 1; row <= model.row_count(); ++row) {
        file += "<tr>";
        for (const ExportColumn& column : columns) {
            const Value value = model.cell(row, column.index);
            file += is_numeric(column.type.value) ? "<td align=\"right\">" : "<td>";
            file += markup_escaped(text_of(value)) + "</td>";
        }
        file += "</tr>\r\n";
    }
    return file + "</table>\r\n</body>\r\n</html>\r\n";
}

FileBytes xml_document(const GridModel& model) {
    const std::vector<ExportColumn> columns = export_columns(model);
    const std::string root = xml_name(model.definition().name, "grid");
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + root + ">\r\n";
    for (int row = 1; row <= model.row_count(); ++row) {
        file += " <" + root + "_row>\r\n";
        for (const ExportColumn& column : columns) {
            const std::string name = xml_name(column.name, "column");
            const Value value = model.cell(row, column.index);
            const std::string text = text_of(value);
            if (std::string refused = outside_xml(text, row, column); !refused.empty())
                return Refusal{std::move(refused)};
            file += "  <" + name +
                    (value.is_null() ? "/>" : ">" + markup_escaped(text, Markup::xml) + "</" + name + ">");
            file += line_end;
        }
        file += " </" + root + "_row>\r\n";
    }
    return file + "</" + root + ">\r\n";
}

std::string sql_inserts(const GridModel& model) {
    const Definition& definition = model.definition();
    std::vector<int> written;
    std::string names;
    for (int index = 0; index < std::ssize(definition.columns); ++index) {
        const Column& column = definition.columns[index];
        if (column.identity) continue;
        written.push_back(index);
        names += (names.empty() ? "" : ", ") + (column.db_name.empty() ? column.name : column.db_name);
    }
    std::string file;
    if (written.empty()) return file;
    const std::string head = "INSERT INTO " + table_of(definition) + " (" + names + ") VALUES (";
    for (int row = 1; row <= model.row_count(); ++row) {
        std::string values;
        for (const int index : written)
            values += (values.empty() ? "" : ", ") + sql_literal(model.cell(row, index));
        file += head + values + ");" + std::string{line_end};
    }
    return file;
}

std::string report_file(const GridModel& model, const std::string& syntax) {
    std::string file = syntax;
    if (!file.ends_with('\n')) file += line_end;
    file += "\f";
    file += line_end;
    const std::vector<ExportColumn> columns = export_columns(model);
    for (int row = 1; row <= model.row_count(); ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) file += '\t';
            file += one_field(text_of(model.cell(row, columns[i].index)));
        }
        file += line_end;
    }
    return file;
}

}  // namespace rt::export_files
