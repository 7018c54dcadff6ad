#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "host_interface/windows/window.h"
#include "platform/widgets/peer.h"

class QEventLoop;
class QMenu;
class QMenuBar;

class QKeyEvent;

namespace rt {

/// A window's frame, which is a tab of the main window or stands on its own, and the scrolling workspace in
/// it.
class WindowPeer : public Peer {
public:
    explicit WindowPeer(const Window::Options& options);
    ~WindowPeer() override;

    static WindowPeer& of(const Window& window) { return static_cast<WindowPeer&>(window.peer()); }

    /// Shows the window, if it is visible, now that it has opened.
    void present(Window& window);
    /// Takes it off the screen for good and ends `wait`.
    void withdraw();
    /// Serves the operator until the window is withdrawn or the application ends.
    void wait();

    QWidget& surface() const override;
    Size inner_size() const override;
    Size growth() const override;
    Rect bounds() const override;
    void set_bounds(Rect bounds) override;
    void set_visible(bool visible) override;
    void bring_to_top() override;

    WindowKind kind() const { return kind_; }
    bool has_close_box() const { return close_box_; }
    /// As the script set it; the caption may say more while the window is held.
    const Text& title() const { return title_; }
    void set_title(const Text& title);
    /// See `Window::hold_until_outcome`.
    void hold(std::function<void()> ask, DateTime pressed);
    void release_hold();
    bool is_held() const { return hold_ != nullptr; }
    /// Holds the window's grids with their clock at the moment, or lets them go for none.
    void hold_grids(std::optional<DateTime> moment);
    void resize(Size workspace);
    void center();
    void set_menu(const Menu& menu);
    /// nullptr without one.
    QMenu* menu() const { return menu_; }

private:
    class Frame;
    class Workspace;

    void controls_changed() override;
    bool is_tab() const;
    void show();
    void hide();
    void fit_frame();
    void workspace_resized();
    void close_box_pressed();
    bool key_pressed(const QKeyEvent& event);
    void show_title();

    WindowKind kind_;
    bool close_box_;
    bool resizable_;
    Size designed_;
    /// What a script asked for; the screen may allow less.
    Size wanted_;
    bool placed_ = false;
    Workspace* workspace_ = nullptr;
    QMenu* menu_ = nullptr;
    QMenuBar* menu_bar_ = nullptr;
    /// From `present` to `withdraw`.
    Window* window_ = nullptr;
    QEventLoop* waiting_ = nullptr;
    std::unique_ptr<QObject> input_block_;
    Text title_;
    class Hold;
    std::unique_ptr<Hold> hold_;
};

}  // namespace rt
