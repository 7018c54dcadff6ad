#include <algorithm>
#include <iostream>

#include "host/desk/command_line.h"
#include "host/desk/desk.h"
#include "host/desk/main_menu.h"
#include "host/desk/shipped_files.h"
#include "host/desk/user_files.h"
#include "host/shop.h"
#include "host_interface/objects/registry.h"
#include "platform/database/server_database.h"
#include "platform/faces/faces.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/application.h"

namespace {

using namespace host;

void require_window(const std::string& class_name) {
    if (std::ranges::count(rt::registry().class_names<rt::Window>(), rt::folded(class_name)) == 0) {
        throw rt::Fault("there is no window " + class_name);
    }
}

int run_desk(const CommandLine& line) {
    apply_settings(load_settings(settings_file()));
    gs_searchfile = search_file().string();
    load_application();
    if (line.window_class) require_window(*line.window_class);

    const auto database = line.database ? *line.database : default_database();
    const NewShop contents = line.database && !line.demo ? NewShop::empty : NewShop::demo;
    if (line.server) {
        open_server_shop(*line.server, line.demo ? NewShop::demo : NewShop::empty);
    } else {
        open_shop(database, contents);
    }
    sign_in(line.operator_code.value_or(settings().operator_code.str()));

    // The desk works on without its pictures; their frames stay empty. Without the faces' configuration, the
    // office programs draw the desk's documents in faces of their own choice.
    (void)lay_out_shipped_files(application_folder());
    (void)rt::lay_out_font_configuration(config_home());
    rt::Application application{"shop_host"};
    rt::set_fault_handler(show_fault);
    const Desk desk{line.server ? rt::shown_connection_string(*line.server) : database.string()};
    if (line.window_class) rt::post_work([&] { open_as_from_menu(*line.window_class); });
    return application.run();
}

}  // namespace

int main(int count, char** words) {
    try {
        const CommandLine line = parse_command_line(count, words);
        if (!line.help) return run_desk(line);
        std::cout << usage();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "shop_host: " << error.what() << '\n';
        return 1;
    }
}
