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

/// Whether `next_character` read no character but a byte that is none: a byte that begins no sequence, a
/// sequence cut short, an overlong form, a surrogate half or a code past U+10FFFF.
bool is_damaged(char32_t character, std::size_t bytes_read) {
    return character == encoding::replacement_character && bytes_read == 1;
}

/// Whether XML 1.0 can hold the character at all, as itself or as a reference.
bool xml_holds(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

/// Why the value at that place cannot stand in an XML file, naming its first such character, or the first
/// byte that is no part of a UTF-8 character, as an old GBK database or another program's file gives them;
/// or "". The file declares UTF-8, so a reader would refuse such bytes, and the replacement character that
/// the grid shows for them would not be the value.
std::string outside_xml(std::string_view utf8, int row, const ExportColumn& column) {
    for (std::size_t offset = 0; offset < utf8.size();) {
        const std::size_t start = offset;
        const char32_t character = encoding::next_character(utf8, offset);
        std::array<char, 16> code{};
        if (is_damaged(character, offset - start)) {
            std::snprintf(code.data(), code.size(), "0x%02X", static_cast<unsigned char>(utf8[start]));
            return place(row, column) + "的字节" + code.data() +
                   "不是UTF-8字符，不在XML允许的字符中，XML文件不能保存它。";
        }
        if (xml_holds(character)) continue;
        std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(character));
        return place(row, column) + "的字符" + code.data() + "不在XML允许的字符中，XML文件不能保存它。";
    }
    return {};
}

/// Whether a name of XML 1.0 may hold the character; `first` for one that may also begin it.
bool name_character(char32_t c, bool first) {
    if (c < 0x80)
        return std::isalpha(static_cast<int>(c)) || c == '_' ||
               (!first && (std::isdigit(static_cast<int>(c)) || c == '-' || c == '.'));
    const auto within = [c](char32_t low, char32_t high) { return c >= low && c <= high; };
    const bool starts = within(0xC0, 0xD6) || within(0xD8, 0xF6) || within(0xF8, 0x2FF) ||
                        within(0x370, 0x37D) || within(0x37F, 0x1FFF) || within(0x200C, 0x200D) ||
                        within(0x2070, 0x218F) || within(0x2C00, 0x2FEF) || within(0x3001, 0xD7FF) ||
                        within(0xF900, 0xFDCF) || within(0xFDF0, 0xFFFD) || within(0x10000, 0xEFFFF);
    return starts || (!first && (c == 0xB7 || within(0x300, 0x36F) || within(0x203F, 0x2040)));
}

/// What a name may hold is kept and the rest becomes "_", a byte that is no UTF-8 among it; a name must not
/// start with a digit, "-", "." or "xml".
std::string xml_name(std::string_view name, std::string_view fallback) {
    std::string kept;
    for (std::size_t offset = 0; offset < name.size();) {
        const std::size_t start = offset;
        const char32_t character = encoding::next_character(name, offset);
        if (is_damaged(character, offset - start) || !name_character(character, false)) {
            kept += '_';
        } else {
            kept += name.substr(start, offset - start);
        }
    }
    if (kept.empty()) return std::string{fallback};
    std::size_t offset = 0;
    if (!name_character(encoding::next_character(kept, offset), true) || same_name(kept.substr(0, 3), "xml"))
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
