/*
 * Runs the look-up dialogs: a LookUp record supplies the captions, the list and the answer column,
 * and connect joins the derived dialog's controls to the shared code. The search button's handler
 * calls search, which fills the list; a double-click or Enter then runs pick, which closes the
 * window with the answer.
 */
#include "cardhall/shared/look_up_dialog.h"

#include "common/search_pattern.h"

namespace cardhall {

using namespace rt;
using common::containing;

namespace {

constexpr LookUp cards{.title = "选择单据",
                       .definition = "d_hy_hykfind",
                       .answer = "hykb_kh",
                       .search_caption = "查询",
                       .cancel_caption = "取消"};

constexpr LookUp recharges{.title = "充值单据查询",
                           .definition = "d_hy_hykfind_cz",
                           .answer = "yw_code",
                           .search_caption = "检索",
                           .cancel_caption = "关闭",
                           .starts_on_search = true};

}  // namespace

LookUpDialog::LookUpDialog(const LookUp& kind)
    : Window({.title = kind.title, .size = {4600, 2000}}), kind_(kind) {}

void LookUpDialog::connect(LineEdit& card, LineEdit& plate, Button& search, host::HostGrid& list) {
    card_ = &card;
    plate_ = &plate;
    search_ = &search;
    list_ = &list;
    // Posts the button's own click, so that opening takes the same path as a search by hand.
    open.extend([this] { search_->post("clicked"); });
    list.doubleclicked.extend([this] { pick(); });
    // Enter on the list picks as a double-click does, so that the finder can be worked by keyboard alone.
    list.enter_pressed.extend([this] {
        pick();
        return true;
    });
}

void LookUpDialog::search() {
    (void)list_->retrieve(containing(card_->text()),
                          containing(plate_->text()));  // a failure shows its words
}

void LookUpDialog::pick() {
    const Text answer = list_->current()[kind_.answer].text();
    // When the current row yields no answer, the dialog stays open.
    if (!answer.is_empty()) close_with_return(answer);
}

// The controls are members of this class and are made only after the base constructor has ended,
// so connect has to wait for the body.
w_hygl_find::w_hygl_find() : LookUpDialog(cards) {
    connect(sle_1, sle_2, cb_1, dw_1);
}

w_hygl_find_cz::w_hygl_find_cz() : LookUpDialog(recharges) {
    connect(sle_1, sle_2, cb_1, dw_1);
}

}  // namespace cardhall
