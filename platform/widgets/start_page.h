#pragma once

#include "platform/widgets/main_window.h"

class QWidget;

namespace rt {

/// The application's name over a tile for each menu entry that has a picture, grouped by menu.
QWidget* make_start_page(const MainWindow::Options& options);

}  // namespace rt
