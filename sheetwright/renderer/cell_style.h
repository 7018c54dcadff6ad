#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "sheetwright/renderer/rendering.h"
#include "sheetwright/renderer/value_traits.h"
#include "sheetwright/workbook/format.h"

namespace sheetwright {

/// The cell formats of one report object: its font, colours, alignment, border and number format.
class CellStyle {
public:
    /// Reads the properties, and gives their fixed colours a place in the palette.
    CellStyle(const Rendering& rendering, std::string_view name, ValueTraits traits);

    /// The format for that row. Rows on which the expressions give the same answers share one.
    const FormatPtr& of_get_format(int row);

    /// Put on `format` the text or background colour that the expression gives for the row, if it is not
    /// negative. Unlike `of_get_format` they do not resolve system colours.
    void of_set_color(n_xls_format& format, int row) const { set_raw(Aspect::color, format, row); }
    void of_set_bg_color(n_xls_format& format, int row) const { set_raw(Aspect::background, format, row); }

private:
    enum class Aspect {
        background,
        color,
        number_format,
        face,
        underline,
        italic,
        weight,
        alignment,
        height
    };
    struct Varying {
        Aspect aspect;
        Property property;
    };

    void read_properties(std::string_view name);
    void read_border(std::string_view name);
    /// An answer that does not fit a colour, face or height leaves the format as it is.
    void apply(Aspect aspect, const rt::Text& answer, n_xls_format& format) const;
    void paint(Aspect aspect, rt::Color color, n_xls_format& format) const;
    void set_raw(Aspect aspect, n_xls_format& format, int row) const;
    FormatPtr format_for(int row) const;

    const Rendering& rendering_;
    ValueTraits traits_;
    FormatPtr invo_format;
    /// In the order of `Aspect`, which decides who gets the next place in the palette.
    std::vector<Varying> varying_;
    std::unordered_map<std::string, FormatPtr> by_answers_;
};

}  // namespace sheetwright
