#include "graph/small_controls/chart_test_window.h"

namespace graph {
namespace {

using namespace rt;

struct Sample {
    const char* pid;
    const char* pname;
    int amount;
    int summoney;
};

constexpr Sample samples[] = {
    {"10001", "aaaaaaaaa", 10, 100},  {"10002", "bbbbbbbbb", 20, 120}, {"10003", "ccccccc", 5, 57},
    {"10004", "dddddddddd", 11, 110}, {"10005", "eeeeeeee", 7, 49},    {"10006", "ffffffffff", 2, 50},
};

}  // namespace

w_test::w_test() : Window({.title = "Untitled", .size = {1815, 1376}, .kind = WindowKind::popup}) {
    for (Button* button : {&cb_2, &cb_1}) {
        button->set_face_name("宋体");
        button->set_text_size(-10);
    }
    open.extend([this] {
        center();
        insert_samples();
    });
}

void w_test::insert_samples() {
    for (const Sample& sample : samples) {
        const int k = dw_1.insert_row().number();
        dw_1.set_item(k, "pid", Text{sample.pid});
        dw_1.set_item(k, "pname", Text{sample.pname});
        dw_1.set_item(k, "amount", Long{sample.amount});
        dw_1.set_item(k, "summoney", Long{sample.summoney});
    }
}

void w_test::analyse() {
    // What the operator is typing belongs to the rows that the chart shows. The chart window gets the grid
    // itself and answers nothing.
    if (!dw_1.accept_text()) return;
    open_window("w_report_graph", dw_1);
}

}  // namespace graph
