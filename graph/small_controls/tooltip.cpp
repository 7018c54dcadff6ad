#include "graph/small_controls/tooltip.h"

#include "host_interface/values/encoding.h"
#include "host_interface/windows/local_heap.h"
#include "host_interface/windows/message_box.h"

namespace graph {
namespace {

using namespace rt;

constexpr std::int32_t toolinfo_size = sizeof(ToolInfo);
constexpr std::uint32_t tts_noprefix = 2;
constexpr int registered_characters = 80;
constexpr int updated_characters = 255;

/// The first `count` characters, counted as characters and never cut inside one.
std::string first_characters(const Text& text, int count) {
    const std::string& utf8 = text.str();
    std::size_t end = 0;
    for (int taken = 0; taken < count && end < utf8.size(); ++taken) encoding::next_character(utf8, end);
    return utf8.substr(0, end);
}

/// Releases a text block when the operation that needed it ends.
class TextBlock {
public:
    explicit TextBlock(std::int32_t address) : address_(address) {}
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;
    ~TextBlock() {
        if (address_) local_free(address_);
    }
    std::int32_t address() const { return address_; }

private:
    std::int32_t address_;
};

}  // namespace

Tooltip::Tooltip(TooltipKind kind) : kind_(kind) {
    publish(kind.register_name, &Tooltip::addtool);
    publish(kind.relay_name, &Tooltip::relaymsg);
    publish("setfont", &Tooltip::setfont);
    publish("settipposition", &Tooltip::settipposition);
    publish("settiptext", &Tooltip::settiptext_by_name);
    publish("settrack", &Tooltip::settrack);
    publish("updatetiprect", &Tooltip::updatetiprect);
    publish_variable("hwndtt", hwndtt);
    publish_variable("toolid", toolid);
    publish_variable("ttf_centertip", ttf_centertip);
    publish_variable("ttf_rtlreading", ttf_rtlreading);
    publish_variable("ttf_subclass", ttf_subclass);
    publish_variable("ttf_track", ttf_track);
    publish_variable("ttf_absolute", ttf_absolute);
    publish_variable("ttf_transparent", ttf_transparent);
    publish_variable("ttf_di_setitem", ttf_di_setitem);
    constructor();
}

Tooltip::~Tooltip() {
    if (!destroyed_) destroy_window();
}

void Tooltip::create_window() {
    init_common_controls();
    hwndtt = create_window_ex(ws_ex_topmost, tooltips_class, 0, tts_noprefix, cw_usedefault, cw_usedefault,
                              cw_usedefault, cw_usedefault, 0, 0,
                              static_cast<std::uint32_t>(application_handle()), 0);
}

void Tooltip::destroy_window() {
    destroyed_ = true;
    rt::destroy_window(hwndtt);
}

std::int32_t Tooltip::text_block(const Text& text, int characters) {
    const std::string bytes = encoding::to_gbk(first_characters(text, characters));
    const std::int32_t block = local_alloc(lmem_fixed, static_cast<int>(bytes.size()) + 1);
    if (block == 0 || lstrcpy(block, bytes) == 0) {
        if (block) local_free(block);
        return 0;
    }
    return block;
}

ToolInfo Tooltip::tool_of(Control& object, std::int32_t uid) const {
    return {.cbsize = toolinfo_size, .hwnd = handle_of(object), .uid = uid};
}

std::int16_t Tooltip::addtool(Control& object, const Text& tiptext, std::int16_t flags) {
    ToolInfo tool = tool_of(object, toolid);
    tool.uflags = static_cast<std::uint32_t>(static_cast<std::int32_t>(flags));
    ++toolid;  // a refused registration uses up its id too

    // A text that cannot be handed over is refused as the window refuses a tool.
    const TextBlock text{text_block(tiptext, registered_characters)};
    std::int32_t added = 0;
    if (text.address()) {
        tool.lpsztext = text.address();
        const Rect place = object.bounds();
        tool.rect = {0, 0, units_to_pixels(place.width, Axis::x), units_to_pixels(place.height, Axis::y)};
        added = send_message(hwndtt, ttm_addtool, 0, tool);
    }
    if (added == 0) {
        if (kind_.reports_refusal)
            message_box("Error", "Cannot register object in the toolwindow control!", Icon::stop);
        return -1;
    }
    return static_cast<std::int16_t>(toolid - 1);
}

void Tooltip::relaymsg(Control& object) {
    const MessageParameters handled = handled_message();
    // The window is told of a mouse move whatever the host is handling.
    MessageRecord move{.hwnd = handle_of(object),
                       .message = window_message::wm_mousemove,
                       .wparam = handled.word,
                       .lparam = handled.long_};
    send_message(hwndtt, ttm_relayevent, 0, move);
}

void Tooltip::setfont(std::int32_t hfont) {
    send_message(hwndtt, wm_setfont, hfont, 1);
}

void Tooltip::settipposition(std::int16_t x, std::int16_t y) {
    const auto low = static_cast<std::uint16_t>(x);
    const auto high = static_cast<std::uint16_t>(y);
    send_message(hwndtt, ttm_trackposition, 0, static_cast<std::int32_t>(low | std::uint32_t{high} << 16));
}

void Tooltip::settiptext(Control& object, std::int32_t uid, std::int32_t tiptext) {
    // The address is only a number from the caller: one that names no text of the heap is not passed on.
    if (!local_text(tiptext)) return;
    ToolInfo tool = tool_of(object, uid);
    tool.lpsztext = tiptext;
    send_message(hwndtt, ttm_updatetiptext, 0, tool);
}

void Tooltip::settiptext(Control& object, std::int32_t uid, const Text& tiptext) {
    const TextBlock text{text_block(tiptext, updated_characters)};
    if (text.address()) settiptext(object, uid, text.address());
}

void Tooltip::settiptext_by_name(Control& object, std::int32_t uid, const Any& tiptext) {
    if (tiptext.value().type() == ValueType::text) return settiptext(object, uid, tiptext.value().text());
    settiptext(object, uid, static_cast<std::int32_t>(tiptext.value().whole().or_zero()));
}

void Tooltip::settrack(Control& object, std::int16_t uid, Boolean status) {
    ToolInfo tool = tool_of(object, uid);
    send_message(hwndtt, ttm_trackactivate, static_cast<bool>(status) ? 1 : 0, tool);
}

void Tooltip::updatetiprect(Control& object, std::int32_t uid, std::int32_t left, std::int32_t top,
                            std::int32_t right, std::int32_t bottom) {
    ToolInfo tool = tool_of(object, uid);
    tool.rect = {left, top, right, bottom};
    send_message(hwndtt, ttm_newtoolrect, 0, tool);
}

}  // namespace graph
