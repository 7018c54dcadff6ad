#pragma once

#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace host {

/// The "操作" menu of a window: the events that it has but raises from no visible control, where it has any
/// (one whose event the window lacks is disabled), and for a sheet with a grid "列显示方案...", the column
/// layout of the grid that the operator worked in last.
rt::Menu commands_of(rt::Window& window);

/// Gives each grid of the window the operator's saved column layout, the window that menu, each of its grids
/// a menu on the right mouse button (gridkit's grid menu over a window that declares the grid tools' events,
/// else the desk's "导出...", "排序...", "导出到 Word" and "列显示方案..."), and its tool bars their tips.
void add_host_commands(rt::Window& window);

/// Asks for a file name and writes the grid there as a workbook, where a library can; says how it went.
void export_to_workbook(rt::GridControl& grid);

/// Lays the grid's printed pages onto a word-processor document, which opens where there is a word processor.
void export_to_word(rt::GridControl& grid);

}  // namespace host
