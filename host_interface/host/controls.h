#pragma once

#include <memory>

#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"

namespace host {

/// The one box in which the operator sees the database's words: a failed read or write.
void show_database_error(const rt::Text& error_text);

/// What the host's two grid classes share: the grid starts bound to `sqlca`, and a failed retrieve or update
/// shows one box, titled "数据库错误", with the database's words.
class HostGrid : public rt::GridControl {
public:
    HostGrid(rt::Container& parent, std::string_view name, const Options& options);

    /// Rows read from the database take no edits (true), or every row takes them again (false).
    void set_protect_old(bool protect);
    /// False when a column that requires a value lacks it in some row.
    bool wf_checkrequirefields();
    /// Alternating row colours, each an expression such as "RGB(255,255,255)".
    void set_white_yellow(const rt::Text& odd, const rt::Text& even);
    /// Marks the current row in blue, over the alternating colours.
    void set_red_blue();
    /// Gives a copy of this grid's definition, made for paper, the rows' colour that the definition had
    /// before the two above: they are there for the operator's eye, and a printed page carries none of the
    /// screen's state. Gives "" or what the copy refused.
    rt::Text plain_rows_for_paper(rt::Grid& copy) const;

private:
    void paint_rows();

    rt::Text odd_color_ = "RGB(255,255,255)";
    rt::Text even_color_ = "RGB(255,255,255)";
    bool mark_current_ = false;
    /// The rows' colour as the definition gave it, and as `paint_rows` left it.
    rt::Text own_rows_color_;
    rt::Text painted_rows_color_;
};

/// What the grid's sort and filter dialogs are told: the grid, and how they name its columns.
struct n_cst_dwsrv_settings {
    rt::Ref<rt::GridControl> requestor;
    bool column_header = false;
    int column_display_name_style = 0;
    int style = 0;

    void of_setrequestor(rt::GridControl& grid) { requestor = grid; }
    void of_setcolumnheader(bool on) { column_header = on; }
    void of_setcolumndisplaynamestyle(int display_style) { column_display_name_style = display_style; }
    void of_setstyle(int dialog_style) { style = dialog_style; }
};
using n_cst_dwsrv_sort = n_cst_dwsrv_settings;
using n_cst_dwsrv_filter = n_cst_dwsrv_settings;

/// Moves a drop-down's list to the first entry that starts with what is being typed.
class n_cst_dwsrv_dropdownsearch {
public:
    explicit n_cst_dwsrv_dropdownsearch(rt::GridControl& grid) : grid_(grid) {}
    void ctl_editchanged(int row, const rt::Text& column, const rt::Text& data);

private:
    rt::GridControl& grid_;
};

class u_dw : public HostGrid {
public:
    u_dw(rt::Container& parent, std::string_view name, const Options& options);

    /// A protected grid takes no edits from the operator; scripts can still set its items.
    void set_edit_protect(bool protect) { set_read_only(protect); }

    // The services, each absent until it is switched on. The base and find services have no state here.
    void of_setbase(bool on) { base_ = on; }
    void of_setfind(bool on) { find_ = on; }
    void of_setsort(bool on);
    void of_setfilter(bool on);
    void of_setdropdownsearch(bool on);
    /// A click on a column's heading sorts by it, and a second click the other way round. Needs the sort.
    void of_set_sortbycolumn(bool on);
    std::unique_ptr<n_cst_dwsrv_sort> inv_sort;
    std::unique_ptr<n_cst_dwsrv_filter> inv_filter;
    std::unique_ptr<n_cst_dwsrv_dropdownsearch> inv_dropdownsearch;

    /// Raised by `itemchanged`, so before the value is stored.
    rt::Event<rt::EditVerdict(int row, const rt::Text& column, const rt::Text& data)> itemchanged_user{
        *this, "itemchanged_user"};

    // The grid tools' dialogs, opened on this grid where a library offers them. The filter is the condition
    // filter that the report windows' grid menu opens too: the report filter wants a list of a report's
    // columns, which a grid does not give.
    rt::Event<> ctl_finddlg{*this, "ctl_finddlg", [this] { open_tool("w_dw_find"); }};
    rt::Event<> ctl_replacedlg{*this, "ctl_replacedlg", [this] { open_tool("w_dw_replace"); }};
    rt::Event<> ctl_sortdlg{*this, "ctl_SortDlg", [this] { open_tool("w_set_dwsort"); }};
    rt::Event<> ctl_filterdlg{*this, "ctl_filterdlg", [this] { open_tool("w_dw_filter"); }};

private:
    void open_tool(std::string_view dialog);

    void sort_by_heading(const rt::Text& object);

    bool base_ = false;
    bool find_ = false;
    bool sort_by_column_ = false;
    rt::Text sorted_column_;
    bool descending_ = false;
};

class uo_dw : public HostGrid {
public:
    uo_dw(rt::Container& parent, std::string_view name, const Options& options);

    /// Enter was pressed. True means that the script has dealt with it.
    rt::Event<bool()> ue_enter{*this, "ue_enter"};
    /// The current cell's drop-down is opening. True means that the script shows something in its place.
    rt::Event<bool()> ue_dropdown{*this, "ue_dropdown"};
};

/// The host's command button. This host adds nothing to the plain one.
class u_command : public rt::Button {
public:
    /// In 宋体 of 9 points, unless the options name another face.
    u_command(rt::Container& parent, std::string_view name, Options options,
              std::function<void()> on_click = {})
        : Button(parent, name, in_own_face(std::move(options)), std::move(on_click)) {}

private:
    static Options in_own_face(Options options) {
        if (options.face.is_empty()) {
            options.face = "宋体";
            if (options.font_size == 0) options.font_size = 9;
        }
        return options;
    }
};

/// The command button of the grid dialogs; "&" in its text marks the access key.
class u_button : public rt::Button {
public:
    using Button::Button;

    /// There to be triggered by name; this host gives it no script.
    rt::Event<> ue_Click{*this, "ue_Click"};
};

/// The host's grid for lists, and the one for free-form layouts. Neither adds to what `HostGrid` does.
class u_dw_grid : public HostGrid {
public:
    using HostGrid::HostGrid;
};

class uo_dw_free : public HostGrid {
public:
    using HostGrid::HostGrid;
};

}  // namespace host
