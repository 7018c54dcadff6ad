// What a workbook writes when it closes: its own records, the globals, and then each sheet's.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "sheetwright/workbook/workbook.h"

namespace sheetwright {
namespace {

/// The default font fills the places 0 to 3 and 5; the file format has no font 4.
constexpr int default_font_copies = 5;
/// The indexes below are those of the built-in number formats.
constexpr int first_own_num_format = 164;

}  // namespace

bool n_xls_workbook::of_store_workbook(rt::CompoundFile& file) {
    if (invo_worksheets.empty()) of_add_worksheet();
    if (ii_activesheet == 0) invo_worksheets.front()->of_select();
    for (const auto& sheet : invo_worksheets) sheet->of_close();

    stream_ = file.open_stream(version_.stream_name);
    store_globals();
    rt::OutputStream* stream = std::exchange(stream_, nullptr);
    if (!stream) return false;
    for (const auto& sheet : invo_worksheets) {
        if (sheet->of_write_data(*stream) != 1) return false;
    }
    return file.close_stream() && file.close();
}

void n_xls_workbook::of_append(const Record& record) {
    if (!stream_) return;
    // Nothing in the globals is patched afterwards, and the shared strings are too many to hold twice.
    globals_.of_append(record);
    if (!globals_.write_to(*stream_)) stream_ = nullptr;
}

void n_xls_workbook::store_globals() {
    of_append(version_.bof(Substream::globals));
    store_leading_records();
    of_store_window1();
    of_append(Record{RecordId::date_1904}.u16(false));
    // Fonts and number formats come first: they give the formats the indexes that the XF records name.
    of_store_all_fonts();
    of_store_all_num_formats();
    of_store_all_xfs();
    of_append(Record{RecordId::style}.u16(0x8000).u8(0, 0xFF));  // the built-in style Normal, on XF 0
    of_store_palette();
    store_shared_strings();

    std::vector<Record> trailing = trailing_records();
    trailing.emplace_back(RecordId::eof);
    store_sheet_directory(trailing);
    for (const Record& record : trailing) of_append(record);
}

void n_xls_workbook::of_store_window1() {
    constexpr int width = 9660, height = 5490, scroll_bars_and_tabs = 0x0038, tab_bar_share = 600;
    const auto selected = std::ranges::count_if(invo_worksheets, &n_xls_worksheet::is_selected);
    of_append(
        Record{RecordId::window1}
            .u16(0, 0, width, height, scroll_bars_and_tabs)
            .u16(std::max(ii_activesheet - 1, 0), std::max(ii_firstsheet - 1, 0), selected, tab_bar_share));
}

void n_xls_workbook::of_store_all_fonts() {
    for (int i = 0; i < default_font_copies; ++i) of_append(invo_tmp_format->of_get_font());
    std::unordered_map<std::string, int> indexes{{invo_tmp_format->of_get_font_key(), 0}};
    for (const FormatPtr& format : invo_formats) {
        const int next = default_font_copies + static_cast<int>(indexes.size());
        const auto [font, is_new] = indexes.try_emplace(format->of_get_font_key(), next);
        if (is_new) of_append(format->of_get_font());
        format->set(format->now_.ii_font_index, font->second);
    }
}

void n_xls_workbook::of_store_all_num_formats() {
    std::unordered_map<std::string, int> indexes;
    for (const FormatPtr& format : invo_formats) {
        const std::string& text = format->now_.ib_num_format;
        if (text.empty()) continue;
        const int next = first_own_num_format + static_cast<int>(indexes.size());
        const auto [known, is_new] = indexes.try_emplace(text, next);
        if (is_new) {
            Record record{RecordId::format};
            version_.add_text(record.u16(next), text);
            of_append(record);
        }
        format->set(format->now_.ii_num_format, known->second);
    }
}

void n_xls_workbook::of_store_all_xfs() {
    const Record style = invo_tmp_format->of_get_xf("style");
    for (int i = 0; i < default_xf_index; ++i) of_append(style);
    for (const FormatPtr& format : invo_formats) of_append(format->of_get_xf("cell"));
}

void n_xls_workbook::of_store_palette() {
    Record palette{RecordId::palette};
    palette.u16(ii_palette.size());
    for (const std::uint32_t color : ii_palette) palette.u8(color >> 16, color >> 8, color, 0);
    of_append(palette);
}

void n_xls_workbook::store_sheet_directory(const std::vector<Record>& trailing) {
    const auto entry = [this](const n_xls_worksheet& sheet, std::size_t offset) {
        constexpr int visible_worksheet = 0;
        Record record{RecordId::boundsheet};
        version_.add_name(record.u32(offset).u16(visible_worksheet), sheet.stored_name());
        return record;
    };

    std::size_t offset = il_datasize();
    for (const auto& sheet : invo_worksheets) offset += entry(*sheet, 0).size();
    for (const Record& record : trailing) offset += globals_.stored_size(record);
    for (const auto& sheet : invo_worksheets) {
        of_append(entry(*sheet, offset));
        offset += sheet->il_datasize();
    }
}

std::vector<n_xls_workbook::DefinedName> n_xls_workbook::defined_names() const {
    std::vector<DefinedName> names;
    for (const auto& sheet : invo_worksheets) {
        if (const auto& area = sheet->page_setup().print_area) {
            names.push_back({sheet->ii_index() - 1, DefinedName::print_area, {*area}});
        }
    }
    for (const auto& sheet : invo_worksheets) {
        DefinedName titles{sheet->ii_index() - 1, DefinedName::print_titles};
        if (const auto& columns = sheet->page_setup().title_columns) titles.areas.push_back(*columns);
        if (const auto& rows = sheet->page_setup().title_rows) titles.areas.push_back(*rows);
        if (!titles.areas.empty()) names.push_back(std::move(titles));
    }
    return names;
}

}  // namespace sheetwright
