#pragma once

#include <exception>
#include <optional>

#include "gridkit/word_export/nvo_dwtoword.h"
#include "host_interface/windows/environment.h"

namespace gridkit {

/// Puts back what a route changed, on its normal end and when a fault ends it: the pointer, the grid's
/// drawing, the bar and the edit; the word processor is shown and let go, with what it has of the document.
class RouteEnd {
public:
    explicit RouteEnd(nvo_dwtoword& exporter) : exporter_(exporter) {}
    RouteEnd(const RouteEnd&) = delete;
    RouteEnd& operator=(const RouteEnd&) = delete;
    ~RouteEnd() noexcept(false) {
        // Unwinding from a fault, a second one could only hide the first.
        const bool unwinding = std::uncaught_exceptions() > 0;
        const auto attempt = [unwinding](auto&& step) {
            if (!unwinding) return step();
            try {
                step();
            } catch (...) {
            }
        };
        if (exporter_.ole_object && exporter_.ole_object->is_connected()) {
            attempt([&] { exporter_.ole_object->application().set("visible", true); });
            exporter_.ole_object->disconnect_object();
        }
        exporter_.ole_object.reset();
        pointer_.reset();
        attempt([&] { exporter_.close_progress_bar(); });
        if (redraw_off_) attempt([&] { redraw_off_->set_redraw(true); });
    }

    void busy() { pointer_.emplace(); }
    void redraw_off(rt::Grid& grid) {
        grid.set_redraw(false);
        redraw_off_ = &grid;
    }

private:
    nvo_dwtoword& exporter_;
    std::optional<rt::BusyPointer> pointer_;
    rt::Grid* redraw_off_ = nullptr;
};

}  // namespace gridkit
