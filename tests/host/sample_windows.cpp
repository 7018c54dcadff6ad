/*
 * Sets up the shop, the sign-in and the offscreen application in that order, then routes faults
 * and message boxes into the running test until the destructor undoes the routing.
 */
#include "tests/host/sample_windows.h"

#include <gtest/gtest.h>

#include "host/desk/desk.h"
#include "host/gallery/samples.h"
#include "host/shop.h"
#include "host_interface/database/transaction.h"
#include "platform/objects/scheduler.h"

namespace support {

using namespace rt;

SampleWindows::SampleWindows(Messages messages) {
    host::load_application();
    host::open_shop(folder_ / "shop.db", host::NewShop::demo);
    host::sign_in("01");
    application_.emplace("test", Application::Display::offscreen);
    set_fault_handler([](const std::exception& fault) { ADD_FAILURE() << fault.what(); });
    // Both modes answer ok, so a window goes on after a box that failed the test.
    earlier_presenter_ = set_message_presenter({[messages](const MessageBox& box) {
                                                    if (messages == Messages::fail) ADD_FAILURE() << box.text;
                                                    return Answer::ok;
                                                },
                                                [](int) {}});
}

SampleWindows::~SampleWindows() {
    set_fault_handler({});
    set_message_presenter(std::move(earlier_presenter_));
    sqlca().connect(nullptr);
}

bool SampleWindows::show(std::string_view name, const std::function<void(Window&)>& look) const {
    // Stays false when a fault leaves show_sample before it returns.
    bool seen = false;
    run_guarded([&] { seen = host::show_sample(name, look); });
    return seen;
}

}  // namespace support
