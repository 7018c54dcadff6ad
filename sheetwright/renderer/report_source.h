#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/grid/grid.h"

namespace sheetwright {

/// A property of a report object, as it was read once.
struct Property {
    /// The fixed value, or the default that comes with an expression. Nothing when the grid has no answer.
    std::optional<rt::Text> value;
    /// Whether an expression gives it for each row. That may be malformed, and then there is no formula.
    bool varies = false;
    std::optional<rt::Formula> formula;
};

/// A property that is a number: a place, a size, or whether the object is shown.
struct Measure {
    Property property;
    /// What it is when it does not vary; -1 when that is no number.
    std::int64_t fixed = -1;
};

/// The whole part of the number that the text spells; nothing when it spells none.
std::optional<std::int64_t> whole_number(const rt::Text& text);

/// The grid that is being exported, whether a control, a data store or a child. A nested report is read from
/// another grid of the same definition for each of its parent's rows. Using it faults once the grid is gone.
class ReportSource {
public:
    explicit ReportSource(rt::Grid& grid) { of_register_dynamic(grid); }

    /// Takes the rows of that grid from now on. Whatever was read of the definition stays good.
    void of_register_dynamic(rt::Grid& grid);
    rt::Grid& grid() const { return *grid_; }
    int of_rowcount() const { return row_count_; }

    /// The grid's answer for a property of an object, or of "DataWindow".
    rt::Text of_describe(std::string_view object, std::string_view property) const;
    /// The same as a number; 0 when it is none.
    int number(std::string_view object, std::string_view property) const;
    /// In the order in which they are drawn.
    std::vector<rt::Text> object_names() const;

    Property property(std::string_view object, std::string_view name) const;
    Measure measure(std::string_view object, std::string_view name) const;
    /// The property's expression on that row: "" for null, "!" when it is malformed.
    rt::Text evaluate(const Property& property, int row) const;
    /// -1 when it is no number there.
    std::int64_t at_row(const Measure& measure, int row) const {
        return measure.property.varies ? whole_number(evaluate(measure.property, row)).value_or(-1)
                                       : measure.fixed;
    }

private:
    rt::Ref<rt::Grid> grid_;
    int row_count_ = 0;
};

}  // namespace sheetwright
