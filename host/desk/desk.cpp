#include "host/desk/desk.h"

#include <iostream>
#include <string_view>

#include "host/desk/main_menu.h"
#include "host/desk/user_files.h"
#include "host/desk/window_commands.h"
#include "host/shop.h"
#include "host_interface/database/transaction.h"
#include "host_interface/windows/message_box.h"
#include "platform/widgets/application.h"

namespace host {
namespace {

using namespace rt;

std::vector<Menu> with_system_menu(std::vector<Menu> menus, std::function<void()> quit) {
    menus.insert(menus.begin(), {"系统", {{"退出", std::move(quit)}}});
    return menus;
}

/// What went wrong after a save's outcome was told, such as a record that could not be renamed.
void tell_trouble(const std::string& trouble) {
    // Said on lines of their own after other words: alone in a box, without the breaks around them.
    std::string_view words = trouble;
    while (words.starts_with('\n')) words.remove_prefix(1);
    while (words.ends_with('\n')) words.remove_suffix(1);
    if (words.empty()) return;
    std::cerr << "shop_host: " << words << '\n';
    message_box("存盘结果", Text{std::string{words}}, Icon::exclamation);
}

/// A desk that quits with saves whose outcome it has not learnt leaves their records to the next desk.
void tell_unsettled_at_quit() {
    const std::vector<std::string> saves = sqlca().unsettled_saves();
    if (saves.empty()) return;
    std::string named;
    for (const std::string& save : saves) named += (named.empty() ? "" : "、") + save;
    tell_of_save("存盘" + named +
                 "的结果还没有查明。本机下次在这个店启动时，会先向数据库服务器查明它的结果，再存盘。");
}

}  // namespace

void tell_of_save(const std::string& words, bool stored) {
    std::cerr << "shop_host: " << words << '\n';
    message_box("存盘结果", words, stored ? Icon::information : Icon::exclamation);
}

MessageBox end_asking_question(const std::string& words) {
    return {"存盘结果",
            words +
                "\n\n已经查看过了、不必再提起它，请按“是”，本机把它的记录改名留下；下次启动时再提起它，请按“"
                "否”。",
            Icon::exclamation, Buttons::yes_no, Answer::no};
}

void tell_of_earlier_save(const EarlierSaveTold& told) {
    if (!told.end_asking) {
        tell_of_save(told.words, told.kind == EarlierSaveTold::Kind::stored);
        // The record ends only now that the box is closed: a desk that ends before tells it again.
        if (told.after_told) tell_trouble(told.after_told());
        return;
    }
    const MessageBox question = end_asking_question(told.words);
    std::cerr << "shop_host: " << question.text.str() << '\n';
    if (show(question) != Answer::yes) return;
    const std::string kept = told.end_asking();
    std::cerr << "shop_host: " << kept << '\n';
    message_box("存盘结果", kept, Icon::information);
}

void sign_in(const Text& operator_code) {
    if (!is_operator_code(operator_code)) {
        throw Fault("the operator code \"" + operator_code.str() + "\" is not 1 to 8 letters or digits");
    }
    gs_operid = gs_opername = operator_code;
    sqlca()
        .select("select code, name from staff where code = :code", operator_code)
        .into(gs_operid, gs_opername);
    gs_userid = g_ry_code = gs_operid;
    // What the report windows show depends on who works at the desk.
    for (const Ref<Window>& window : open_windows()) window->trigger("ue_vtq");
}

void show_fault(const std::exception& fault) {
    if (sqlca().is_open()) sqlca().rollback();
    // No fault of the program's: a save whose outcome the server could not tell, or has told at last.
    // A save that ended with these is told now, and its records end once the box is closed.
    if (dynamic_cast<const UnknownOutcome*>(&fault)) {
        message_box("存盘结果不明", fault.what(), Icon::exclamation);
        return tell_trouble(sqlca().outcome_told());
    }
    if (const auto* learnt = dynamic_cast<const OutcomeLearnt*>(&fault)) {
        message_box("存盘结果", fault.what(),
                    learnt->stored && !learnt->calls_for_a_look ? Icon::information : Icon::exclamation);
        return tell_trouble(sqlca().outcome_told());
    }
    message_box("系统错误", Text{"操作因程序错误而中止，其他窗口不受影响。\n\n"} + fault.what(), Icon::stop);
}

Desk::Desk(const Text& shop_name)
    : window_observer_(observe_windows(add_host_commands)),
      main_window_({.title = "汽修会员管理",
                    .subtitle = settings().shop,
                    .picture = "credit-card-2-front",
                    .menus = with_system_menu(main_menus(), [this] { main_window_.close(); }),
                    .on_quit = tell_unsettled_at_quit}) {
    show_shop(shop_name);
}

void Desk::follow_server() {
    sqlca().follow_address([this](const std::string& address) { show_shop(server_shop_name(address)); });
}

void Desk::show_shop(const Text& shop_name) {
    main_window_.set_status("操作员：" + gs_opername + "（" + gs_operid + "）    账套：" + shop_name);
}

}  // namespace host
