#include <algorithm>
#include <limits>
#include <string>

#include "bench/support/measure.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"
#include "platform/objects/library_loader.h"
#include "platform/widgets/application.h"
#include "platform/word_processor/word_document.h"

using namespace rt;

namespace {

/// A report of three columns under a header, with a page number in the footer and a total.
constexpr const char* report = R"~(report(style=tabular)
    band(name=header height=200) band(name=detail height=80) band(name=summary height=120)
    band(name=footer height=80)
    text(band=header text="车牌" x=50 y=20 width=400 height=80 font.weight=700 border=underline)
    text(band=header text="客户" x=500 y=20 width=600 height=80 font.weight=700 border=underline)
    text(band=header text="金额" x=1150 y=20 width=400 height=80 font.weight=700 border=underline)
    column(name=cp type=char(20) x=50 y=8 width=400 height=64)
    column(name=kh type=char(20) x=500 y=8 width=600 height=64)
    column(name=je type=decimal(2) x=1150 y=8 width=400 height=64)
    compute(band=summary expression="sum(je for all)" x=1150 y=0 width=400 height=64)
    compute(band=footer expression="'第 ' + page() + ' 页'" x=50 y=0 width=400 height=64))~";

class BenchWindow : public Window {
public:
    BenchWindow() : Window({.title = "导出", .size = {3200, 1700}, .kind = WindowKind::popup}) {
        last = this;
    }

    static inline BenchWindow* last = nullptr;

    GridControl dw{*this, "dw", {.at = {40, 40, 3100, 1600}}};
};

GridControl& grid_of(int pages) {
    open_window("w_word_export_bench");
    bench::require(BenchWindow::last != nullptr, "window");
    GridControl& grid = BenchWindow::last->dw;
    bench::require(grid.create(report).is_empty(), "definition");
    for (int row = 1; to_long(grid.describe("evaluate('pagecount()',1)")).or_zero() <= pages; ++row) {
        const GridRow line = grid.insert_row();
        line.set("cp", "京A" + std::to_string(10000 + row));
        line.set("kh", "客户" + std::to_string(row));
        line.set("je", Decimal{row} / 4);
    }
    grid.delete_row(grid.row_count());
    bench::require(grid.describe("evaluate('pagecount()',1)") == to_text(Long{pages}), "pages");
    return grid;
}

void export_pages(GridControl& grid) {
    word::forget_applications();
    create("nvo_dwtoword")->call("uf_datawindow_to_word", {grid});
    bench::require(word::applications().size() == 1 && word::applications()[0]->visible, "export");
}

}  // namespace

int main() {
    const Application application{"word_export_bench", Application::Display::offscreen};
    load_library("gridkit");
    registry().add_class<BenchWindow>("w_word_export_bench");

    GridControl& ten = grid_of(10);
    GridControl& forty = grid_of(40);
    // In turns, so that a busy spell of the machine does not fall on one side of the ratio.
    double short_one = std::numeric_limits<double>::infinity(), long_one = short_one;
    for (int round = 0; round < 2; ++round) {
        short_one = std::min(short_one, bench::cpu_seconds(
                                            "word export of 10 pages", [&] { export_pages(ten); }, {}, 2));
        long_one = std::min(long_one, bench::cpu_seconds(
                                          "word export of 40 pages", [&] { export_pages(forty); }, {}, 2));
    }
    bench::report("word_export_growth", long_one / short_one);
}
