/*
 * Ties the names by which windows are opened to the host's window classes.
 */
#include "host/windows/library_windows.h"

#include "host/windows/graph_window.h"
#include "host/windows/lookup_windows.h"
#include "host/windows/print_preview.h"
#include "host/windows/text_message_window.h"

namespace host {

void register_library_windows(rt::Registry& registry) {
    // One class can serve all three names, because `PrintPreview` chooses its path by the
    // parameter it is opened with.
    for (const char* name : {"win_report_bz", "win_report_retrieve", "w_printtool"})
        registry.add_class<PrintPreview>(name);
    registry.add_class<w_report_graph>("w_report_graph");
    registry.add_class<w_sms_main_new>("w_sms_main_new");
    register_lookups(registry);
}

}  // namespace host
