/*
 * Answers what each object of a grid displays, from raw cell to finished text. `shown` builds on
 * `value`, and both go through compiled expressions that call back into this same object through
 * the overridden `expression::Context` methods. For the time of one evaluation `page_being_drawn_`
 * holds the page asked for, and it changes what `page`, `current_row` and `is_selected` reply.
 * Group breaks are found on first request and stay in `group_starts_` until `forget` is called, so
 * `forget` has to follow a change of the rows.
 */
#include "platform/grid/grid_values.h"

#include <algorithm>

#include "platform/grid/definition/property_values.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/scoped_value.h"

namespace rt {
namespace {

/// Whether a value that a definition spells out, as in a code table, is the one that a cell holds.
bool spells(const std::string& spelled, const Value& value) {
    // For a decimal or real cell, a spelled text that reads as a number becomes a decimal before
    // the keys are compared; in other cases it is keyed as text.
    const bool is_amount = value.type() == ValueType::decimal || value.type() == ValueType::real;
    return list_key(is_amount && is_number(spelled) ? Value{to_decimal(spelled)} : Value{spelled}) ==
           list_key(value);
}

}  // namespace

Value GridValues::value(const ReportObject& object, Place place) const {
    switch (object.kind) {
        case ObjectKind::column: return cell(place.row, object.column);
        case ObjectKind::compute: return evaluate(object.expression, place);
        default: return property(object.text, place);
    }
}

DisplayFormat::Shown GridValues::shown(const ReportObject& object, Place place) const {
    if (!object.is_field()) return {property(object.text, place)};
    // A repeat is blanked before its value is worked out, so neither mask, list nor format is
    // consulted for it.
    if (object.suppress_repeats && repeats_row_above(object, place)) return {};

    const Value held = value(object, place);
    std::string format = property(object.format, place);
    if (object.kind == ObjectKind::column) {
        const EditStyle& edit = model_.definition().columns[object.column].edit;
        // A format such as "***" serves as the mask itself, while one such as "0.00" is replaced
        // by six asterisks. Returning here also keeps the code table and the formatter from seeing
        // a password.
        if (edit.password) {
            // Never the value, nor its length, whatever the format says.
            return {held.text().is_empty() ? "" : format.starts_with('*') ? format : "******"};
        }
        // A text found in the code table or list is final; the display format applies only to
        // values that are not listed.
        if (auto listed = listed_text(object.column, held)) return {listed->or_empty()};
        // The edit mask stands in for the format only when the value is not text and the format is
        // "[general]". An explicit format wins over the mask.
        const bool mask_is_format = edit.kind == EditKind::mask && held.type() != ValueType::text;
        if (mask_is_format && same_name(format, "[general]")) format = edit.mask;
    }
    auto result = model_.formulas().display_format(format).show(held);
    if (result.text.is_null()) result.text = "";
    return result;
}

bool GridValues::repeats_row_above(const ReportObject& object, Place place) const {
    const int innermost = static_cast<int>(model_.definition().groups.size());
    // Row 1 and the first row of an innermost group always show their value. Without groups the
    // level is 0, for which `group_rows` gives the whole grid, so only row 1 is exempt.
    if (place.row <= 1 || group_rows(place.row, innermost).first == place.row) return false;
    // The top of a page matters only while a page is drawn. With page 0 the layout is not asked,
    // and the value stays suppressed across a page break.
    if (place.page > 0 && page_rows(place.row).first == place.row) return false;
    return identical(value(object, place), value(object, place.row - 1));
}

bool GridValues::is_checked(int row, int column) const {
    const Value held = cell(row, column);
    // A null is never checked, whatever the "on" value spells.
    return !held.is_null() && spells(model_.definition().columns[column].edit.check_on, held);
}

std::optional<Text> GridValues::listed_text(int column, const Value& value) const {
    const Column& declared = model_.definition().columns[column];
    if (value.is_null()) return {};
    if (declared.edit.kind == EditKind::drop_down_grid) return model_.children().list_text(column, value);
    if (!declared.shows_code_table()) return {};
    // The first matching entry wins when a code is listed twice.
    for (const CodeTableEntry& entry : declared.code_table) {
        if (spells(entry.data, value)) return entry.display;
    }
    return {};
}

Value GridValues::evaluate(const expression::Expression& expression, Place place) const {
    // The page must be set before evaluating, since the expression reads it through `page`. With 0
    // in `place.page` that method asks the layout where the row lies instead.
    const ScopedValue page{page_being_drawn_, place.page};
    return expression.evaluate(*this, place.row);
}

Value GridValues::evaluate(const std::string& text, Place place) const {
    return evaluate(model_.formulas().compiled(text), place);
}

const std::vector<int>& GridValues::group_starts(int level) const {
    static const std::vector<int> none;
    // The reference returned further down points into `group_starts_`, so it must not be used
    // after `forget`.
    if (level < 1 || level > std::ssize(model_.definition().groups)) return none;
    // Once found, the outer vector has one entry per group level even if there are no rows, so an
    // empty one means that the search has not run.
    if (group_starts_.empty()) find_groups();
    return group_starts_[level - 1];
}

void GridValues::find_groups() const {
    const auto& groups = model_.definition().groups;
    // Until it is known better there is one group, so a key that asks for its own group does not recurse.
    group_starts_.assign(groups.size(), {});
    std::vector<std::vector<int>> starts(groups.size());
    // The marks are not reset between levels, which is how an outer break becomes an inner one.
    // With outer keys A, A, B and inner keys x, y, y the outer groups start at rows 1 and 3, the
    // inner ones at 1, 2 and 3. Entry 0 is unused, as rows count from 1.
    std::vector<bool> breaks(row_count() + 1);
    for (std::size_t level = 0; level < groups.size(); ++level) {
        for (const std::string& by : groups[level].by) {
            const auto& key = model_.formulas().compiled(by);
            Value above;
            for (int row = 1; row <= row_count(); ++row) {
                Value here = key.evaluate(*this, row);
                if (row > 1 && expression::compare(above, here) != 0) breaks[row] = true;
                above = std::move(here);
            }
        }
        for (int row = 1; row <= row_count(); ++row) {
            if (row == 1 || breaks[row]) starts[level].push_back(row);
        }
    }
    // Only the finished result replaces the provisional one, so keys evaluated above have not seen
    // half of the levels.
    group_starts_ = std::move(starts);
}

void GridValues::forget() {
    aggregates().clear();
    group_starts_.clear();
}

int GridValues::row_count() const {
    return model_.row_count();
}

Value GridValues::cell(int row, int column) const {
    return model_.cell(row, column);
}

const Value& GridValues::argument(int index) const {
    static const Value missing;
    const auto& declared = model_.definition().table.arguments;
    if (index >= std::ssize(declared)) return missing;
    // By name, since the rows may be those of another definition.
    for (const SqlArgument& given : model_.rows().arguments) {
        // Both name and type must agree; a given argument of the same name but another type is
        // passed over, and the result is then `missing`.
        if (given.name == declared[index].name && given.value.type() == declared[index].type.value) {
            return given.value;
        }
    }
    return missing;
}

Text GridValues::display_text(int row, int column) const {
    const Value held = cell(row, column);
    auto listed = listed_text(column, held);
    return listed ? *std::move(listed) : held.text();
}

// A page, previewed or printed, carries none of the operator's state: on it no row is current or selected,
// so a definition's mark of the current row stays on the screen.
DateTime GridValues::moment() const {
    return model_.held_clock().value_or(now());
}

int GridValues::current_row() const {
    // Rows count from 1, so 0 matches none of them.
    return page_being_drawn_ > 0 ? 0 : model_.editor().row();
}

bool GridValues::is_selected(int row) const {
    if (page_being_drawn_ > 0) return false;
    const Row* found = model_.rows().find(row);
    return found && found->selected;
}

bool GridValues::is_row_new(int row) const {
    const Row* found = model_.rows().find(row);
    return found && found->is_new();
}

bool GridValues::is_row_modified(int row) const {
    const Row* found = model_.rows().find(row);
    return found && found->is_modified();
}

expression::RowRange GridValues::group_rows(int row, int level) const {
    const std::vector<int>& starts = group_starts(level);
    // Finds the first group that starts after the row; the one before it holds the row. With
    // starts 1, 4, 8 and ten rows, row 5 gives 4 to 7 and row 9 gives 8 to 10. A row below 1 is
    // treated as row 1, and without starts the range is the whole grid.
    const auto next = std::ranges::upper_bound(starts, std::max(row, 1));
    return {next == starts.begin() ? 1 : next[-1], next == starts.end() ? row_count() : *next - 1};
}

expression::RowRange GridValues::page_rows(int row) const {
    return model_.layout().page(page(row)).rows;
}

int GridValues::page(int row) const {
    // While a page is drawn its number is the answer for any row, so `page_rows` then describes
    // that page and not the one on which `row` begins.
    return page_being_drawn_ > 0 ? page_being_drawn_ : model_.layout().page_of(row);
}

int GridValues::page_count() const {
    return model_.layout().page_count();
}

int GridValues::row_height(int row) const {
    // Expressions measure in the report's own units, as its lengths read.
    const syntax::LengthUnits units{model_.definition().units};
    return syntax::LengthUnits::given(model_.layout().row_height(row), Axis::y);
}

}  // namespace rt
