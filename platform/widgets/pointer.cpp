/*
 * Keeps at most one override cursor of its own in place: set_pointer removes the earlier one
 * first, and returns the previous pointer so that a caller can restore it.
 */
#include "host_interface/windows/pointer.h"

#include <QApplication>
#include <QCursor>

namespace rt {
namespace {
Pointer shown = Pointer::arrow;
}

Pointer set_pointer(Pointer pointer) {
    const Pointer before = shown;
    if (pointer == before) return before;
    if (before != Pointer::arrow) QApplication::restoreOverrideCursor();
    if (pointer == Pointer::hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    shown = pointer;
    return before;
}

Pointer pointer() {
    return shown;
}

}  // namespace rt
