#pragma once

#include <optional>
#include <vector>

#include "host_interface/values/text.h"
#include "host_interface/windows/desktop_windows.h"

namespace rt {

/// Makes these the parameters of the message being handled for as long as it lasts; the widgets set it while
/// they raise a mouse event.
class HandlingMessage {
public:
    explicit HandlingMessage(MessageParameters parameters);
    HandlingMessage(const HandlingMessage&) = delete;
    HandlingMessage& operator=(const HandlingMessage&) = delete;
    ~HandlingMessage();

private:
    MessageParameters earlier_;
};

/// The tooltip windows that are there, in the order of their creation.
std::vector<WindowHandle> tooltip_windows();

/// What a tooltip window that is there was sent, the last 64 messages in order, for a look by tests. A record
/// that travelled by reference is copied as it was when sent; lParam is then 0.
struct SentMessage {
    std::uint32_t message = 0;
    std::int32_t wparam = 0;
    std::int32_t lparam = 0;
    std::optional<ToolInfo> tool;
    std::optional<MessageRecord> relayed;
};
std::vector<SentMessage> messages_sent_to(WindowHandle tooltip);

struct TipTool {
    WindowHandle control = 0;
    std::int32_t id = 0;
    std::uint32_t flags = 0;
    RectRecord rect;
    Text text;
};
/// The tools of a tooltip window that is there, in the order of their registration.
std::vector<TipTool> tools_of(WindowHandle tooltip);
/// The text of the tip that the window shows at the moment; nothing while it shows none.
std::optional<Text> shown_tip(WindowHandle tooltip);

}  // namespace rt
