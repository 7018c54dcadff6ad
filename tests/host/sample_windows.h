#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/files/temporary_folder.h"
#include "platform/objects/message_presenter.h"
#include "platform/widgets/application.h"

namespace rt {
class Window;
}

namespace support {

/// The gallery's windows, shown as the gallery shows them, on a new demo shop signed in as "01", offscreen
/// and without the test driver, which wants every dialog announced. While it lasts a fault fails the test,
/// and so does a message box unless it is answered.
class SampleWindows {
public:
    enum class Messages { fail, answer_ok };

    explicit SampleWindows(Messages messages);
    SampleWindows(const SampleWindows&) = delete;
    SampleWindows& operator=(const SampleWindows&) = delete;
    ~SampleWindows();

    /// Opens the window with its sample parameter and lets `look` see it, as from the desk's menu, where a
    /// fault that ends the opening is shown. False when it closed by itself before `look` saw it.
    bool show(std::string_view name, const std::function<void(rt::Window&)>& look) const;

    /// A folder of the test's, which holds the shop.
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    const rt::TemporaryFolder folder_;
    std::optional<rt::Application> application_;
    rt::MessagePresenter earlier_presenter_;
};

}  // namespace support
