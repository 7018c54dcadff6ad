#include "cardhall/card_register/master_list.h"

#include "cardhall/shared/messages.h"

namespace cardhall {

using namespace rt;

MasterList::MasterList(const Text& title, std::string_view definition, Text code_column)
    : w_base_template_basic(title, definition), code_column_(std::move(code_column)) {}

void MasterList::save() {
    dw_main.accept_text();
    if (!dw_main.has_changes()) return;

    if (show_repeated_codes()) {
        message_box("注意", "有重复数据.", Icon::stop);
    } else {
        store();
    }
    filter_by("");
    dw_main.retrieve();
}

/// If any code is repeated, leaves only the repeats in sight. Either way the list stays sorted by code.
bool MasterList::show_repeated_codes() {
    if (code_column_.is_empty()) return false;

    dw_main.set_sort(code_column_ + " A");
    filter_by("");
    dw_main.sort();
    filter_by(code_column_ + " = " + code_column_ + "[-1]");
    if (dw_main.row_count() > 0) return true;
    filter_by("");
    return false;
}

void MasterList::filter_by(const Text& condition) {
    dw_main.set_filter(condition);
    dw_main.filter();
}

}  // namespace cardhall
