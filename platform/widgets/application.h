#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "host_interface/windows/file_dialog.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/window.h"

namespace rt {

/// The toolkit, running: windows, message boxes and posted events work while one exists.
class Application {
public:
    enum class Display { screen, offscreen };

    /// `name` is the program's. Without a display it prints one line that says so and exits with status 1:
    /// the toolkit cannot return from that.
    explicit Application(std::string_view name, Display display = Display::screen);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// Closes the windows that are still open.
    ~Application();

    /// Serves the operator until the main window closes; gives the exit status.
    int run();

private:
    class Toolkit;
    std::unique_ptr<Toolkit> toolkit_;
};

/// Handles the posted events, input and painting that are waiting, and destroys the windows that have closed.
void settle();

/// Lays out and paints the windows that are shown, taking no input: for a window that is to stand on the
/// screen while the program works before it serves the operator.
void paint_shown_windows();

/// Oldest first.
std::vector<Ref<Window>> open_windows();
/// Newest first.
void close_all_windows();

/// Calls `observer` for each window that is still open after its `open` event, just before it is shown. Work
/// that it posts to a response window runs while that window waits. Lasts as long as the result is held.
[[nodiscard]] std::shared_ptr<void> observe_windows(std::function<void(Window&)> observer);

/// Saves the window as the operator sees it, a sheet with the main window round it. Faults when the file
/// cannot be written.
void save_png(const Window& window, const std::filesystem::path& file);
/// Saves the box in which the message would show.
void save_png(const MessageBox& message, const std::filesystem::path& file);
/// The save dialog as it shows the folder of its suggestion.
void save_png(const SaveFileDialog& dialog, const std::filesystem::path& file);

}  // namespace rt
