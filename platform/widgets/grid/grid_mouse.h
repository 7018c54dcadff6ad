#pragma once

#include <QHelpEvent>
#include <QMouseEvent>
#include <optional>

#include "platform/widgets/grid/screen.h"

namespace rt {

class GridView;

/// What the mouse does in a grid. A press accepts the typed text, moves the cursor and raises `clicked`, and
/// then ticks or drops down; a button object acts on release. The second press of a double click raises
/// `doubleclicked` alone.
class GridMouse {
public:
    explicit GridMouse(GridView& view) : view_(view) {}

    /// Takes the events of the view's viewport; false for one that is not the mouse's.
    bool handle(QEvent& event);
    /// Ends whatever the held button was doing, for a release that will not come.
    void let_go();
    CellAddress pressed_button() const { return over_button_ ? button_ : CellAddress{}; }

private:
    struct ColumnDrag {
        int object;
        int start_x;
        int start_width;
    };

    void press(const QMouseEvent& event);
    bool move_cursor(const Hit& hit);
    void work_cell(const Hit& hit, QPoint point);
    void double_click(const QMouseEvent& event);
    void move(const QMouseEvent& event);
    void tell_move(const QMouseEvent& event);
    void release(const QMouseEvent& event);
    void drag_column(int x);
    void explain(const QHelpEvent& event) const;
    bool is_over_editor(QPoint point) const;
    void pass_to_editor(const QMouseEvent& event) const;
    Text name_of(const Hit& hit) const;

    GridView& view_;
    std::optional<ColumnDrag> drag_;
    CellAddress button_;
    bool over_button_ = false;
    bool selecting_ = false;
    /// The last press got as far as its `clicked`.
    bool clicked_ = false;
    /// The left button went down on the rows, so its release is the grid's `lbuttonup`.
    bool held_ = false;
};

}  // namespace rt
