#pragma once

#include <QTreeWidget>
#include <functional>
#include <vector>

#include "platform/grid/child_grids.h"

namespace rt {

/// The open list of a drop-down cell. A drop-down grid shows the visible columns of its own definition.
class ChoiceList : public QTreeWidget {
public:
    /// `chosen` gets the value to store, once the list has closed.
    ChoiceList(QWidget* parent, std::function<void(const Value&)> chosen);

    /// Opens for the current cell, below `cell` (in screen coordinates) or above it where there is no room.
    /// Stays closed when there is nothing to choose.
    void open(const GridModel& model, QRect cell);
    const std::vector<ListEntry>& choices() const { return choices_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fill_from_choices();
    void fill_from_grid(const GridModel& list);
    void place(QRect cell);
    void choose(QTreeWidgetItem* item);

    std::function<void(const Value&)> chosen_;
    std::vector<ListEntry> choices_;
};

}  // namespace rt
