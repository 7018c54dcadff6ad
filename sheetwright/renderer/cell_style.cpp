#include "sheetwright/renderer/cell_style.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "sheetwright/workbook/workbook.h"

namespace sheetwright {

using namespace rt;

namespace {

constexpr int thin_line = 1;
constexpr int hair_line = 7;
constexpr int bold_weight = 700;
/// Only an expression with a new answer on every row gets this far.
constexpr std::size_t most_kept_formats = 256;

bool is_on(const Text& answer) {
    return answer == "1" || lower(answer) == "yes";
}

const char* alignment_word(const Text& code, ValueKind kind) {
    if (code == "0") return "left";
    if (code == "1") return "right";
    if (code == "2") return "center";
    if (code == "3") return "justify";
    return kind == ValueKind::number ? "right" : "left";
}

}  // namespace

CellStyle::CellStyle(const Rendering& rendering, std::string_view name, ValueTraits traits)
    : rendering_(rendering), traits_(traits), invo_format(rendering.writer.of_addformat()) {
    read_properties(name);
    read_border(name);
    invo_format->of_set_align("top");
    invo_format->of_set_text_wrap(traits.kind == ValueKind::text);
}

void CellStyle::read_properties(std::string_view name) {
    // A new format is Arial 10 in the automatic colours, which is also what a missing property stands for.
    static constexpr std::pair<Aspect, std::string_view> properties[] = {
        {Aspect::number_format, "Format"},        {Aspect::face, "Font.Face"},
        {Aspect::height, "Font.Height"},          {Aspect::italic, "Font.Italic"},
        {Aspect::underline, "Font.Underline"},    {Aspect::weight, "Font.Weight"},
        {Aspect::alignment, "Alignment"},         {Aspect::color, "Color"},
        {Aspect::background, "Background.Color"},
    };
    const ReportSource& report = rendering_.report;
    const bool is_transparent = report.of_describe(name, "Background.Mode") == "1";
    for (const auto& [aspect, property_name] : properties) {
        if (aspect == Aspect::background && is_transparent) continue;
        const Property property = report.property(name, property_name);
        apply(aspect, property.value.value_or(""), *invo_format);
        if (property.varies) varying_.push_back({aspect, property});
    }
    std::ranges::sort(varying_, {}, &Varying::aspect);
}

void CellStyle::read_border(std::string_view name) {
    if (rendering_.report.number(name, "Border") > 0) {
        invo_format->of_set_border(thin_line);
    } else if (rendering_.is_grid_style) {
        invo_format->of_set_border(hair_line);
    }
}

void CellStyle::apply(Aspect aspect, const Text& answer, n_xls_format& format) const {
    const auto number = whole_number(answer);
    switch (aspect) {
        case Aspect::background:
        case Aspect::color:
            if (number) paint(aspect, n_dwr_colors::of_get_color(static_cast<Color>(*number)), format);
            break;
        case Aspect::number_format: format.of_set_num_format(of_change_format(answer, traits_)); break;
        case Aspect::face:
            if (!answer.is_empty()) format.of_set_font(answer);
            break;
        case Aspect::underline: format.of_set_underline(is_on(answer)); break;
        case Aspect::italic: format.of_set_italic(is_on(answer)); break;
        case Aspect::weight: format.of_set_bold(number && std::abs(*number) == bold_weight); break;
        case Aspect::alignment: format.of_set_align(alignment_word(answer, traits_.kind)); break;
        case Aspect::height:
            if (number) format.of_set_size(std::abs(static_cast<std::int16_t>(*number)));
            break;
    }
}

void CellStyle::paint(Aspect aspect, Color color, n_xls_format& format) const {
    const int index = rendering_.colors.of_get_custom_color_index(color);
    if (index > 0) aspect == Aspect::color ? format.of_set_color(index) : format.of_set_bg_color(index);
}

const FormatPtr& CellStyle::of_get_format(int row) {
    if (varying_.empty() || row > rendering_.report.of_rowcount()) return invo_format;

    std::string answers;
    for (const Varying& each : varying_) {
        answers += rendering_.report.evaluate(each.property, row).str();
        answers += '\0';
    }
    if (by_answers_.size() >= most_kept_formats) by_answers_.clear();
    FormatPtr& format = by_answers_[answers];
    if (!format) format = format_for(row);
    return format;
}

FormatPtr CellStyle::format_for(int row) const {
    FormatPtr format = rendering_.writer.of_addformat();
    format->of_copy(*invo_format);
    for (const auto& [aspect, property] : varying_) {
        const bool is_trimmed =
            aspect == Aspect::face || aspect == Aspect::number_format || aspect == Aspect::alignment;
        const Text answer = rendering_.report.evaluate(property, row);
        apply(aspect, is_trimmed ? trim(answer) : answer, *format);
    }
    return format;
}

void CellStyle::set_raw(Aspect aspect, n_xls_format& format, int row) const {
    if (row > rendering_.report.of_rowcount()) return;
    const auto found = std::ranges::find(varying_, aspect, &Varying::aspect);
    const Text answer = found == varying_.end() ? "" : rendering_.report.evaluate(found->property, row);
    const auto color = static_cast<std::int32_t>(whole_number(answer).value_or(0));
    if (color >= 0) paint(aspect, static_cast<Color>(color), format);
}

}  // namespace sheetwright
