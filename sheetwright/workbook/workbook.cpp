#include "sheetwright/workbook/workbook.h"

#include <algorithm>
#include <string>
#include <utility>

#include "host_interface/values/encoding.h"
#include "sheetwright/support/unicode.h"
#include "sheetwright/workbook/refusal.h"

namespace sheetwright {

using namespace rt;

namespace {

constexpr std::size_t longest_sheet_name = 31;
constexpr std::string_view default_sheet_stem = "Лист";

/// The message for a file that cannot be written, with the reason that the disk gave.
Text cannot_write(const Text& reason) {
    return is_blank(reason) ? Text{"不能写入文件。"} : "不能写入文件：" + reason + "。";
}

n_xls_worksheet* refuse_sheet(const Text& reason) {
    show_refusal(reason);
    return nullptr;
}

}  // namespace

n_xls_workbook::n_xls_workbook(const BiffVersion& version, std::uint16_t code_page)
    : version_(version), iui_codepage(code_page), globals_(version.record_limit) {}

n_xls_workbook::~n_xls_workbook() = default;

int n_xls_workbook::of_create(const Text& path) {
    register_built_in_formats();
    if (path.is_empty()) return show_refusal("File name must be specified");
    if (istg_doc || close_result_) return show_refusal("Current workbook is not closed");
    Text failure;
    istg_doc = create_compound_file(path, &failure);
    if (!istg_doc) return show_refusal(cannot_write(failure));
    return of_set_palette_xl97();
}

void n_xls_workbook::register_built_in_formats() {
    invo_tmp_format = of_add_format();
    of_reg_format(invo_tmp_format);

    // No cell is written as a link, but every file has this format as XF 16.
    const FormatPtr link = of_add_format();
    link->of_set_color("blue");
    link->of_set_underline(1);
    of_reg_format(link);
}

int n_xls_workbook::of_close() {
    // A file that is not closed by the time it goes out of scope is discarded.
    if (const auto file = std::move(istg_doc)) {
        close_result_ = -1;  // stays when a fault ends the call
        if (of_store_workbook(*file)) {
            close_result_ = 1;
        } else {
            write_failure_ = cannot_write(file->failure());
        }
    }
    return close_result_.value_or(1);
}

n_xls_worksheet* n_xls_workbook::add_sheet(std::string stored_name) {
    if (version_.length(stored_name) > longest_sheet_name) {
        return refuse_sheet("Length of Worksheet name must be less then 31 symbols");
    }
    SheetName name = sheet_name(std::move(stored_name));
    // In UTF-8, unlike GBK, no character has a backslash for one of its bytes.
    if (name.text.str().find_first_of(":*?/\\") != std::string::npos) {
        return refuse_sheet("Invalid worksheet name");
    }
    const int index = static_cast<int>(invo_worksheets.size()) + 1;
    if (is_blank(name.text))
        name = sheet_name(version_.encode(Text{default_sheet_stem} + std::to_string(index)));
    for (const auto& sheet : invo_worksheets) {
        if (sheet->stored_name() == name.stored) return refuse_sheet("Duplicate worksheet name");
    }
    return invo_worksheets.emplace_back(new_worksheet(std::move(name), index)).get();
}

SheetName n_xls_workbook::sheet_name(std::string stored) const {
    Text text = version_.is_unicode ? n_cst_unicode::of_unicode2ansi(Blob{stored}, 0, '_')
                                    : Text{encoding::from_gbk(stored)};
    return {std::move(text), std::move(stored)};
}

int n_xls_workbook::of_reg_format(const FormatPtr& format) {
    if (!format) throw Fault("null object reference");
    if (format->ii_xf_index > 0) return format->ii_xf_index;
    if (format->equal_xf_index_ > 0) return format->equal_xf_index_;

    const Text key = format->of_get_format_key();
    if (const Long known = invo_xfs.of_get_value(key); !known.is_null()) {
        return format->equal_xf_index_ = static_cast<int>(known.value());
    }
    format->ii_xf_index = default_xf_index + static_cast<int>(invo_formats.size());
    invo_formats.push_back(format);
    invo_xfs.of_set_value(key, format->ii_xf_index);
    return format->ii_xf_index;
}

int n_xls_workbook::of_get_xf(const n_xls_format& format) const {
    if (format.ii_xf_index > 0) return format.ii_xf_index;
    return static_cast<int>(invo_xfs.of_get_value(format.of_get_format_key()).value_or(default_xf_index));
}

int n_xls_workbook::of_set_custom_color(int index, int red, int green, int blue) {
    const Icon icon = version_.color_refusal_icon;
    // The message allows 64, but the palette has no such entry.
    if (index < first_palette_index || index >= first_palette_index + std::ssize(ii_palette)) {
        return show_refusal("Color index " + std::to_string(index) + " outside range: 8 <= index <= 64",
                            icon);
    }
    if (std::min({red, green, blue}) < 0 || std::max({red, green, blue}) > 255) {
        return show_refusal("Color component outside range: 0 <= color <= 255", icon);
    }
    ii_palette[index - first_palette_index] = red << 16 | green << 8 | blue;
    return index;
}

int n_xls_workbook::of_set_palette_xl97() {
    ii_palette = default_palette;
    return 1;
}

int n_xls_workbook::of_set_codepage(std::uint16_t code_page) {
    iui_codepage = code_page;
    return 1;
}

bool n_xls_workbook::of_is_number(const Text& text) {
    const Text digits = trim(text);
    return !digits.is_empty() && digits.str().find_first_not_of("0123456789") == std::string::npos;
}

bool n_xls_workbook::of_is_zero_started_number(const Text& text) {
    const Text digits = trim(text);
    return of_is_number(digits) && digits.str().size() > 1 && digits.str().front() == '0';
}

}  // namespace sheetwright
