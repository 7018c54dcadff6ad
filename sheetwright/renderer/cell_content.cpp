#include "sheetwright/renderer/cell_content.h"

namespace sheetwright {

using namespace rt;

namespace {

/// The grid puts a text of several lines between quotes, and marks the quotes inside with a tilde.
Text of_unquote(const Text& answer) {
    std::string text = answer.str();
    if (text.starts_with('"') && text.ends_with('"') && text.find_first_of("\r\n") != text.npos) {
        text = text.substr(1, text.size() - 2);
    }
    for (std::size_t mark; (mark = text.find("~\"")) != text.npos;) text.erase(mark, 1);
    return text;
}

}  // namespace

CellContent::CellContent(const ReportSource& report, std::string_view name, FieldKind kind)
    : report_(report) {
    if (kind == FieldKind::text) {
        source_ = report.property(name, "Text");
        const Text caption = report.of_describe(name, "Text");
        source_.value = caption == "?" ? "" : of_unquote(caption);
        return;
    }
    traits_ = of_get_item_coltype(report.of_describe(name, "ColType"));
    display_ = kind == FieldKind::column ? of_get_column_display_type(name) : Display::stored;
    column_ = report.number(name, "ID");
    if (column_ < 1) source_.formula = report.grid().compile(name);
}

CellContent::Display CellContent::of_get_column_display_type(std::string_view name) const {
    const auto answer = [&](std::string_view property) { return report_.property(name, property).value; };
    const auto is_on = [&](std::string_view property) {
        return lower(answer(property).value_or("")) == "yes";
    };

    if (is_on("Edit.Password")) return Display::masked;
    if (answer("CheckBox.On")) return Display::check_box;
    if (answer("DDDW.Name") || answer("DDLB.Required")) return Display::listed;
    if (answer("RadioButtons.Columns").value_or("0") != "0") return Display::stored;
    return is_on("Edit.CodeTable") ? Display::listed : Display::stored;
}

const Value& CellContent::of_getvalue(int row) {
    if (display_ == Display::caption) {
        return value_ = source_.varies ? report_.evaluate(source_, row) : *source_.value;
    }
    if (row < 1 || row > report_.of_rowcount()) return value_ = Value{};
    if (display_ == Display::stored) return stored_value(row);

    if (stored_value(row).is_null()) return value_ = "";
    switch (display_) {
        case Display::listed: return value_ = report_.grid().lookup_display(row, column_).or_empty();
        // What the grid hides from the operator must not come to light in the file.
        case Display::masked: return value_ = value_.text().is_empty() ? "" : "******";
        default: return value_;
    }
}

const Value& CellContent::stored_value(int row) {
    if (traits_.kind == ValueKind::other) return value_ = Value{};
    if (column_ > 0) {
        report_.grid().item_into(row, column_, value_);
        return value_;
    }
    if (!source_.formula) return value_ = "!";
    const Value computed = report_.grid().evaluate(*source_.formula, row);
    return value_ = traits_.kind == ValueKind::text ? computed.text() : computed;
}

}  // namespace sheetwright
