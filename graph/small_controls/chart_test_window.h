#pragma once

#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace graph {

/// Six known products in a grid, for trying the host's chart window: "分析" hands it the grid itself, with
/// whatever the operator has changed in it.
class w_test : public rt::Window {
public:
    w_test();

    rt::GridControl dw_1{*this,
                         "dw_1",
                         {.data_object = "d_test",
                          .at = {32, 28, 1710, 880},
                          .tab_order = 10,
                          .scroll_bars = rt::ScrollBars::none}};
    rt::Button cb_2{*this, "cb_2", {.text = "分析", .at = {1029, 1100, 297, 100}, .tab_order = 20}, [this] {
                        analyse();
                    }};
    rt::Button cb_1{
        *this, "cb_1", {.text = "exit", .at = {1399, 1100, 297, 100}, .tab_order = 10}, [this] { close(); }};

private:
    void insert_samples();
    void analyse();
};

}  // namespace graph
