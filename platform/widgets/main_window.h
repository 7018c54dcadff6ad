#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "host_interface/windows/menu.h"

namespace rt {
class Window;
}

namespace rt {

/// The application's frame: a menu bar, the sheets as closable tabs, and a status line. While no sheet is
/// open it shows a start page with the menu entries that have a picture. There is at most one, and it needs
/// an `Application`; without one, sheets are windows of their own.
class MainWindow {
public:
    struct Options {
        Text title;
        /// Under the title on the start page.
        Text subtitle;
        /// The application's icon.
        std::string picture;
        std::vector<Menu> menus;
        /// Runs on the way out once every window has closed, before `Application::run` ends: the desk's
        /// last word to the operator, shown over the frame.
        std::function<void()> on_quit;
    };
    /// Shows it.
    explicit MainWindow(const Options& options);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    void set_status(const Text& text);
    Text status() const;
    /// Closes every window and ends `Application::run`, as the close box does, unless one stays open: its
    /// `closequery` objects, or a save that it makes on the way out stores nothing. The windows before it
    /// have closed by then.
    void close();
    /// Faults when the file cannot be written.
    void save_png(const std::filesystem::path& file) const;

private:
    class Frame;
    std::unique_ptr<Frame> frame_;
    std::shared_ptr<Window> frame_window_;
};

}  // namespace rt
