#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host_interface/objects/registry.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"

namespace samples {

using namespace rt;

using Log = std::vector<std::string>;

/// A small dialog whose scripts each test writes for itself.
class Dialog : public Window {
public:
    /// Is given each dialog as it is constructed.
    static inline std::function<void(Dialog&)> prepare;
    static inline int in_memory = 0;

    explicit Dialog(WindowKind kind, bool close_box = true)
        : Window({.title = "示例", .size = {1400, 420}, .kind = kind, .close_box = close_box}) {
        if (prepare) prepare(*this);
        ++in_memory;
    }
    ~Dialog() override { --in_memory; }

    LineEdit sle_name{*this, "sle_name", {.at = {60, 60, 800, 88}, .limit = 4}};
    Button cb_ok{
        *this, "cb_ok", {.text = "确定", .at = {980, 60, 340, 100}, .tab_order = 20, .is_default = true}};
    Button cb_other{*this, "cb_other", {.text = "其他", .at = {980, 200, 340, 100}, .tab_order = 30}};

    /// Registers it under its names, and forgets the scripts of an earlier test.
    static void install() {
        prepare = nullptr;
        registry().add_class<Dialog>("w_dialog", WindowKind::response);
        registry().add_class<Dialog>("w_inner", WindowKind::response);
        registry().add_class<Dialog>("w_busy", WindowKind::response, false);
        registry().add_class<Dialog>("w_sheet", WindowKind::sheet);
    }
};

}  // namespace samples
