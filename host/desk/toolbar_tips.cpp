/*
 * Registers the buttons of a window's tool bars with one tooltip object for the whole window. The
 * bars are gathered at once, but the registration is posted to the window and runs later. The
 * tooltip is created by class name and driven through named calls: setfont, then addtool and
 * updatetiprect for each tip.
 */
#include "host/desk/toolbar_tips.h"

#include "host_interface/objects/registry.h"
#include "host_interface/windows/desktop_windows.h"
#include "host_interface/windows/tool_bar.h"

namespace host {
namespace {

using namespace rt;

constexpr std::string_view tooltip_class = "ctl_tooltip";

// Goes down through nested containers, so bars at any depth are found.
void gather_bars(const Container& container, std::vector<Ref<ToolBar>>& bars) {
    for (Control* control : container.controls()) {
        if (auto* bar = dynamic_cast<ToolBar*>(control)) bars.emplace_back(*bar);
        if (const auto* inner = dynamic_cast<const Container*>(control)) gather_bars(*inner, bars);
    }
}

/// One tool for each button, over the button's place on the bar, watched by the tooltip window itself.
void register_buttons(Object& tooltip, ToolBar& bar) {
    const auto subclass = tooltip.variable("ttf_subclass");
    tooltip.call("setfont", {send_message(handle_of(bar), window_message::wm_getfont, 0, 0)});
    // Positions count from 1, and the first one with an empty rectangle ends the bar. A button
    // without a tip is passed over, but the count goes on.
    for (int position = 1;; ++position) {
        const Rect place = bar.button_bounds(position);
        if (place.width == 0 && place.height == 0) break;
        const Text tip = bar.tip(position);
        if (tip.is_empty()) continue;
        const Any id = tooltip.call("addtool", {bar, tip, subclass});
        // A negative id gives up the rest of this bar only; the window's other bars still get
        // their turn.
        if (id.value().whole().or_zero() < 0) return;
        // The edges are converted, not the width: a button at 0 of width 100 ends on the pixel
        // where its neighbour at 100 begins.
        tooltip.call("updatetiprect",
                     {bar, id, units_to_pixels(place.x, Axis::x), units_to_pixels(place.y, Axis::y),
                      units_to_pixels(place.x + place.width, Axis::x),
                      units_to_pixels(place.y + place.height, Axis::y)});
    }
}

}  // namespace

void add_toolbar_tips(Window& window) {
    if (!registry().has_class(tooltip_class)) return;
    std::vector<Ref<ToolBar>> bars;
    gather_bars(window, bars);
    if (bars.empty()) return;
    window.post([&window, bars] {
        const std::shared_ptr<Object> tooltip = create(tooltip_class);
        for (const Ref<ToolBar>& bar : bars) {
            if (bar) register_buttons(*tooltip, *bar);
        }
        // The tips end with the window.
        window.closing.extend([tooltip] {});
    });
}

}  // namespace host
