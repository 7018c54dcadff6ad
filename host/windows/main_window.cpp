#include "host_interface/host/main_window.h"

#include <memory>

#include "host_interface/host/functions.h"
#include "host_interface/windows/window.h"

namespace host {
namespace {

using namespace rt;

class MainWindowEvents : public Object {
public:
    Event<void(Long word, Text settlement)> ue_jsd1{*this, "ue_jsd1", [](Long, const Text& settlement) {
                                                        if (!f_str_isnull(settlement))
                                                            open_window("w_repair_check_jsd", settlement);
                                                    }};
};

}  // namespace

Object& w_main() {
    // Lives as long as the application: scripts may raise its events whether or not the desk is showing.
    static const auto events = std::make_shared<MainWindowEvents>();
    return *events;
}

}  // namespace host
