#pragma once

#include <exception>
#include <memory>
#include <string>

#include "host_interface/database/transaction.h"
#include "host_interface/windows/message_box.h"
#include "platform/widgets/main_window.h"

namespace host {

/// Makes the operator of that code the one who stamps the rows. One who is not on the staff list goes by the
/// code. Faults when the code cannot go into a document number.
void sign_in(const rt::Text& operator_code);

/// The desk's fault handler: gives up whatever the script had begun to write and tells the operator.
void show_fault(const std::exception& fault);

/// Tells the operator what became of a save, of the desk's own or of a desk before it on this machine: in a
/// window, and on standard error for whoever reads the desk's words there. A save told stored carries the
/// information icon, any other the warning.
void tell_of_save(const std::string& words, bool stored = false);
/// Tells what a desk's start learnt of a save that a desk before it left; where the operator may end the
/// asking of it, as a question whose 是 puts its record aside and whose 否, the default, keeps it for the
/// next start.
void tell_of_earlier_save(const rt::EarlierSaveTold& told);
/// The question that tells such a save whose outcome cannot be asked, and asks whether to end its asking: 是
/// puts its record aside, 否, the default, keeps it for the next start.
rt::MessageBox end_asking_question(const std::string& words);

/// The main window with its menus, and the host's commands on every window that opens while it lasts. Needs
/// an `rt::Application`, the open shop and its operator. Quitting with saves whose outcome the desk has not
/// learnt, its own or those of desks before it, tells which, and that the next desk started here on the shop
/// asks the server first: their records stay for it.
class Desk {
public:
    /// `shop_name` is shown in the status line.
    explicit Desk(const rt::Text& shop_name);

    rt::MainWindow& main_window() { return main_window_; }
    /// The shop as the status line names it, such as after a reconnection to another server.
    void show_shop(const rt::Text& shop_name);
    /// On a server: the status line names the server that the connection reaches from now on, such as the
    /// next host of a connection string of several once the first cannot be reached.
    void follow_server();

private:
    std::shared_ptr<void> window_observer_;
    rt::MainWindow main_window_;
};

}  // namespace host
