#include <algorithm>
#include <iostream>

#include "host/desk/command_line.h"
#include "host/desk/desk.h"
#include "host/desk/main_menu.h"
#include "host/desk/shipped_files.h"
#include "host/desk/user_files.h"
#include "host/shop.h"
#include "host_interface/objects/registry.h"
#include "platform/faces/faces.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/application.h"
#include "platform/word_processor/office_program.h"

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
    open_shop(database, line.database ? NewShop::empty : NewShop::demo);
    sign_in(line.operator_code.value_or(settings().operator_code.str()));

    // The desk works on without its pictures; their frames stay empty.
    (void)lay_out_shipped_files(application_folder());
    rt::word::set_office_folder(office_folder());
    rt::Application application{"shop_host"};
    rt::set_fault_handler(show_fault);
    const Desk desk{database.string()};
    if (line.window_class) rt::post_work([&] { open_as_from_menu(*line.window_class); });
    return application.run();
}

/// A name a line, with the family that draws it, the one behind it for the Chinese characters that it lacks,
/// and whether it is the machine's own; then where the configuration for the user's other programs lies.
void list_faces() {
    std::cout << "name\tdrawn in\tChinese characters that it lacks in\tface\n";
    for (const auto& [name, face] : rt::face_names()) {
        std::cout << name << '\t' << face->family << '\t'
                  << (face->chinese_family.empty() ? "-" : face->chinese_family) << '\t'
                  << (face->is_own ? "the machine's own" : "stand-in") << '\n';
    }
    const std::filesystem::path others = rt::user_font_configuration_file();
    std::cout << "\nFor the user's other programs (--install-faces): " << others.string()
              << (exists(others) ? "" : ", not installed") << '\n';
}

int run_task(const CommandLine& line) {
    switch (line.task) {
        case CommandLine::Task::desk: return run_desk(line);
        case CommandLine::Task::help: std::cout << usage(); break;
        case CommandLine::Task::faces: list_faces(); break;
        case CommandLine::Task::install_faces:
            rt::install_font_configuration();
            std::cout
                << "The user's other programs draw the names of faces that this machine lacks as the desk "
                   "does, by "
                << rt::user_font_configuration_file().string() << '\n';
            break;
        case CommandLine::Task::remove_faces:
            std::cout << (rt::remove_font_configuration() ? "Removed " : "There was no ")
                      << rt::user_font_configuration_file().string() << '\n';
            break;
    }
    return 0;
}

}  // namespace

int main(int count, char** words) {
    try {
        return run_task(parse_command_line(count, words));
    } catch (const std::exception& error) {
        std::cerr << "shop_host: " << error.what() << '\n';
        return 1;
    }
}
