#pragma once

#include <QRect>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "host_interface/windows/window.h"
#include "platform/objects/scheduler.h"

class QMenu;
class QWidget;

// What the application, the main window and the windows need of each other.

namespace rt {

/// Where sheets are shown.
class SheetHost {
public:
    virtual QWidget& frame() = 0;
    /// Adds the sheet unless it is there already, and brings it to the front.
    virtual void show_sheet(Window& sheet) = 0;
    virtual void remove_sheet(Window& sheet) = 0;
    /// A sheet has another title or menu.
    virtual void refresh() = 0;

protected:
    ~SheetHost() = default;
};

/// nullptr without a main window.
SheetHost*& sheet_host();

/// Closes the window unless its `closequery` objects or faults with a save that stored nothing, such as one
/// refused while an earlier save's outcome is unknown. False when it stays open.
bool close_for_operator(Window& window);

/// Keeps what has closed in memory until the toolkit is delivering no event.
void retire(std::shared_ptr<Object> closed);

/// The part of the screen that windows may take.
QRect usable_screen();

/// The window above which a new dialog belongs; nullptr when there is none.
QWidget* front_window();

/// Fails the save that is under way, if any, before a wait for the operator: it would keep every other desk
/// from the database for as long. A grid's update can come to that by way of the pending edit's
/// `itemchanged`.
void release_database();

/// Lasts while a script asks the operator something. It releases the database, and holds back posted events,
/// which must not run in the middle of that script: whatever a box tells, what was posted before it, such as
/// the ending of a save's record, waits until it has closed.
class OpenPrompt {
public:
    OpenPrompt();

private:
    PostedWorkHeld held_;
};

/// Replaces the menu's entries. Their actions run as scripts of their own.
void fill_menu(QMenu& menu, const std::vector<MenuItem>& items);

/// Shows message boxes and beeps with the toolkit from now on.
void present_messages();

/// Faults when the file cannot be written.
void save_png(QWidget& widget, const std::filesystem::path& file);

}  // namespace rt
