#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/shop_test.h"

namespace shop {

/// Something that an operator does in one window and that moves money, counts or points, or changes a card.
struct Operation {
    using Steps = std::function<void(support::Operator&)>;

    std::string name;
    std::string window;
    rt::Any parameter;
    /// Everything up to the last click.
    Steps prepare;
    Steps confirm;
    /// A window opened before, whose dw_1 is handed to the operation's window as its parameter.
    std::string over = {};
};

inline void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

inline bool announces_success(const rt::MessageBox& box) {
    return pos(box.text, "成功") > 0;
}

/// A message that the operator only acknowledges.
inline bool is_notice(const rt::MessageBox& box) {
    return box.buttons == rt::Buttons::ok;
}

/// Every such operation, on the shop of `BusyShop`.
const std::vector<Operation>& operations();
const Operation& operation_named(const std::string& name);
/// Loads the first stored statement into the statement window that is open.
void find_statement(support::Operator& me);
/// Pays so much of a repair order from card 8001.
Operation card_payment(const rt::Text& order, const rt::Text& amount);

/// A shop with card 8001, which holds 300.00, ten washes and 80 points, and two unpaid repair orders of
/// 500.00, W1 and W2. Its operator says yes to what an operation asks beforehand and no to what it offers
/// afterwards.
class BusyShop : public support::ShopTest {
protected:
    BusyShop();

    /// Moves to a new database file that holds that shop.
    void start_afresh();
    /// Opens the window, prepares the operation, takes the steps and closes the window if it is still open.
    void work_on(const Operation& operation, const support::Steps& steps);
    void carry_out(const Operation& operation);

    /// Runs each piece of work at once in a process of its own, on the same database file, and gives how each
    /// ended, as `waitpid` does: 0 when it ran through and failed no assertion.
    std::vector<int> at_other_desks(const std::vector<support::Steps>& work);

private:
    std::filesystem::path database_;
    int databases_ = 0;
};

}  // namespace shop
