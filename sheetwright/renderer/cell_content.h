#pragma once

#include <string>

#include "sheetwright/renderer/report_source.h"
#include "sheetwright/renderer/value_traits.h"

namespace sheetwright {

/// The objects that become cells.
enum class FieldKind { column, compute, text };

/// What a column, computed field or text puts into its cell.
class CellContent {
public:
    CellContent(const ReportSource& report, std::string_view name, FieldKind kind);

    ValueTraits traits() const { return traits_; }
    /// A text, number, date or time, or null, valid until the next call. A column or computed field is null
    /// on a row that does not exist.
    const rt::Value& of_getvalue(int row);

private:
    enum class Display { caption, stored, check_box, listed, masked };

    Display of_get_column_display_type(std::string_view name) const;
    const rt::Value& stored_value(int row);

    const ReportSource& report_;
    ValueTraits traits_{ValueKind::text};
    Display display_ = Display::caption;
    /// A column's number, or else what a text or computed field is made of.
    int column_ = 0;
    Property source_;
    /// Filled cell after cell, so that a text keeps the memory of the one before.
    rt::Value value_;
};

}  // namespace sheetwright
