#include "cardhall/shared/look_up_dialog.h"

#include "common/search_pattern.h"

namespace cardhall {

using namespace rt;
using common::containing;

LookUpDialog::LookUpDialog(const LookUp& kind)
    : Window({.title = kind.title, .size = {4600, 2000}}), kind_(kind) {
    open.extend([this] { cb_1.post("clicked"); });
    dw_1.doubleclicked.extend([this] { pick(); });
    // Enter on the list picks as a double-click does, so that the finder can be worked by keyboard alone.
    dw_1.enter_pressed.extend([this] {
        pick();
        return true;
    });
}

void LookUpDialog::search() {
    (void)dw_1.retrieve(containing(sle_1.text()), containing(sle_2.text()));  // a failure shows its words
}

void LookUpDialog::pick() {
    const Text answer = dw_1.current()[kind_.answer].text();
    if (!answer.is_empty()) close_with_return(answer);
}

}  // namespace cardhall
