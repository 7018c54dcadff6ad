#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/expression/expression.h"
#include "platform/grid/definition/report_object.h"
#include "platform/grid/layout/text_lines.h"
#include "platform/values/display_format.h"

namespace rt {

class GridModel;

/// Where something is worked out. In an N-up report `row` is the object's own row, not the first of its line.
struct Place {
    Place(int row, int page = 0) : row(row), page(page) {}

    int row;
    /// The page that is being drawn; 0 for the one on which the row lies.
    int page;
};

/// What a grid's objects show: values, display texts, conditional properties and groups. Aggregates and group
/// breaks are kept until the rows change. Any row may be asked about: one that does not exist is all null.
class GridValues final : public expression::Context {
public:
    explicit GridValues(const GridModel& model) : model_(model) {}

    /// The value of a column or computed field, or the caption of a text or button.
    Value value(const ReportObject& object, Place place) const;
    /// What the operator reads there: through code table or list, formatted, masked for a password, blank
    /// where a repeat is suppressed. Never null.
    DisplayFormat::Shown shown(const ReportObject& object, Place place) const;
    /// Whether a check box column holds its "on" value.
    bool is_checked(int row, int column) const;
    bool is_visible(const ReportObject& object, Place place) const {
        return !object.collapsed && property(object.visible, place);
    }

    /// The face, size and weight that the object's text is drawn and measured in.
    TextFont font(const ReportObject& object, Place place) const {
        return {&face_named(property(object.font.face, place)),
                font_pixels(property(object.font.height, place)),
                is_bold_weight(property(object.font.weight, place))};
    }
    /// A conditional property of an object or band of this grid's definition.
    template <class T>
    T property(const Conditional<T>& conditional, Place place) const;
    Value evaluate(const expression::Expression& expression, Place place) const;

    /// The first rows of the groups of that level (from 1), ascending. A break of an outer level is also one
    /// of the inner levels. Empty without rows or without such a level.
    const std::vector<int>& group_starts(int level) const;
    /// Drops what was worked out from the rows.
    void forget();

    int row_count() const override;
    Value cell(int row, int column) const override;
    const Value& argument(int index) const override;
    Text display_text(int row, int column) const override;
    int current_row() const override;
    bool is_selected(int row) const override;
    bool is_row_new(int row) const override;
    bool is_row_modified(int row) const override;
    DateTime moment() const override;
    expression::RowRange group_rows(int row, int level) const override;
    expression::RowRange page_rows(int row) const override;
    int page(int row) const override;
    int page_count() const override;
    int row_height(int row) const override;

private:
    Value evaluate(const std::string& text, Place place) const;
    std::optional<Text> listed_text(int column, const Value& value) const;
    bool repeats_row_above(const ReportObject& object, Place place) const;
    void find_groups() const;

    const GridModel& model_;
    mutable std::vector<std::vector<int>> group_starts_;
    mutable int page_being_drawn_ = 0;
};

template <class T>
T GridValues::property(const Conditional<T>& conditional, Place place) const {
    if (!conditional.varies()) return conditional.value;
    const Value result = evaluate(conditional.expression, place);
    if (result.is_null()) return conditional.value;
    if constexpr (std::is_same_v<T, std::string>) {
        return result.text().str();
    } else {
        return static_cast<T>(result.whole().value());
    }
}

}  // namespace rt
