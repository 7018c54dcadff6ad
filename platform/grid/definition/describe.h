#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/grid/definition/definition.h"

// A definition's properties by name, as `Grid::describe` and `Grid::modify` offer them.

namespace rt {

/// The answers that only a running grid has.
class LiveProperties {
public:
    /// The value of an expression, whose quoting is already undone, as Describe answers it; "!" when it is
    /// malformed.
    virtual std::string evaluate(std::string_view expression, int row) const = 0;
    /// The static type of the computed field `Definition::objects[object]`.
    virtual ColumnType computed_type(int object) const = 0;
    /// As last set; empty for none.
    virtual std::string filter_text() const = 0;
    virtual std::string sort_text() const = 0;
    virtual int first_row_on_page() const = 0;
    /// In layout units.
    virtual int horizontal_scroll_position() const = 0;

protected:
    ~LiveProperties() = default;
};

/// Answers requests that are separated by white space, one line each: "?" for a property without a value, and
/// "!", which ends the answer, for an unknown one.
std::string describe(const Definition& definition, std::string_view requests, const LiveProperties& live);

/// What a Modify would do. The grid checks the expressions in it, and then takes all of it or nothing.
struct Modification {
    /// What is wrong with the request; when it is not empty the rest means nothing.
    std::string error;
    /// The changed copy, laid out again. Columns keep their indexes; objects do unless one was destroyed.
    Definition definition;
    /// Set when the request names them, since a running grid keeps these itself.
    std::optional<std::string> filter;
    std::optional<std::string> sort;
    std::optional<int> horizontal_scroll_position;
};

/// Takes `name.property=value` and `destroy name` requests that are separated by white space.
Modification modified(const Definition& definition, std::string_view requests);

/// The same for one property, with a value that is taken as it stands: no quoting, and never an expression.
Modification modified(const Definition& definition, std::string_view object, std::string_view property,
                      std::string_view value);

/// Whether `name` before a property stands for the report's export settings ("Export.PDF.Method"), which
/// scripts set without "DataWindow.": it is "export" and no object or column has that name.
bool is_export_setting(const Definition& definition, std::string_view name);

/// Gives a detail object of a grid a new width; its neighbours and what stands over and under them follow.
void resize_column(Definition& definition, int object, int width);

}  // namespace rt
