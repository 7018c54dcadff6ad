#include "ledgerview/shared/report_window.h"

#include <algorithm>

#include "common/search_pattern.h"
#include "host_interface/host/globals.h"

namespace ledgerview {

using namespace rt;
using host::gf_getdate;

Text like_pattern(const Text& text, const Pattern& rule) {
    const Text value = rule.trim ? trim(text) : text;
    if (rule.all_is_empty && value == "全部") return rule.empty;
    if (rule.trim) return common::containing(text, rule.empty);
    return value.is_empty() ? rule.empty : "%" + value + "%";
}

int grid_height_below(int workspace_height, const Rect& toolbar, int reserved) {
    return std::max(0, workspace_height - (toolbar.y + toolbar.height) - reserved);
}

ReportWindow::ReportWindow(const ReportDesign& design)
    : w_report_class({.title = design.title, .size = design.size, .grid_top = design.grid_top},
                     design.definition),
      restriction_(design.restriction) {
    if (!design.start_caption.is_empty()) st_1.set_text(design.start_caption);
}

Date ReportWindow::start_date() const {
    return to_date(gf_getdate(uo_1));
}

Date ReportWindow::end_date() const {
    return to_date(gf_getdate(uo_2));
}

void ReportWindow::take_operators_view() {
    dw_report.set_trans_object(sqlca());
    keep_select();
    restrict_current_select();
}

void ReportWindow::take_operators_view_and_post_open() {
    take_operators_view();
    post("ue_open");
}

void ReportWindow::place_dates(const DateRow& row) {
    constexpr int gap = 10;
    constexpr int caption_drop = 16;
    const auto or_after = [](int x, int after) { return x != 0 ? x : after; };
    const int caption_y = or_after(row.caption_y, row.y + caption_drop);
    st_1.set_bounds({row.x, caption_y, row.caption_width, 64});
    const int start_x = or_after(row.picker_x, row.x + row.caption_width + gap);
    uo_1.set_bounds({start_x, row.y, row.picker_width, 88});
    const int end_caption_x = or_after(row.end_caption_x, start_x + row.picker_width + gap);
    const int end_caption_width = or_after(row.end_caption_width, 80);
    st_2.set_bounds({end_caption_x, or_after(row.end_caption_y, caption_y), end_caption_width, 64});
    uo_2.set_bounds({or_after(row.end_picker_x, end_caption_x + end_caption_width + gap),
                     or_after(row.end_picker_y, row.y), or_after(row.end_picker_width, row.picker_width),
                     88});
}

void ReportWindow::keep_select() {
    is_select = dw_report.describe("DataWindow.Table.Select");
}

void ReportWindow::restrict_current_select() {
    if (!restriction_ || view_unrestricted_ || !is_restricted(host::g_ry_code)) return;
    const Text select = dw_report.describe("DataWindow.Table.Select");
    dw_report.set_property("DataWindow", "Table.Select",
                           with_condition(select, restriction_->condition, restriction_->at));
}

void ReportWindow::wf_dataobject() {
    if (!restriction_) return;
    const bool restricted = !view_unrestricted_ && is_restricted(host::g_ry_code);
    dw_report.set_property(
        "DataWindow", "Table.Select",
        restricted ? with_condition(is_select, restriction_->condition, restriction_->at) : is_select);
}

void ReportWindow::set_up_grid_services(bool sort_by_column) {
    dw_report.of_setsort(true);
    dw_report.of_setbase(true);
    dw_report.of_setfind(true);
    dw_report.of_setfilter(true);
    if (sort_by_column) dw_report.of_set_sortbycolumn(true);
    dw_report.set_edit_protect(true);
    dw_report.inv_sort->of_setrequestor(dw_report);
    dw_report.inv_filter->of_setrequestor(dw_report);
    dw_report.inv_sort->of_setcolumndisplaynamestyle(2);
    dw_report.inv_sort->of_setstyle(1);
    dw_report.inv_filter->of_setstyle(2);
    dw_report.inv_filter->of_setcolumndisplaynamestyle(2);
    dw_report.set_white_yellow("RGB(255,255,255)", "RGB(255,243,228)");
}

void ReportWindow::hook_toolbar() {
    dw_button.igo_event = *this;
}

void ReportWindow::keep_grid_height(int reserved) {
    resized.extend([this, reserved](int width, int height) { lay_out({width, height}, reserved); });
}

void ReportWindow::lay_out(Size workspace, int reserved) {
    dw_button.set_bounds({0, 0, dw_button.bounds().width, dw_button.bounds().height});
    dw_button.of_resize(workspace.width - dw_button.bounds().x, dw_button.bounds().height);
    const Rect toolbar = dw_button.bounds();
    const Rect grid = dw_report.bounds();
    dw_report.set_bounds(
        {grid.x, grid.y, workspace.width - grid.x, grid_height_below(workspace.height, toolbar, reserved)});
}

bool ReportWindow::switch_view(const Text& chosen, std::span<const View> views) {
    bool changed = false;
    for (const View& view : views) {
        if (chosen != view.caption) continue;
        dw_report.set_data_object(view.definition);
        changed = true;
    }
    dw_report.set_trans_object(sqlca());
    return changed;
}

bool ReportWindow::switch_restricted_view(const Text& chosen, std::span<const View> views) {
    const auto view = std::ranges::find(views, chosen, &View::caption);
    if (!switch_view(chosen, views)) return false;
    view_unrestricted_ = view->unrestricted;
    keep_select();
    restrict_current_select();
    return true;
}

void ReportWindow::narrow_by_lists(std::span<const StateFilter> filters) {
    for (const StateFilter& filter : filters) {
        auto& list = dynamic_cast<DropDownList&>(*find_control(filter.list));
        list.selectionchanged.extend(
            [this, &filter, &list] { apply_state_filter(dw_report, filter, list.text()); });
    }
}

void ReportWindow::refilter(const Text& expression) {
    if (dw_report.set_filter(expression)) dw_report.filter();
}

}  // namespace ledgerview
