// The two binary formats: a dBASE table and an old spreadsheet worksheet. Both keep texts in GBK, the code
// page of the desktops that read them.

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <set>

#include "host_interface/values/encoding.h"
#include "platform/grid/export/data_files.h"
#include "platform/grid/grid_model.h"

namespace rt::export_files {
namespace {

// Keeps the low eight bits and drops the rest without notice, so callers have to check ranges
// first.
void put_u8(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
}

// Low byte first, whatever the machine's own order: 4000, or 0x0FA0, is written as A0 0F.
void put_u16(std::string& out, unsigned value) {
    put_u8(out, value);
    put_u8(out, value >> 8);
}

void put_u32(std::string& out, std::uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

// The eight bytes of the IEEE double, lowest first, taken from its bits and not from memory, so
// the byte order of the machine does not matter.
void put_double(std::string& out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    put_u32(out, static_cast<std::uint32_t>(bits));
    put_u32(out, static_cast<std::uint32_t>(bits >> 32));
}

// dBASE

/// The language driver of simplified Chinese, code page 936.
constexpr unsigned gbk_language_driver = 0x7A;
constexpr int most_fields = 128;
constexpr int widest_text = 254;
constexpr int widest_number = 19;
// In bytes, including the mark that starts each record.
constexpr int longest_record = 4000;

// One column of the table. The width counts bytes as they stand in the file, and its default of 1
// is what a boolean needs and what a text column without any text keeps. The name stays empty
// until dbase_file fills it in.
struct Field {
    std::string name;
    char type;
    int width = 1;
    int places = 0;
};

/// Up to ten ASCII letters, digits and "_", unique, in capitals.
std::string field_name(const std::string& column, std::set<std::string>& taken) {
    std::string name;
    for (const char c : column) {
        // std::isalnum is undefined for negative values, which a plain char can have. Bytes from
        // 0x80 on are dropped, so nothing remains of a name in Chinese characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && (std::isalnum(byte) || c == '_')) name += static_cast<char>(std::toupper(byte));
    }
    // The name has to start with a letter: "2024_qty" becomes "F2024_QTY", and a name of which
    // nothing was left becomes "F".
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) name = "F" + name;
    name.resize(std::min<std::size_t>(name.size(), 10));
    for (int suffix = 1; taken.contains(name); ++suffix) {
        const std::string tail = std::to_string(suffix);
        // Shortens the name to make room for the number, so it never exceeds ten characters. A
        // second "CUSTOMERNA" becomes "CUSTOMERN1". Every try builds on the one before, so a third
        // "F" becomes "F12".
        name = name.substr(0, std::min<std::size_t>(name.size(), 10 - tail.size())) + tail;
    }
    taken.insert(name);
    return name;
}

/// How the value stands in the field before it is padded.
std::string dbase_value(const Field& field, const Value& value) {
    // Null has no text and ends up as a field full of blanks.
    if (value.is_null()) return {};
    switch (field.type) {
        case 'N':
            // Every decimal gets the places of the field, so the points line up: with 2 places,
            // 3.5 is written as "3.50".
            if (value.type() == ValueType::decimal) return value.decimal().padded(field.places).str();
            return value.text().str();
        case 'D': {
            const Date date = value.date();
            // Eight digits and the closing zero.
            char digits[9];
            std::snprintf(digits, sizeof digits, "%04d%02d%02d", date.year(), date.month(), date.day());
            return digits;
        }
        case 'L': return value.boolean() ? "T" : "F";
        // Converted here, because the width is measured on the result: a Chinese character takes
        // two bytes in GBK and three in UTF-8.
        default: return encoding::to_gbk(value.text().str());
    }
}

/// The character in quotes, as the operator's messages name it.
std::string quoted(char32_t character) {
    std::string text = "“";
    encoding::append_character(text, character);
    return text + "”";
}

/// Why the text cannot be stored in a file of GBK texts, or "".
std::string outside_gbk(const std::string& utf8, const std::string& where, std::string_view format) {
    const char32_t missing = encoding::first_outside_gbk(utf8);
    if (missing == 0) return {};
    return where + "的" + quoted(missing) + "字不在GBK字符集中，" + std::string{format} + "文件不能保存它。";
}

/// The field that holds every row of the column, or why there is none.
std::variant<Field, Refusal> field_of(const ExportColumn& column, const GridModel& model) {
    // Types without a case below, such as times and moments, are stored as text.
    Field field{.type = 'C'};
    switch (column.type.value) {
        case ValueType::whole:
        case ValueType::decimal:
        case ValueType::real: field.type = 'N'; break;
        case ValueType::date: field.type = 'D'; break;
        case ValueType::boolean: field.type = 'L'; break;
        default: break;
    }
    if (field.type == 'D') field.width = 8;
    if (field.type == 'N') {
        // The places need a pass of their own, because the width of a number depends on them. 12.5
        // and 3.125 give 3 places, so the first is measured as "12.500", and the field is 6 wide.
        for (int row = 1; row <= model.row_count(); ++row) {
            const Value value = model.cell(row, column.index);
            if (value.type() == ValueType::decimal && !value.is_null())
                field.places = std::max(field.places, value.decimal().places());
        }
        field.places = std::min(field.places, 15);
    }
    if (field.type == 'C' || field.type == 'N') {
        for (int row = 1; row <= model.row_count(); ++row) {
            const Value value = model.cell(row, column.index);
            if (field.type == 'C' && !value.is_null()) {
                // Checked before dbase_value converts the text, so that the refusal can name the
                // row, the column and the character.
                std::string refused = outside_gbk(value.text().str(), place(row, column), "DB");
                if (!refused.empty()) return Refusal{std::move(refused)};
            }
            const int width = static_cast<int>(dbase_value(field, value).size());
            if (field.type == 'C' && width > widest_text) {
                return Refusal{place(row, column) + "的文字超过" + std::to_string(widest_text) +
                               "字节，DB文件的字段容纳不下。"};
            }
            if (field.type == 'N' && width > widest_number) {
                return Refusal{place(row, column) + "的数字超过" + std::to_string(widest_number) +
                               "位，DB文件的字段容纳不下。"};
            }
            field.width = std::max(field.width, width);
        }
        // Leaves room for a zero and the point before the places, even when no row has a number: 3
        // places need a width of at least 5.
        if (field.type == 'N') field.width = std::max(field.width, field.places + 2);
    }
    return field;
}

// The worksheet

constexpr int most_worksheet_rows = 8192;
constexpr int most_worksheet_columns = 256;
constexpr int longest_label = 240;

// The length counts the body alone, without the four bytes of type and length, and has to fit in
// 16 bits.
void put_record(std::string& out, unsigned type, const std::string& body) {
    put_u16(out, type);
    put_u16(out, static_cast<unsigned>(body.size()));
    out += body;
}

// The five bytes that begin each cell record. Column and row count from 0, unlike the rows of the
// model.
std::string cell_place(unsigned format, int column, int row) {
    std::string body;
    put_u8(body, format);
    put_u16(body, column);
    put_u16(body, row);
    return body;
}

/// Unprotected; numbers in fixed notation with their places, labels in the sheet's default.
constexpr unsigned fixed_format(int places) {
    // The places fill the low four bits, hence the limit of 15. The format only affects how the
    // number is shown; the record holds the full double.
    return static_cast<unsigned>(std::clamp(places, 0, 15));
}
constexpr unsigned default_format = 0x7F;

}  // namespace

// Measures and checks all columns first and writes afterwards, so a refusal never leaves half a
// file. The rows are read again for writing, and the model must give the same values both times.
FileBytes dbase_file(const GridModel& model) {
    const std::vector<ExportColumn> columns = export_columns(model);
    if (columns.empty()) return Refusal{"没有可以保存的列。"};
    if (std::ssize(columns) > most_fields) {
        return Refusal{"DB文件最多容纳" + std::to_string(most_fields) + "列，这里有" +
                       std::to_string(columns.size()) + "列。"};
    }
    std::vector<Field> fields;
    std::set<std::string> taken;
    // Starts at 1 for the mark in front of each record.
    int record_length = 1;
    for (const ExportColumn& column : columns) {
        auto made = field_of(column, model);
        if (auto* refusal = std::get_if<Refusal>(&made)) return std::move(*refusal);
        Field field = std::get<Field>(std::move(made));
        // Names are given in column order, so the first of several equal names keeps its plain
        // form.
        field.name = field_name(column.name, taken);
        record_length += field.width;
        fields.push_back(std::move(field));
    }
    if (record_length > longest_record) {
        return Refusal{"一行各列合计" + std::to_string(record_length) + "字节，DB文件的一行最多容纳" +
                       std::to_string(longest_record) + "字节。"};
    }

    std::string file;
    // The current day in UTC, which can differ from the operator's local date.
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    put_u8(file, 0x03);
    // The year is kept in one byte, counted from 1900: 2024 is written as 124.
    put_u8(file, static_cast<unsigned>(static_cast<int>(today.year()) - 1900));
    put_u8(file, static_cast<unsigned>(today.month()));
    put_u8(file, static_cast<unsigned>(today.day()));
    put_u32(file, static_cast<std::uint32_t>(model.row_count()));
    // The length of the header: 32 bytes, 32 more for each field, and the closing 0x0D. Three
    // fields give 129.
    put_u16(file, static_cast<unsigned>(32 + 32 * fields.size() + 1));
    put_u16(file, static_cast<unsigned>(record_length));
    // Twelve bytes are written so far; these 17 bring the language driver to offset 29, and the
    // two zeros after it complete the 32.
    file.append(17, '\0');
    put_u8(file, gbk_language_driver);
    file.append(2, '\0');
    for (const Field& field : fields) {
        std::string name = field.name;
        // A name has at most ten characters, so at least one zero follows it. The whole descriptor
        // comes to 11 + 1 + 4 + 1 + 1 + 14 = 32 bytes.
        name.resize(11, '\0');
        file += name;
        file += field.type;
        file.append(4, '\0');
        put_u8(file, static_cast<unsigned>(field.width));
        put_u8(file, static_cast<unsigned>(field.places));
        file.append(14, '\0');
    }
    put_u8(file, 0x0D);
    for (int row = 1; row <= model.row_count(); ++row) {
        // A blank marks the record as not deleted.
        file += ' ';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field& field = fields[i];
            const std::string value = dbase_value(field, model.cell(row, columns[i].index));
            // field_of measured these same values, so the width is never smaller than the text.
            // Otherwise the unsigned subtraction would wrap around to a huge length.
            const std::string padding(static_cast<std::size_t>(field.width) - value.size(), ' ');
            // Numbers stand at the right of their field, everything else at the left.
            file += field.type == 'N' ? padding + value : value + padding;
        }
    }
    put_u8(file, 0x1A);
    return file;
}

FileBytes wks_file(const GridModel& model, bool headings) {
    const std::vector<ExportColumn> columns = export_columns(model);
    const int first_row = headings ? 1 : 0;
    // Counts from 0, and is -1 when there are neither headings nor rows.
    const int last_row = first_row + model.row_count() - 1;
    if (columns.empty()) return Refusal{"没有可以保存的列。"};
    if (std::ssize(columns) > most_worksheet_columns) {
        return Refusal{"WKS文件最多容纳" + std::to_string(most_worksheet_columns) + "列，这里有" +
                       std::to_string(columns.size()) + "列。"};
    }
    // With headings, 8191 rows still fit, as their last index is 8191; one more is refused.
    if (last_row >= most_worksheet_rows) {
        return Refusal{"WKS文件最多容纳" + std::to_string(most_worksheet_rows) + "行，这里有" +
                       std::to_string(last_row + 1) + "行。"};
    }

    std::string file;
    std::string version;
    put_u16(version, 0x0404);
    put_record(file, 0x00, version);
    std::string range;
    put_u16(range, 0);
    put_u16(range, 0);
    put_u16(range, static_cast<unsigned>(columns.size() - 1));
    // Keeps the -1 of an empty sheet out of the unsigned field.
    put_u16(range, static_cast<unsigned>(std::max(last_row, 0)));
    put_record(file, 0x06, range);

    // Cells are collected apart from the file, because the column widths that precede them are
    // known only after the last label.
    std::string cells;
    std::vector<std::size_t> widths(columns.size(), 9);
    /// Gives why the label cannot be stored, or "".
    const auto put_label = [&](int column, int row, const std::string& utf8, const std::string& where) {
        if (std::string refused = outside_gbk(utf8, where, "WKS"); !refused.empty()) return refused;
        std::string text = encoding::to_gbk(utf8);
        // A zero byte would end the label early, as labels are closed by one; line breaks become
        // blanks as well.
        std::ranges::replace_if(
            text, [](char c) { return c == '\0' || c == '\r' || c == '\n'; }, ' ');
        // Counted in GBK bytes, so 120 Chinese characters just fit.
        if (text.size() > longest_label) {
            return where + "的文字超过" + std::to_string(longest_label) + "字节，WKS文件的单元格容纳不下。";
        }
        widths[column] = std::max(widths[column], text.size() + 1);
        // The apostrophe is the label prefix for text aligned to the left. The label "ab" gives a
        // body of 5 + 1 + 2 + 1 = 9 bytes.
        std::string body = cell_place(default_format, column, row) + '\'' + text;
        body += '\0';
        put_record(cells, 0x0F, body);
        return std::string{};
    };
    for (std::size_t i = 0; i < columns.size() && headings; ++i) {
        std::string refused =
            put_label(static_cast<int>(i), 0, columns[i].heading, "列标题“" + columns[i].heading + "”");
        if (!refused.empty()) return Refusal{std::move(refused)};
    }
    for (int row = 1; row <= model.row_count(); ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Value value = model.cell(row, columns[i].index);
            // Model rows start at 1 and sheet rows at 0, so row 1 goes to 1 below a heading and to
            // 0 without one.
            const int at = first_row + row - 1;
            // No record is written for these, and the cell stays empty.
            if (value.is_null() || value.type() == ValueType::blob) continue;
            if (is_numeric(value.type())) {
                const int places = value.type() == ValueType::decimal ? value.decimal().places() : 0;
                std::string body = cell_place(fixed_format(places), static_cast<int>(i), at);
                put_double(body, value.real().value());
                put_record(cells, 0x0E, body);
            } else if (std::string refused =
                           put_label(static_cast<int>(i), at, value.text().str(), place(row, columns[i]));
                       !refused.empty()) {
                return Refusal{std::move(refused)};
            }
        }
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string width;
        put_u16(width, static_cast<unsigned>(i));
        // Only labels widen a column, from 9 up to at most 72; a longer label is still stored in
        // full.
        put_u8(width, static_cast<unsigned>(std::min<std::size_t>(widths[i], 72)));
        put_record(file, 0x08, width);
    }
    file += cells;
    // The end record has no body, and nothing may follow it.
    put_record(file, 0x01, {});
    return file;
}

}  // namespace rt::export_files
