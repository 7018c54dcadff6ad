#include "host/documents/document_windows.h"

#include "host_interface/database/transaction.h"
#include "host_interface/host/document_ancestors.h"
#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"
#include "host_interface/values/display_format.h"
#include "host_interface/windows/message_box.h"

namespace host {
namespace {

using namespace rt;

GridControl& grid(Window& window, std::string_view name) {
    return dynamic_cast<GridControl&>(*window.find_control(name));
}

/// A script given by name, for an event that takes no arguments.
template <class F>
Script plain(F work) {
    return [work](Arguments&) -> Any {
        work();
        return {};
    };
}

void design_business_document(Object& object) {
    auto& window = dynamic_cast<win_main_base&>(object);
    window.set_title("配件进货单");
    grid(window, "dw_1").set_data_object("d_yw_pjjh_list");
    grid(window, "dw_2").set_data_object("d_yw_pjjh_lines");
    window.set_variable("is_yw_name", Text{"PX"});
    window.set_variable("ii_type", Long{1});
    window.set_variable("ii_history", Long{1});
    // Whole documents are neither copied nor deleted here.
    window.toolbar.set_protect("button_copy", true);
    window.toolbar.set_protect("button_delete", true);
    auto& buttons = dynamic_cast<datawin_control&>(*window.find_control("dw_3"));
    // Look-ups and grid tools that no library offers stay greyed.
    for (const auto& [button, dialog] : {std::pair{"button_kucun", "w_help_kucun"},
                                         {"button_history", "w_help_history"},
                                         {"button_filter", "w_dw_filter"},
                                         {"button_sort", "w_set_dwsort"}}) {
        if (!registry().has_class(dialog)) buttons.set_protect(button, true);
    }
}

// The purchase documents

/// Header and lines as one unit of work. A new header that has not been touched goes with its lines.
void save_purchase(Window& window) {
    GridControl& header = grid(window, "dw_1");
    GridControl& lines = grid(window, "dw_2");
    if (!header.accept_text() || !lines.accept_text()) return;
    if (!header.has_changes() && !lines.has_changes()) return;
    const int current = header.current_row();
    if (current > 0 && header.row_status(current) == RowStatus::added && lines.has_changes()) {
        header.set_row_status(current, RowStatus::added_modified);
    }
    bool stored = false;
    {
        // The grids settle what they wrote, told stored at once or later; the window does nothing more.
        const SavedByWindow saving{sqlca(), window, window.title() + "：保存", {}};
        UnitOfWork work{sqlca()};
        // Each refusal fails the work, which the commit then reports.
        stored = header.update(work) && lines.update(work) && work.commit();
    }
    message_box("提示", stored ? Text{"保存成功！"} : with_reason("保存失败！", sqlca().commit_failure()),
                stored ? Icon::information : Icon::stop);
}

void show_purchase(Window& window, const Text& number) {
    if (number.is_null() || number.is_empty()) return;
    GridControl& header = grid(window, "dw_1");
    GridControl& lines = grid(window, "dw_2");
    // A document is shown whole or not at all: a header without its lines would be totalled, saved and
    // deleted as if it had none. The grid that could not be read has told the operator.
    if (header.retrieve(number) <= 0) return lines.reset();
    if (lines.retrieve(number) < 0) header.reset();
}

void find_purchase(Window& window) {
    show_purchase(window, open_window("w_purchase_order_sel").text());
}

/// The first version starts no document of its own: this one numbers it by the clock, as the second does.
void new_first_version_header(Window& window) {
    GridControl& header = grid(window, "dw_1");
    const int row = header.insert_row(0).number();
    header.scroll_to_row(row);
    header.set_item(row, "yw_code", format(Value{now()}, "yyyymmddhhmmss"));
    header.set_row_status(row, RowStatus::unchanged);
    grid(window, "dw_2").reset();
    window.trigger("ue_insertdw2", {true});
}

/// `prints`: the class prints through the host's print window, where there is one.
void design_purchase(Object& object, bool prints) {
    auto& window = dynamic_cast<w_public_window&>(object);
    grid(window, "dw_1").set_data_object("d_jh_order_head");
    grid(window, "dw_2").set_data_object("d_jh_order_lines");
    window.extend("ue_save", plain([&window] { save_purchase(window); }));
    window.extend("ue_find", plain([&window] { find_purchase(window); }));
    window.extend("ue_deleteall", plain([&window] { window.trigger("ue_deletedw1"); }));
    window.open.extend([&window, prints] {
        show_purchase(window, window.parameter().text());
        // Nothing here approves or posts a purchase yet.
        for (const char* tool : {"审核", "反审核", "入账"}) window.dw_button.of_setenabled(tool, false);
        if (!prints || !registry().has_class("win_report_retrieve"))
            window.dw_button.of_setenabled("打印", false);
    });
}

void design_first_purchase(Object& object) {
    auto& window = dynamic_cast<w_public_window&>(object);
    window.extend("ue_f_insert", plain([&window] { new_first_version_header(window); }));
    // The first version leaves the grids' connection to its descendants. This comes before what every
    // purchase window does at opening, which may read a document.
    window.open.extend([&window] {
        grid(window, "dw_1").set_trans_object(sqlca());
        grid(window, "dw_2").set_trans_object(sqlca());
    });
    window.extend("ue_add", plain([&window] { window.trigger("ue_insertdw1"); }));
    design_purchase(object, false);
}

void design_second_purchase(Object& object) {
    design_purchase(object, true);
    auto& window = dynamic_cast<Window&>(object);
    window.set_title("进货订单（新）");
    // The print window reads the document in front as it is stored, header and lines, so the number it is
    // told follows each document that is started or chosen. A line that was never typed into is not stored,
    // so it is not printed either.
    const auto print_document_in_front = [&window] {
        GridControl& header = grid(window, "dw_1");
        const int row = header.current_row();
        const Text number = header.row(row) ? header.item(row, "yw_code").text() : Text{};
        window.call(
            "istr_print",
            {Any{str_print{.dw_object = "d_jh_order_print", .name = window.title(), .retrieve1 = number}}});
    };
    window.open.extend(print_document_in_front);
    window.extend("ue_f_insert", plain(print_document_in_front));
    window.extend("ue_find", plain(print_document_in_front));
    window.extend("ue_open", plain([&window] {
                      GridControl& lines = grid(window, "dw_2");
                      window.call("ldw_child", {lines.child("pjmc")});
                  }));
}

}  // namespace

void register_document_windows(Registry& registry) {
    registry.add_descendant("w_yw_pjjh", "w_yw_class", design_business_document);
    registry.add_descendant("w_jh_order", "w_jh_class", design_first_purchase);
    registry.add_descendant("w_jh_order2", "w_jh_class2", design_second_purchase);
}

}  // namespace host
