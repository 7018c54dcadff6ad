/*
 * Builds the application's frame, keeps the sheets in it as tabs and sees to an orderly end.
 * `MainWindow` makes the frame known through `sheet_host()` and `main_frame()`, and sheets then
 * arrive by `show_sheet` and leave by `remove_sheet`. Both end in `sheet_changed`, which brings
 * the tabs, the menu bar and the keyboard focus in line with the sheet in front. Closing the frame
 * first asks the open windows, one after the other, and one refusal stops it.
 */
#include "platform/widgets/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "platform/objects/scheduler.h"
#include "platform/widgets/application.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/start_page.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_peer.h"

namespace rt {
namespace {

constexpr QSize preferred_size{1280, 860};

/// Stands for the main window where scripts need it as a window: the owner of the sheets.
class FrameWindow : public Window {
public:
    // Created invisible: what the operator sees is the `QMainWindow`, and this object only gives
    // scripts a `Window` to refer to.
    explicit FrameWindow(const Text& title)
        : Window({.title = title, .kind = WindowKind::frame, .visible = false}) {}
};

// Not an owner. It is set and cleared by `MainWindow`, and is null while there is none.
Window* the_frame = nullptr;

}  // namespace

Window* main_frame() {
    return the_frame;
}

class MainWindow::Frame final : public QMainWindow, public SheetHost {
public:
    explicit Frame(const Options& options) : on_quit_(options.on_quit) {
        setWindowTitle(to_qt(options.title));
        QApplication::setWindowIcon(picture_icon(options.picture));
        // Keeps the bar inside the frame on desktops that would otherwise move it to a bar of
        // their own.
        menuBar()->setNativeMenuBar(false);
        menuBar()->setFont(theme::font(10));
        for (const Menu& menu : options.menus) fill_menu(*menuBar()->addMenu(to_qt(menu.title)), menu.items);

        tabs_->setDocumentMode(true);
        tabs_->setTabsClosable(true);
        tabs_->setMovable(true);
        tabs_->tabBar()->setFont(theme::font(10));
        // A click on a tab must not take the focus away from the controls of the sheet.
        tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
        // Only asks the sheet to close. The tab stays until `remove_sheet` is called, so a sheet
        // that refuses keeps its tab.
        connect(tabs_, &QTabWidget::tabCloseRequested, this,
                [this](int tab) { tabs_->widget(tab)->close(); });
        connect(tabs_, &QTabWidget::currentChanged, this, [this] { sheet_changed(); });
        connect(new QShortcut{Qt::CTRL | Qt::Key_W, this}, &QShortcut::activated, this, [this] {
            if (QWidget* sheet = tabs_->currentWidget()) sheet->close();
        });
        // `refresh` switches between these two by index: the start page has to be 0 and the tabs
        // 1.
        pages_->addWidget(make_start_page(options));
        pages_->addWidget(tabs_);
        setCentralWidget(pages_);

        status->setTextFormat(Qt::PlainText);
        status->setForegroundRole(QPalette::PlaceholderText);
        status->setIndent(8);
        statusBar()->setSizeGripEnabled(false);
        statusBar()->addPermanentWidget(status, 1);
    }

    QWidget& frame() override { return *this; }

    void show_sheet(Window& sheet) override {
        QWidget& page = widget_of(sheet);
        // A sheet that already has a tab is just brought to the front. The empty title is filled
        // in by `refresh`.
        if (tabs_->indexOf(&page) < 0) tabs_->addTab(&page, {});
        tabs_->setCurrentWidget(&page);
        // Called outright because Qt sends no `currentChanged` when the sheet was in front
        // already.
        sheet_changed();
    }

    void remove_sheet(Window& sheet) override {
        QWidget& page = widget_of(sheet);
        tabs_->removeTab(tabs_->indexOf(&page));
        // `removeTab` does not delete the page or free it from the frame's widgets. Without a
        // parent it is no longer destroyed along with the frame.
        page.setParent(nullptr);
        sheet_changed();
    }

    void refresh() override {
        pages_->setCurrentIndex(tabs_->count() > 0 ? 1 : 0);
        for (int tab = 0; tab < tabs_->count(); ++tab)
            tabs_->setTabText(tab, tabs_->widget(tab)->windowTitle());
        // The previous sheet's menu comes out before the next goes in, so the bar holds one sheet
        // menu at most.
        if (sheet_menu_) menuBar()->removeAction(sheet_menu_->menuAction());
        const Window* sheet = front_sheet();
        sheet_menu_ = sheet ? WindowPeer::of(*sheet).menu() : nullptr;
        if (sheet_menu_) menuBar()->addMenu(sheet_menu_);
    }

    QLabel* status = new QLabel;

private:
    // Null when no tab is open, as `currentWidget` is then null and matches no window.
    Window* front_sheet() const {
        for (const auto& window : open_windows()) {
            if (window && &widget_of(*window) == tabs_->currentWidget()) return window.get();
        }
        return nullptr;
    }

    void sheet_changed() {
        refresh();
        if (Window* sheet = front_sheet()) restore_focus(*sheet);
    }

    void closeEvent(QCloseEvent* event) override {
        // A copy, because closing windows changes the list being walked. It is taken from the
        // back, and entries may be null.
        const auto windows = open_windows();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if (*window && !close_for_operator(**window)) return event->ignore();
        }
        // The frame is still on the screen at this point, since Qt hides it only after the handler
        // has accepted the event.
        if (on_quit_) run_guarded(on_quit_);
        // Through the queue, so that it also ends a loop that has not started yet.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(); });
    }

    std::function<void()> on_quit_;
    QStackedWidget* pages_ = new QStackedWidget;
    QTabWidget* tabs_ = new QTabWidget;
    // Turns null by itself if the menu is deleted together with its sheet, so `refresh` does not
    // touch a dead menu.
    QPointer<QMenu> sheet_menu_;
};

MainWindow::MainWindow(const Options& options) : frame_(std::make_unique<Frame>(options)) {
    const QRect screen = usable_screen();
    // Stays 8 by 36 pixels below the usable screen, because `setGeometry` does not count the
    // window's title bar and borders. A usable area of 1024 by 768 gives 1016 by 732.
    QRect place{{}, preferred_size.boundedTo(screen.size() - QSize{8, 36})};
    place.moveCenter(screen.center() + QPoint{0, 14});
    frame_->setGeometry(place);
    frame_->show();
    sheet_host() = frame_.get();
    frame_window_ = std::make_shared<FrameWindow>(options.title);
    the_frame = frame_window_.get();
}

MainWindow::~MainWindow() {
    // Has to come first: closing sheets may still call on the frame through `sheet_host()`. The
    // frame itself is destroyed after this body.
    close_all_windows();
    sheet_host() = nullptr;
    the_frame = nullptr;
}

void MainWindow::set_status(const Text& text) {
    frame_->status->setText(to_qt(text));
}

Text MainWindow::status() const {
    return Text{frame_->status->text().toStdString()};
}

void MainWindow::close() {
    // Goes through `closeEvent`, so a window that refuses stops this too.
    frame_->close();
}

void MainWindow::save_png(const std::filesystem::path& file) const {
    rt::save_png(*frame_, file);
}

}  // namespace rt
