#include <algorithm>
#include <iostream>
#include <map>

#include <gtest/gtest.h>

#include "host/desk/desk.h"
#include "host/gallery/samples.h"
#include "host/shop.h"
#include "host_interface/host/structures.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/controls.h"
#include "platform/files/temporary_folder.h"
#include "platform/objects/message_presenter.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/application.h"
#include "tests/support/shop_test.h"
#include "tests/support/test_database.h"

namespace shop {
namespace {

using namespace rt;
using support::TestDatabase;

/// The gallery's windows, each opened on the demo shop and loaded as the gallery loads it.
std::vector<std::string> every_window() {
    host::load_application();
    return host::sample_windows();
}

/// A button or event that reads, beyond the opening and the load that the gallery shows, and what a window
/// that it opens answers.
struct Click {
    std::string_view control_event;
    std::function<void(Window&)> answer = [](Window& dialog) { dialog.close(); };
};

/// A picker's answer: the row that the operator double-clicks in its list.
std::function<void(Window&)> pick_row(int row) {
    return [row](Window& picker) {
        picker.find_control("dw_list")->trigger("doubleclicked", {row, Text{}});
        if (picker.is_valid()) picker.close();
    };
}

/// The windows whose buttons read more than the gallery's load, with the clicks that read.
const std::map<std::string_view, std::vector<Click>>& clicks() {
    static const std::vector<Click> statement{
        {"ue_find", pick_row(1)},
        {"cb_select.clicked", pick_row(1)},
        {"dw_1.buttonclicked", pick_row(1)},
    };
    static const std::map<std::string_view, std::vector<Click>> all{
        {"w_car_cw_ysjsd_customer_vip_public", statement},
        {"w_car_cw_ysjsd_customer_vip_shoukuan", statement},
        {"w_car_cw_ysjsd_customer_vip_fk", statement},
        {"w_hyxxtx", {{"cb_1.clicked"}}},
        {"w_jh_order2", {{"ue_add"}, {"ue_gys"}}},
        {"w_repair_car_kucun_sunyi", {{"rb_2.clicked"}, {"cb_1.clicked"}}},
        {"w_car_part_sanjian_caigou_order_report", {{"rb_2.clicked"}, {"cb_1.clicked"}}},
    };
    return all;
}

int labels_holding(const Container& container, std::string_view words) {
    int count = 0;
    for (const Control* control : container.controls()) {
        if (const auto* label = dynamic_cast<const Label*>(control))
            count += label->text().str().find(words) != std::string::npos;
        if (const auto* inner = dynamic_cast<const Container*>(control))
            count += labels_holding(*inner, words);
    }
    return count;
}

/// Raises each click's event, with the windows that it opens answering at once.
void click_through(Window& window) {
    const auto found = clicks().find(window.class_name());
    if (found == clicks().end()) return;
    for (const Click& click : found->second) {
        const auto answering =
            observe_windows([&](Window& dialog) { dialog.post([&] { click.answer(dialog); }); });
        const std::size_t dot = click.control_event.find('.');
        Object* target = &window;
        if (dot != std::string_view::npos) target = window.find_control(click.control_event.substr(0, dot));
        ASSERT_TRUE(target) << click.control_event;
        run_guarded([&] {
            target->trigger(click.control_event.substr(dot == std::string_view::npos ? 0 : dot + 1));
        });
        settle();
    }
}

/// Each request to the database that a window makes, from its opening through the buttons that load it, fails
/// in turn. Without the test driver, which wants every message announced: here the messages are what is
/// looked at.
class ReadSweep : public testing::TestWithParam<std::string>, public TestDatabase {
protected:
    ReadSweep() {
        host::load_application();
        support::open_test_shop(folder_ / "shop.db", host::NewShop::demo);
        connect(folder_ / "shop.db");
        host::sign_in("01");
        set_fault_handler([this](const std::exception& fault) { faults_.emplace_back(fault.what()); });
        set_message_presenter({[this](const MessageBox& box) {
                                   shown_.push_back(box);
                                   return box.buttons == Buttons::ok ? Answer::ok : Answer::no;
                               },
                               [](int) {}});
    }
    ~ReadSweep() override {
        close_all_windows();
        set_fault_handler({});
        set_message_presenter({});
        disconnect();
    }

    /// Opens the window and loads it.
    void visit() {
        shown_.clear();
        faults_.clear();
        labelled_ = 0;
        // As from the desk's menu, where a fault that ends the opening is shown.
        run_guarded([&] {
            host::show_sample(GetParam(), [&](Window& window) {
                click_through(window);
                labelled_ = labels_holding(window, failure_text);
            });
        });
        close_all_windows();
    }

    /// In a message or, as a look-up shows them, in a label of the window.
    int times_shown(std::string_view words) const {
        return labelled_ + static_cast<int>(std::ranges::count_if(shown_, [&](const MessageBox& box) {
                   return box.text.str().find(words) != std::string::npos;
               }));
    }

    const TemporaryFolder folder_;
    const Application application_{"test", Application::Display::offscreen};
    const host::Desk desk_{"test"};
    std::vector<MessageBox> shown_;
    int labelled_ = 0;
    std::vector<std::string> faults_;
};

TEST_P(ReadSweep, AReadThatFailsIsToldOnceAndStoresNothing) {
    visit();
    ASSERT_EQ(times_shown(failure_text), 0);
    ASSERT_TRUE(faults_.empty()) << faults_.front();

    int request = 1;
    for (;; ++request) {
        const support::Snapshot before = snapshot();
        const std::size_t earlier = statements().size();
        fail_request(request);
        visit();
        if (!failure_happened()) break;
        SCOPED_TRACE("request " + std::to_string(request) +
                     " fails: " + statements().at(earlier + request - 1));
        EXPECT_EQ(times_shown(failure_text), 1) << "the database's words are not shown once";
        for (const std::string& fault : faults_) ADD_FAILURE() << "fault: " << fault;
        EXPECT_EQ(snapshot(), before);
    }
    std::cout << "reads: " << request - 1 << '\n';
}

INSTANTIATE_TEST_SUITE_P(, ReadSweep, testing::ValuesIn(every_window()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace shop
