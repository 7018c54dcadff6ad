#include "cardhall/card_register/master_list.h"

#include "cardhall/shared/messages.h"
#include "host_interface/values/fault.h"

namespace cardhall {

using namespace rt;

MasterList::MasterList(const Text& title, std::string_view definition, Text code_column)
    : w_base_template_basic(title, definition), code_column_(std::move(code_column)) {}

void MasterList::save() {
    if (!dw_main.accept_text() || !dw_main.has_changes()) return;

    // The whole list, as stored; also after a save told stored only later.
    const auto show_stored = [this] {
        filter_by("");
        (void)dw_main.retrieve();  // a failed read shows the database's words
    };
    if (show_repeated_codes()) {
        message_box("注意", "有重复数据.", Icon::stop);
    } else {
        store(show_stored);
    }
    show_stored();
}

/// If any code is repeated, leaves only the repeats in sight. Either way the list stays sorted by code.
bool MasterList::show_repeated_codes() {
    if (code_column_.is_empty()) return false;

    if (!dw_main.set_sort(code_column_ + " A")) throw Fault("no code column " + code_column_.str());
    filter_by("");
    dw_main.sort();
    filter_by(code_column_ + " = " + code_column_ + "[-1]");
    if (dw_main.row_count() > 0) return true;
    filter_by("");
    return false;
}

void MasterList::filter_by(const Text& condition) {
    if (!dw_main.set_filter(condition)) throw Fault("refused filter " + condition.str());
    dw_main.filter();
}

}  // namespace cardhall
