#pragma once

#include <cstdint>
#include <string_view>

#include "host_interface/objects/object.h"
#include "host_interface/values/text.h"
#include "host_interface/windows/control.h"
#include "host_interface/windows/desktop_windows.h"

namespace graph {

/// Where the two tooltip classes differ: the names of registration and relaying, and whether a refused
/// registration is reported to the operator.
struct TooltipKind {
    std::string_view register_name;
    std::string_view relay_name;
    bool reports_refusal;
};

inline constexpr TooltipKind ctl_tooltip_kind{"addtool", "relaymsg", true};
inline constexpr TooltipKind nu_tooltip_kind{"controlregister", "showtip", false};

/// Tips for the host's controls: one tooltip window of the desktop's, which the object creates when it is
/// created and destroys with itself. Each registration becomes a tool of that window with the next id of the
/// object's count, and every other operation is one message to the window about a tool, which is known by
/// its control and its id. `ctl_tooltip` and `nu_tooltip` are this class.
class Tooltip : public rt::Object {
public:
    explicit Tooltip(TooltipKind kind);
    ~Tooltip() override;

    // The desktop's values that the operations send.
    static constexpr std::string_view tooltips_class = "tooltips_class32";
    static constexpr std::uint32_t cw_usedefault = 2147483648u;
    static constexpr std::int32_t wm_user = 1024;
    static constexpr std::int32_t ws_ex_topmost = 8;
    static constexpr std::int32_t wm_setfont = 48;
    static constexpr std::int32_t ttm_addtool = 1028;
    static constexpr std::int32_t ttm_newtoolrect = 1030;
    static constexpr std::int32_t ttm_relayevent = 1031;
    static constexpr std::int32_t ttm_updatetiptext = 1036;
    static constexpr std::int32_t ttm_trackactivate = 1041;
    static constexpr std::int32_t ttm_trackposition = 1042;

    /// The tooltip window; it keeps its number after the window is destroyed.
    std::int32_t hwndtt = 0;
    /// The id that the next registration gives, whether the window takes the tool or not.
    std::int32_t toolid = 1;
    // Tool flags for callers to combine; the object itself never reads them.
    std::int16_t ttf_centertip = 2;
    std::int16_t ttf_rtlreading = 4;
    std::int16_t ttf_subclass = 16;
    std::int16_t ttf_track = 32;
    std::int16_t ttf_absolute = 128;
    std::int16_t ttf_transparent = 256;
    std::int16_t ttf_di_setitem = -32768;

    /// The tool covers the whole control at its present size, with the tip cut to 80 characters. Gives the
    /// tool's id; -1 when the window refuses it or the text cannot be handed over, and `ctl_tooltip` then
    /// says so. The id is used up either way.
    std::int16_t addtool(rt::Control& object, const rt::Text& tiptext, std::int16_t flags);
    /// Hands the window the mouse move that the host is handling over the control.
    void relaymsg(rt::Control& object);
    void setfont(std::int32_t hfont);
    /// A tracking tip's place on the screen.
    void settipposition(std::int16_t x, std::int16_t y);
    /// The text at a local-heap address, which stays the caller's. An address that names no text sends
    /// nothing.
    void settiptext(rt::Control& object, std::int32_t uid, std::int32_t tiptext);
    /// Cut to 255 characters. Sends nothing when the text cannot be handed over.
    void settiptext(rt::Control& object, std::int32_t uid, const rt::Text& tiptext);
    /// A null status stops tracking, as false does.
    void settrack(rt::Control& object, std::int16_t uid, rt::Boolean status);
    /// Pixels of the control.
    void updatetiprect(rt::Control& object, std::int32_t uid, std::int32_t left, std::int32_t top,
                       std::int32_t right, std::int32_t bottom);

    rt::Event<> constructor{*this, "constructor", [this] { create_window(); }};
    rt::Event<> destructor{*this, "destructor", [this] { destroy_window(); }};

private:
    void create_window();
    void destroy_window();
    /// The text block's address, holding the text as the desktop's ANSI functions read it; 0 when the heap
    /// has no room, and nothing has been copied then.
    static std::int32_t text_block(const rt::Text& text, int characters);
    rt::ToolInfo tool_of(rt::Control& object, std::int32_t uid) const;
    void settiptext_by_name(rt::Control& object, std::int32_t uid, const rt::Any& tiptext);

    TooltipKind kind_;
    bool destroyed_ = false;
};

}  // namespace graph
