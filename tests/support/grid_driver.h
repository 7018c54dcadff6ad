#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_interface/windows/grid_control.h"

namespace support {

/// Works a grid with mouse and keyboard, as `Operator::grid` hands it out. Each action is one step:
///
///     grid("dw_lines").choose(1, "size", "205/55R16");
///     expect_message("单价不能为负！");
///     grid("dw_lines").fill(1, "price", "-1");
///     EXPECT_EQ(grid("dw_lines").shown("total"), "0.00");
///
/// A cell is named by its row and its object, which for a column has the column's name. The forms without a
/// row mean the current one, as suits a form, a heading or a total. The view is scrolled as needed. The test
/// fails when the operator could not do the step; naming an object that does not exist throws.
class GridDriver {
public:
    explicit GridDriver(rt::GridControl& grid) : grid_(grid) {}

    /// The grid itself, for a look at what it holds: `grid("dw_lines")->row_count()`.
    rt::GridControl* operator->() const { return &*grid_; }

    /// Clicks into the cell and replaces its text, key by key. The text is left pending, as when the operator
    /// goes straight on to a button. The cell's limit may swallow the last keys.
    void type(int row, std::string_view object, const rt::Text& text) const;
    void type(std::string_view object, const rt::Text& text) const { type(current_row(), object, text); }
    /// Types and presses Tab, which raises `itemchanged` and moves on unless the value is refused.
    void fill(int row, std::string_view object, const rt::Text& text) const;
    void fill(std::string_view object, const rt::Text& text) const { fill(current_row(), object, text); }
    /// Like `fill`, but the text comes from the clipboard, as one must that no keys give.
    void paste(std::string_view object, const rt::Text& text) const;

    /// Opens the cell's drop-down and clicks the entry that shows this text.
    void choose(int row, std::string_view object, const rt::Text& entry) const;
    void choose(std::string_view object, const rt::Text& entry) const {
        choose(current_row(), object, entry);
    }
    /// Only clicks the arrow, as for a calendar; `Operator::pick_date` goes on from there.
    void drop_down(int row, std::string_view object) const;
    void drop_down(std::string_view object) const { drop_down(current_row(), object); }
    /// Opens the drop-down, reads it and closes it again.
    std::vector<std::string> choices(int row, std::string_view object) const;
    std::vector<std::string> choices(std::string_view object) const { return choices(current_row(), object); }
    /// Clicks a check box, which must not yet be in that state.
    void tick(int row, std::string_view object, bool ticked = true) const;
    void tick(std::string_view object, bool ticked = true) const { tick(current_row(), object, ticked); }

    void click(int row, std::string_view object) const;
    void double_click(int row, std::string_view object) const;
    void right_click(int row, std::string_view object) const;
    /// Presses a button object.
    void press(int row, std::string_view button) const;
    void press(std::string_view button) const { press(current_row(), button); }

    /// What the current row holds in those columns, shown or not, as a line of `Rows`.
    std::string held(std::initializer_list<const char*> columns) const;
    /// What the operator reads there: the formatted value or caption, or what is being typed. A check box
    /// gives "☑" or "☐". Fails the test when the object is hidden.
    std::string shown(int row, std::string_view object) const;
    std::string shown(std::string_view object) const { return shown(current_row(), object); }
    /// The same for every row.
    std::vector<std::string> column(std::string_view object) const;
    bool is_shown(int row, std::string_view object) const;
    bool is_shown(std::string_view object) const { return is_shown(current_row(), object); }
    /// The grid is enabled and the cell takes the cursor and a new value.
    bool can_enter(int row, std::string_view object) const;
    bool can_enter(std::string_view object) const { return can_enter(current_row(), object); }
    /// The cells of the current row that the operator can type into, with the type of each one's column.
    std::vector<std::pair<std::string, rt::ValueType>> typed_cells() const;
    /// The reason that stands beside a cell whose text was refused; "" when there is none.
    std::string refusal() const;
    /// What the grid says over its empty rows after a failed retrieve; "" when it says nothing.
    std::string failed_read() const;

private:
    int current_row() const { return grid_->current_row(); }

    rt::Ref<rt::GridControl> grid_;
};

}  // namespace support
