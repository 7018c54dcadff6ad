#pragma once

#include <optional>
#include <span>

#include "common/search_pattern.h"
#include "host_interface/host/report_frame.h"
#include "ledgerview/shared/restricted_view.h"
#include "ledgerview/shared/state_filters.h"

namespace ledgerview {

/// How the text of a condition box becomes a LIKE pattern: "%" + text + "%", or `empty` for no text.
struct Pattern {
    /// Blanks around the text are dropped first.
    bool trim = true;
    rt::Text empty = "%%";
    /// The drop-down item "全部" imposes no condition either.
    bool all_is_empty = false;
};

rt::Text like_pattern(const rt::Text& text, const Pattern& rule = {});

/// The height that a window's workspace leaves its grid below the toolbar and the reserved room; 0 in a
/// window too low for them.
int grid_height_below(int workspace_height, const rt::Rect& toolbar, int reserved);

/// A restricted view: the condition that restricted operators get, and where it is joined.
struct Restriction {
    rt::Text condition;
    JoinAt at = JoinAt::end;
};

/// One view of a window that offers several: the item that chooses it and its definition.
struct View {
    rt::Text caption;
    std::string_view definition;
    /// Reads no repair order, so a restricted operator sees it whole.
    bool unrestricted = false;
};

/// Where a window puts the frame's date row: the caption from `x`, then the two pickers with "至:" between
/// them, on a row that starts at `y`. A place left at 0 follows the control before it.
struct DateRow {
    int x = 20;
    int y = 240;
    int caption_width = 320;
    int picker_width = 520;
    /// 0 stands a caption a little below its row's top, so that its line is level with the pickers' text.
    int caption_y = 0;
    int picker_x = 0;
    int end_caption_x = 0;
    int end_caption_y = 0;
    /// 0 is as wide as "至:" needs.
    int end_caption_width = 0;
    int end_picker_x = 0;
    /// 0 is the row's top.
    int end_picker_y = 0;
    /// 0 makes it as wide as the start's.
    int end_picker_width = 0;
};

/// What a query window sets on the frame.
struct ReportDesign {
    rt::Text title;
    rt::Size size{4448, 2632};
    int grid_top = 400;
    /// The grid's definition when the window opens.
    std::string_view definition;
    /// The caption of the start date; empty keeps the frame's "日期从:".
    rt::Text start_caption;
    std::optional<Restriction> restriction;
};

/// The query windows' common ground on the host's report frame: the picked dates, the restricted view, the
/// layout below a toolbar, the grid's services, the view switch and in-memory filters. A window names the
/// parts it uses in its constructor and scripts the rest.
class ReportWindow : public host::w_report_class {
public:
    /// Sets the grid's SELECT again from the one taken at open: with the restriction for a restricted
    /// operator, without it for any other. Retrieves nothing.
    void wf_dataobject() override;

protected:
    explicit ReportWindow(const ReportDesign& design);

    // The query's arguments

    rt::Date start_date() const;
    /// As picked, and the moment that follows it (`common::day_after`), which the definitions compare with
    /// "<=" so that the whole end day counts.
    rt::Date end_date() const;
    rt::DateTime day_after_end() const { return common::day_after(end_date()); }

    // A failed read of these shows the database's words through the report's own handler.

    /// A query button's retrieval: the start date, the day after the end date, then the window's further
    /// arguments in the definition's order.
    template <class... A>
    void query_range(const A&... more) {
        (void)dw_report.retrieve(start_date(), day_after_end(), more...);
    }
    /// A refresh's retrieval: both dates as picked, then the further arguments.
    template <class... A>
    void requery_as_picked(const A&... more) {
        (void)dw_report.retrieve(start_date(), end_date(), more...);
    }

    /// The first query of a window that fills its grid when it opens: from six days back to today, both at
    /// midnight, then the window's further arguments.
    template <class... A>
    void retrieve_last_week(const A&... more) {
        (void)dw_report.retrieve(rt::today() - 6, rt::today(), more...);
    }

    // Set-up at open

    /// What an open that replaces the frame's does first: binds the grid to `sqlca`, keeps its SELECT and
    /// restricts it for a restricted operator.
    void take_operators_view();
    /// The same, and then the frame's `ue_open` is posted in place of a first query.
    void take_operators_view_and_post_open();
    /// Moves the frame's date row.
    void place_dates(const DateRow& row);
    /// Takes the grid's SELECT as it stands into `is_select`.
    void keep_select();
    /// Joins the restriction to the grid's SELECT as it stands, for a restricted operator.
    void restrict_current_select();
    /// `of_setsort` and the other grid services, with the two row colours.
    void set_up_grid_services(bool sort_by_column);
    /// Lets the toolbar's buttons raise their events on this window.
    void hook_toolbar();
    /// On every resize, the toolbar spans the window and the grid takes the height below it but `reserved`.
    void keep_grid_height(int reserved);
    /// Each drop-down of the table narrows the grid's rows by what is chosen in it. The table lives as long
    /// as the program.
    void narrow_by_lists(std::span<const StateFilter> filters);

    // While it is open

    /// The view of the chosen item, if any has it: another definition, without rows or filter. The grid is
    /// bound to `sqlca` again either way. Gives whether the view changed.
    bool switch_view(const rt::Text& chosen, std::span<const View> views);
    /// The same, and a new view's SELECT becomes `is_select` and is restricted as at open, so that a
    /// restricted operator sees only his rows in every view that reads the repair orders.
    bool switch_restricted_view(const rt::Text& chosen, std::span<const View> views);
    /// Replaces the grid's filter and applies it.
    void refilter(const rt::Text& expression);

    rt::Text is_select;

private:
    void lay_out(rt::Size workspace, int reserved);

    const std::optional<Restriction> restriction_;
    /// The current view reads no repair order.
    bool view_unrestricted_ = false;
};

}  // namespace ledgerview
