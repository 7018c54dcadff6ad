#pragma once

#include <functional>
#include <optional>

#include "common/scope_exit.h"
#include "gridkit/word_export/nvo_dwtoword.h"
#include "host_interface/windows/environment.h"

namespace gridkit {

/// Puts back what a route changed, on its normal end and when a fault ends it: the pointer, the grid's
/// drawing, the bar and the edit; the word processor is shown and let go, with what it has of the document.
/// What the operator works with comes back even when showing the document fails, which the caller then
/// hears of unless a fault is already ending the route. After a document that could not be put on the disk
/// nothing is shown.
class RouteEnd {
public:
    explicit RouteEnd(nvo_dwtoword& exporter) : exporter_(exporter) {}
    RouteEnd(const RouteEnd&) = delete;
    RouteEnd& operator=(const RouteEnd&) = delete;

    void busy() { pointer_.emplace(); }
    void redraw_off(rt::Grid& grid) {
        grid.set_redraw(false);
        redraw_off_ = &grid;
    }

private:
    void put_back() {
        const common::ScopeExit redraw{[this] {
            if (redraw_off_) redraw_off_->set_redraw(true);
        }};
        const common::ScopeExit bar{[this] { exporter_.close_progress_bar(); }};
        const common::ScopeExit pointer{[this] { pointer_.reset(); }};
        const common::ScopeExit let_go{[this] {
            if (exporter_.ole_object && exporter_.ole_object->is_connected())
                exporter_.ole_object->disconnect_object();
            exporter_.ole_object.reset();
        }};
        if (exporter_.ole_object && exporter_.ole_object->is_connected() && !exporter_.unsaved_)
            exporter_.show(*exporter_.ole_object);
    }

    nvo_dwtoword& exporter_;
    std::optional<rt::BusyPointer> pointer_;
    rt::Grid* redraw_off_ = nullptr;
    /// Last, so that it runs while the rest is still there.
    const common::ScopeExit<std::function<void()>> end_{[this] { put_back(); }};
};

}  // namespace gridkit
