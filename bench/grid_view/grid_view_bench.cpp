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

/// Scrolling a step and painting the screen, in the middle of the rows and with the amounts and sums in
/// sight.
double scroll_seconds(GridControl& list, int rows) {
    const bench::LargeTable table{rows};
    table.set_up(list);
    const Text refused = list.modify(
        "DataWindow.Detail.Color='16777215~tif(mod(getrow(), 2) = 0, rgb(245,248,252), rgb(255,255,255))'");
    bench::require(refused.is_empty(), refused.str());
    bench::require(list.retrieve() == rows, "retrieve");
    list.scroll_to_row(rows / 2 + 12);
    settle();

    auto& view = widget_of<GridView>(list);
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    const int middle = view.verticalScrollBar()->value();
    bench::require(view.screen().first_row() > rows / 4, "scroll");
    QImage screen{view.size(), QImage::Format_RGB32};
    return bench::cpu_seconds("paint among " + std::to_string(rows) + " rows", [&] {
        for (int step = 0; step < 10; ++step) {
            view.verticalScrollBar()->setValue(middle + 7 * step);
            view.render(&screen);
        }
    });
}

}  // namespace

int main() {
    const Application application{"bench", Application::Display::offscreen};
    registry().add_class<ListWindow>("w_list");
    open_window("w_list");
    GridControl& list = dynamic_cast<ListWindow&>(*open_windows().back()).list;

    const double small = scroll_seconds(list, 100);
    bench::report("scroll_large_vs_small", scroll_seconds(list, 60'000) / small);
}
