#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "host/desk/command_line.h"
#include "host/desk/desk.h"
#include "host/desk/main_menu.h"
#include "host/desk/shipped_files.h"
#include "host/desk/user_files.h"
#include "host/shop.h"
#include "host_interface/database/transaction.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/message_box.h"
#include "platform/database/server_database.h"
#include "platform/faces/faces.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/application.h"
#include "platform/widgets/server_wait.h"
#include "platform/word_processor/office_program.h"

namespace {

using namespace host;

void require_window(const std::string& class_name) {
    if (std::ranges::count(rt::registry().class_names<rt::Window>(), rt::folded(class_name)) == 0) {
        throw rt::Fault("there is no window " + class_name);
    }
}

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

/// Whether a window that the desk opens can be seen: on the screen of X or Wayland, or on one that Qt
/// drives itself, such as the frame buffer's. Qt's offscreen and minimal platforms draw on none.
bool has_display() {
    const char* platforms = std::getenv("QT_QPA_PLATFORM");
    if (!platforms || !*platforms) return is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
    // Qt tries the platforms of the list in turn, each with its options after a colon.
    for (const auto listed : std::views::split(std::string_view{platforms}, ';')) {
        const std::string_view platform{listed.begin(), listed.end()};
        const std::string_view name = platform.substr(0, platform.find(':'));
        if (name.empty() || name == "offscreen" || name == "minimal") continue;
        if (name == "xcb") {
            if (is_set("DISPLAY")) return true;
        } else if (name.starts_with("wayland")) {
            if (is_set("WAYLAND_DISPLAY")) return true;
        } else {
            return true;
        }
    }
    return false;
}

/// A desk started from a desktop icon has nobody to read its standard error: the reason why it cannot start
/// shows in a window as well, where there is a display; where there is none, nobody could close the window.
int refuse_start(const std::string& reason, const rt::Application* running = nullptr) {
    std::cerr << "shop_host: " << reason << '\n';
    if (!has_display()) return 1;
    std::optional<rt::Application> application;
    if (!running) application.emplace("shop_host");
    rt::message_box("汽修会员管理", reason, rt::Icon::stop);
    return 1;
}

/// Why a start ended while it took up the saves that desks before it left on this machine: none of their
/// records was told or ended, so the next start tells them; the database's own words follow on a line of
/// their own.
std::string start_cut_at_earlier_saves(const rt::DatabaseError& error) {
    std::string_view words = error.what();
    while (words.starts_with('\n')) words.remove_prefix(1);
    return "本机没有启动：启动时与数据库服务器核对本机记下的存盘，没有做完。这些存盘的记录都还留在本机，"
           "下次启动时会告诉您它们的结果。\n" +
           std::string{words};
}

int run_desk(const CommandLine& line) {
    apply_settings(load_settings(settings_file()));
    gs_searchfile = search_file().string();
    load_application();
    if (line.window_class) require_window(*line.window_class);

    const auto database = line.database ? *line.database : default_database();
    const NewShop contents = line.database && !line.demo ? NewShop::empty : NewShop::demo;
    const std::string operator_code = line.operator_code.value_or(settings().operator_code.str());
    // As the status bar names it.
    std::string shop_name = database.string();
    // The screen first, where there is one, so that the wait for the server shows while the desk connects,
    // naming each host of several that it waits for. Where there is none, the desk still says what the
    // database said of its start, which a technician without a screen needs more than the screen's refusal.
    std::optional<rt::Application> application;
    std::shared_ptr<void> waits_shown;
    const auto screen_up = [&] {
        if (application) return;
        application.emplace("shop_host");
        waits_shown = rt::show_server_waits();
    };
    if (has_display()) screen_up();
    try {
        if (line.server) {
            rt::sqlca().keep_save_records_in(save_records_folder());
            // So that the server's administrator can tell the desks apart.
            shop_name = open_server_shop(*line.server, line.demo ? NewShop::demo : NewShop::empty,
                                         "shop_host " + operator_code);
        } else {
            open_shop(database, contents);
        }
        sign_in(operator_code);
    } catch (const rt::DatabaseError& error) {
        return refuse_start(error.what(), application ? &*application : nullptr);
    }
    // Whatever can refuse the start, the screen among it, before any record of an earlier save is asked
    // after: an answer is never learnt by a desk that then cannot tell it.
    screen_up();

    // The desk works on without its pictures; their frames stay empty.
    (void)lay_out_shipped_files(application_folder());
    rt::word::set_office_folder(office_folder());
    rt::set_fault_handler(show_fault);
    Desk desk{shop_name};
    // A connection string of several hosts may lead a reconnection to another: the status line follows.
    if (line.server) desk.follow_server();
    std::vector<rt::EarlierSaveTold> earlier_saves;
    if (line.server) {
        // Before anything is stored: what desks before this one on this machine left unsettled there, asked
        // with the main window up, and the wait over it naming each save.
        rt::paint_shown_windows();
        try {
            earlier_saves = rt::sqlca().take_up_earlier_saves();
        } catch (const rt::DatabaseError& error) {
            return refuse_start(start_cut_at_earlier_saves(error), &*application);
        }
    }
    // Over the main window, before the operator works.
    for (rt::EarlierSaveTold& told : earlier_saves)
        rt::post_work([told = std::move(told)] { tell_of_earlier_save(told); });
    if (line.window_class) rt::post_work([&] { open_as_from_menu(*line.window_class); });
    return application->run();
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
        const CommandLine line = parse_command_line(count, words);
        // Read only here: the toolkit is given words of its own.
        hide_server_password(count, words);
        return run_task(line);
    } catch (const std::exception& error) {
        std::cerr << "shop_host: " << error.what() << '\n';
        return 1;
    }
}
