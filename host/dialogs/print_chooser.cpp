/*
 * Up to three layouts from a `str_print` fill a drop-down list, and choosing one loads it into the
 * inherited preview with the same four retrieval arguments. The base class prints or saves
 * whatever the preview holds, under the titles set here at each change. Layouts are collected
 * during construction, while the first retrieval waits for the window to open.
 */
#include "host/dialogs/print_chooser.h"

#include "host_interface/grid/printing.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/user_object.h"

namespace host {

using namespace rt;

win_report_choose_ckdj::win_report_choose_ckdj() {
    if (const auto* request = parameter().get_if<str_print>()) request_ = *request;
    offer(request_.dw_object, request_.name);
    offer(request_.dw_object1, request_.name1);
    offer(request_.dw_object2, request_.name2);
    if (definitions_.empty())
        throw Fault("the print chooser must be opened with a str_print that names a layout");

    open.extend([this] {
        place_picture_close();
        show_layout(1);
    });
    ddlb_layout.selectionchanged.extend([this](int number) { show_layout(number); });
}

void win_report_choose_ckdj::offer(const Text& definition, const Text& title) {
    // A blank layout is skipped in both lists, which keeps their positions equal. If only the
    // first and third are named, entry 2 is the third layout.
    if (is_blank(definition)) return;
    definitions_.push_back(definition);
    ddlb_layout.add_item(is_blank(title) ? definition : title);
}

void win_report_choose_ckdj::show_layout(int number) {
    ddlb_layout.select_item(number);
    // The title is read back from the list, so the entry has to be selected first.
    job_title_ = ddlb_layout.text();
    pdf_name_ = job_title_ + " " + request_.retrieve1.or_empty();
    // List entries count from 1 and the vector from 0. The connection is set again after each
    // change of layout, before anything is retrieved.
    dw_preview.set_data_object(definitions_.at(number - 1).str());
    dw_preview.set_trans_object(sqlca());
    const int rows =
        dw_preview.retrieve(request_.retrieve1, request_.retrieve2, request_.retrieve3, request_.retrieve4);
    dw_preview.set_preview(true);

    // A document that has not been saved would print as an empty form.
    st_empty.set_visible(rows == 0);
    cb_print.set_enabled(rows > 0);
    cb_pdf.set_enabled(rows > 0);
}

void win_report_choose_ckdj::place_picture_close() {
    constexpr std::string_view picture_button = "ctl_picture_command_button";
    constexpr int close_tab_order = 40;
    if (!registry().has_class(picture_button)) return;
    // `cb_close` remains the source of position, size and caption, and is hidden only once its
    // replacement is complete.
    const Rect place = cb_close.bounds();
    const Ref<UserObject> button =
        place_user_object(picture_button, "uo_close", place.x, place.y, close_tab_order, Stretch::right);
    button->set_bounds(place);
    button->call("of_setresize",
                 {units_to_pixels(place.width, Axis::x), units_to_pixels(place.height, Axis::y)});
    button->set_variable("bitmapname", Text{"Close!"});
    button->set_variable("buttontext", cb_close.text());
    button->call("of_setproperties");
    // The inner button takes over the cancel role, so Escape still closes the window.
    if (auto* face = dynamic_cast<Button*>(button->find_control("command_button"))) face->set_cancel(true);
    button->extend("clicked", [this](Arguments&) -> Any {
        close();
        return {};
    });
    cb_close.set_visible(false);
}

}  // namespace host
