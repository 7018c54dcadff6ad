/*
 * Prepares the process to open windows: it installs the handler for database errors, fills the
 * shared registry with the host's classes, functions and report definitions, and then loads the
 * script libraries. The libraries come last, so what they use from the host is registered by then.
 * No database is opened here, so this can run before a shop is connected.
 */
#include "host/amount_in_capitals.h"
#include "host/dialogs/pickers.h"
#include "host/dialogs/print_chooser.h"
#include "host/dialogs/purchase_entry.h"
#include "host/dialogs/settlement_window.h"
#include "host/documents/document_windows.h"
#include "host/shop.h"
#include "host/windows/library_windows.h"
#include "host/windows/print_preview.h"
#include "host_interface/database/transaction.h"
#include "host_interface/host/calendar.h"
#include "host_interface/host/controls.h"
#include "host_interface/host/globals.h"
#include "host_interface/windows/keyboard.h"
#include "platform/objects/library_loader.h"
#include "platform/objects/scheduler.h"

namespace host {

using namespace rt;

std::span<const EmbeddedText> reports();

namespace {

void register_host(Registry& registry) {
    register_pickers(registry);
    register_document_windows(registry);
    registry.add_class<win_report_choose_ckdj>("win_report_choose_ckdj");
    registry.add_class<w_purchase_entry>("w_purchase_entry");
    registry.add_class<w_repair_check_jsd>("w_repair_check_jsd");
    registry.add_class<uo_comctl_month_fordw>("uo_comctl_month_fordw");
    register_library_windows(registry);

    // Reads the settings at each call, so a company name applied later shows without registering
    // again.
    registry.add_function("gf_zgs", [] { return settings().company; });
    registry.add_function("gf_gs", [] { return settings().shop; });
    registry.add_function("f_amount_upper", f_amount_upper);
    registry.add_function("gf_dw_printpreview_popup", gf_dw_printpreview_popup);
    // The desktop's function, which the host declares for the libraries' scripts.
    registry.add_function("keybd_event", [](int key, int scan, unsigned flags, unsigned extra) {
        keybd_event(key, scan, flags, extra);
    });

    registry.add_definitions(reports());
}

}  // namespace

void load_application() {
    // A read or write that fails in the middle of a script ends it; the operator sees the database's words.
    set_database_error_handler([](const std::string& error_text) {
        // Rolls back before the message, so that no transaction stays open while the operator
        // reads it.
        if (sqlca().is_open()) sqlca().rollback();
        show_database_error(Text{error_text});
    });
    // The document windows name their ledgerview ancestors as text, so they can be registered
    // before that library is loaded.
    register_host(registry());
    for (const char* library : {"cardhall", "sheetwright", "ledgerview", "gridkit", "graph"})
        load_library(library);
}

}  // namespace host
