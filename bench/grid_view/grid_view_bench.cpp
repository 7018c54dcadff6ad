#include <QImage>
#include <QScrollBar>

#include "bench/support/large_table.h"
#include "bench/support/measure.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/window.h"
#include "platform/widgets/application.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"

using namespace rt;

namespace {

class ListWindow : public Window {
public:
    ListWindow() : Window({.title = "jobs", .size = {5800, 2600}, .kind = WindowKind::popup}) {}

    GridControl list{*this, "list", {.at = {0, 0, 5800, 2600}}};
};

/// A list of the table's rows in a window of its own, scrolled to the middle of the rows and to the amounts
/// and sums.
class ScrolledList {
public:
    explicit ScrolledList(int rows) : table_{rows} {
        open_window("w_list");
        GridControl& list = dynamic_cast<ListWindow&>(*open_windows().back()).list;
        table_.set_up(list);
        const Text refused = list.modify(
            "DataWindow.Detail.Color='16777215~tif(mod(getrow(), 2) = 0, rgb(245,248,252), "
            "rgb(255,255,255))'");
        bench::require(refused.is_empty(), refused.str());
        bench::require(list.retrieve() == rows, "retrieve");
        list.scroll_to_row(rows / 2 + 12);
        settle();

        view_ = &widget_of<GridView>(list);
        view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->maximum());
        middle_ = view_->verticalScrollBar()->value();
        bench::require(view_->screen().first_row() > rows / 4, "scroll");
        screen_ = QImage{view_->size(), QImage::Format_RGB32};
    }

    /// Scrolls a step and paints the screen, ten times.
    void scroll() {
        for (int step = 0; step < 10; ++step) {
            view_->verticalScrollBar()->setValue(middle_ + 7 * step);
            view_->render(&screen_);
        }
    }

private:
    bench::LargeTable table_;
    GridView* view_ = nullptr;
    int middle_ = 0;
    QImage screen_;
};

}  // namespace

int main() {
    const Application application{"bench", Application::Display::offscreen};
    registry().add_class<ListWindow>("w_list");

    // Both lists stay open, so that their paints take turns.
    ScrolledList small{100};
    ScrolledList large{60'000};
    const double ratio = bench::cpu_ratio(
        "paint among 60000 rows and among 100", [&] { large.scroll(); }, [&] { small.scroll(); });
    bench::report("scroll_large_vs_small", ratio);
}
