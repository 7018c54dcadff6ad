/*
 * Shows how far an export has come, on a panel that starts hidden and is revealed once it lies in
 * front. Each change of text or fraction ends in a yield, which lets the window repaint before the
 * export goes on. The percentage's own paint event runs ue_paint, which yields as well.
 */
#include "gridkit/word_export/progress_bar.h"

namespace gridkit {

using namespace rt;

namespace {
constexpr Size bar_size{1454, 228};
}

uo_hprogressbar::uo_hprogressbar() : UserObject(bar_size) {
    set_visible(false);
    // The panels lie behind, the bar over them and the texts on top.
    st_positionbar.bring_to_top();
    st_info.bring_to_top();
    st_position.bring_to_top();
    // Transparent, so that the bar shows through the percentage.
    st_position.set_background(transparent_color);
    st_position.set_visible(true);
    st_position.paint.extend([this] { ue_paint(); });
}

void uo_hprogressbar::set_info(const Text& text) {
    st_info.set_text(text);
    yield();
}

void uo_hprogressbar::show_fraction(double fraction) {
    st_position.set_text(to_text(Long{static_cast<long long>(fraction * 100)}) + "%");
    Rect bar = st_positionbar.bounds();
    const int full = st_maxbar.bounds().width;
    // The hidden st_maxbar only lends its width: of 1399, a fraction of 0.5 gives 699.
    bar.width = fraction > 1 ? full : static_cast<int>(full * fraction);
    st_positionbar.set_bounds(bar);
    yield();
}

long uo_hprogressbar::ue_paint() {
    // The yield below can bring another paint event, and the flag ends that nested call at once.
    if (ib_painting) return 0;
    ib_painting = true;
    st_position.set_visible(false);
    yield();
    st_position.set_visible(true);
    ib_painting = false;
    return 0;
}

Ref<uo_hprogressbar> open_progress_bar(Window& window, int x, int y) {
    const Ref<UserObject> opened = window.open_user_object("uo_hprogressbar", {}, x, y);
    auto* bar = dynamic_cast<uo_hprogressbar*>(opened.get());
    // Nothing opened, or an object of another class, gives an empty reference.
    if (!bar) return {};
    bar->bring_to_top();
    bar->set_visible(true);
    return *bar;
}

}  // namespace gridkit
