/*
 * Measures how the cost of the find and replace dialogs grows with the rows of the grid they
 * search. One window's list is filled with 15,000 and then 60,000 rows, and each run opens a fresh
 * dialog over it. The message presenter set in main keeps the dialog's report in last_message,
 * which seconds_for compares with the expected count after the timing.
 */
#include <array>
#include <string>

#include "bench/support/measure.h"
#include "host/shop.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"
#include "platform/objects/message_presenter.h"
#include "platform/widgets/application.h"

using namespace rt;

namespace {

/// What the dialog said last.
Text last_message;

constexpr std::string_view list_report = R"def(report(style=grid editable=yes)
column(name=name type=char(20) heading="名称" tab=10)
column(name=qty  type=long     heading="数量" tab=20))def";
constexpr std::array<EmbeddedText, 1> reports{{{"d_bench_names", list_report}}};

class ListWindow : public Window {
public:
    ListWindow() : Window({.title = "names", .size = {2400, 1600}, .kind = WindowKind::popup}) {}

    GridControl list{*this, "list", {.data_object = "d_bench_names", .at = {0, 0, 2400, 1600}}};
};

/// Every fourth row holds the searched text, among Chinese names.
void fill(Grid& grid, int rows) {
    grid.reset();
    for (int row = 1; row <= rows; ++row) {
        const GridRow added = grid.insert_row();
        added.set("name", (row % 4 == 0 ? "轮胎abc" : "陈周") + std::to_string(row));
        added.set("qty", row);
    }
}

// A missing control and one of another type both give null from the cast, so both fail the check
// under the control's name.
template <class T>
T& control(Window& window, std::string_view name) {
    auto* found = dynamic_cast<T*>(window.find_control(name));
    bench::require(found != nullptr, std::string{name});
    return *found;
}

/// Runs one button of a fresh dialog over the grid, as the operator would after typing the texts.
void run_dialog(GridControl& list, std::string_view dialog_class, std::string_view button) {
    open_window(dialog_class, Any{list});
    Window& dialog = *open_windows().back();
    control<LineEdit>(dialog, "sle_value").set_text("abc");
    // Where a dialog lacks this field the run simply goes on, so find and replace share this
    // function.
    if (auto* replacement = dynamic_cast<LineEdit*>(dialog.find_control("sle_replace"))) {
        replacement->set_text("xyz");
    }
    control<Button>(dialog, button).trigger("clicked");
    dialog.close();
}

double seconds_for(GridControl& list, int rows, std::string_view dialog_class, std::string_view button,
                   bool changes_rows) {
    fill(list, rows);
    const auto prepare = [&] {
        // A replacement turns abc into xyz, so a second run over the same rows would find nothing;
        // a search can keep the first filling.
        if (changes_rows) fill(list, rows);
    };
    const double seconds = bench::cpu_seconds(
        std::string{dialog_class} + " over " + std::to_string(rows) + " rows",
        [&] { run_dialog(list, dialog_class, button); }, prepare);
    // Every fourth row matches: 3,750 of 15,000, or 15,000 of 60,000.
    const std::string matches = std::to_string(rows / 4);
    const Text report = changes_rows ? "替换完成，共替换了 " + matches + " 条记录。"
                                     : "查找完成，共找到了 " + matches + " 条记录。";
    bench::require(last_message == report, "the count: " + last_message.str());
    return seconds;
}

}  // namespace

int main() {
    const Application application{"bench", Application::Display::offscreen};
    // The dialogs report their counts in boxes that nobody is there to close.
    set_message_presenter({[](const MessageBox& box) {
                               last_message = box.text;
                               return Answer::ok;
                           },
                           [](int) {}});
    host::load_application();
    // The window's grid names this report, so it is registered before the window opens.
    registry().add_definitions(reports);
    registry().add_class<ListWindow>("w_bench_names");
    open_window("w_bench_names");
    GridControl& list = dynamic_cast<ListWindow&>(*open_windows().back()).list;

    const double count_small = seconds_for(list, 15'000, "w_dw_find", "cb_1", false);
    const double count_large = seconds_for(list, 60'000, "w_dw_find", "cb_1", false);
    // With four times the rows, a cost in proportion to them gives about 4, and one that grows
    // with their square about 16.
    bench::report("find_count_growth", count_large / count_small);
    const double replace_small = seconds_for(list, 15'000, "w_dw_replace", "cb_replaceall", true);
    const double replace_large = seconds_for(list, 60'000, "w_dw_replace", "cb_replaceall", true);
    bench::report("replace_all_growth", replace_large / replace_small);
}
