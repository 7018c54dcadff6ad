#include "host/desk/window_commands.h"

#include <algorithm>
#include <array>

#include "host/desk/column_layouts.h"
#include "host/desk/toolbar_tips.h"
#include "host/dialogs/file_name.h"
#include "host_interface/host/grid_menu.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/popup_menu.h"

namespace host {
namespace {

using namespace rt;

/// One without a caption is a separator.
struct Command {
    const char* caption = "";
    const char* event = "";
    /// Whose event it is, unless it is the window's.
    const char* control = nullptr;
};

struct CommandSet {
    std::vector<std::string_view> windows;
    std::vector<Command> commands;
};

const CommandSet command_sets[] = {
    {{"w_hygl_kk"}, {{"打印充值小票", "ue_prior"}}},
    {{"w_hygl_cz", "w_hygl_cz_new"}, {{"新增充值单", "ue_insert"}, {"删除充值单", "ue_delete"}}},
    {{"w_repair_check_jsd_fukuan_hycz"}, {{"打印会员卡", "ue_printcard"}}},
    // The second purchase window inserts and deletes where the focus last was.
    {{"w_jh_order2"}, {{"插入", "ue_insert"}, {"删除", "ue_delete"}}},
    {{"w_car_cw_ysjsd_customer_vip_public", "w_car_cw_ysjsd_customer_vip_shoukuan",
      "w_car_cw_ysjsd_customer_vip_fk"},
     {{"新建结算单", "ue_add"},
      {"查找结算单...", "ue_find"},
      {},
      {"按车辆选择客户...", "buttonclicked", "dw_1"},
      {"选择客户...", "clicked", "cb_select"},
      {},
      {"保存，暂不审核", "ue_save"},
      {"全部保存，暂不审核", "ue_saveall"},
      {"审核入账", "ue_sh"},
      {},
      {"打印结算单...", "ue_print"},
      {"删除结算单", "ue_delete"},
      {},
      {"关闭", "ue_close"}}},
};

MenuItem item_for(const Command& command, Window& window) {
    if (!*command.caption) return {};
    Object* target = &window;
    if (command.control) target = window.find_control(command.control);
    if (!target || !target->has_event(command.event)) return {.text = command.caption, .enabled = false};
    return {command.caption, [target = Ref<Object>{*target}, &command] { target->trigger(command.event); }};
}

constexpr std::string_view export_function = "uf_save_dw_as_excel";
constexpr std::string_view grid_menu = "m_dw_popmenu_list2";
constexpr std::string_view sort_dialog = "w_set_dwsort";
constexpr std::string_view word_export = "nvo_dwtoword";

/// The grid menu's events that mean a grid tool wherever they are declared. `ue_find` and `ue_print` are
/// not among them: the card windows have those for a card look-up and a receipt.
constexpr std::array<std::string_view, 9> grid_tool_events{"ue_sort",      "ue_filter",    "ue_replace",
                                                           "ue_statistic", "ue_visible",   "ue_daochu",
                                                           "ue_graph",     "ue_abc_graph", "ue_print_setup"};

struct MenuGrid {
    Ref<Window> window;
    Ref<GridControl> grid;
};

/// One for each window, as long as both live: the grid over which the right mouse button was pressed last.
std::vector<MenuGrid>& menu_grids() {
    static std::vector<MenuGrid> grids;
    return grids;
}

/// The same for the grid that was clicked or had the focus last.
std::vector<MenuGrid>& worked_grids() {
    static std::vector<MenuGrid> grids;
    return grids;
}

void remember(std::vector<MenuGrid>& grids, GridControl& grid) {
    std::erase_if(grids,
                  [&](const MenuGrid& entry) { return !entry.grid || &*entry.window == &grid.window(); });
    grids.push_back({grid.window(), grid});
}

Ref<GridControl> remembered(const std::vector<MenuGrid>& grids, const Window& window) {
    for (const MenuGrid& entry : grids) {
        if (entry.grid && &*entry.window == &window) return entry.grid;
    }
    return {};
}

bool offers_grid_tools(const Window& window) {
    return std::ranges::any_of(grid_tool_events,
                               [&](std::string_view event) { return window.has_event(event); });
}

/// The grids of the window and of its tab pages, in the order of their controls.
void collect_grids(const Container& container, std::vector<GridControl*>& grids) {
    for (Control* control : container.controls()) {
        if (const auto* inner = dynamic_cast<const Container*>(control)) collect_grids(*inner, grids);
        if (auto* grid = dynamic_cast<GridControl*>(control)) grids.push_back(grid);
    }
}

std::vector<GridControl*> grids_of(const Window& window) {
    std::vector<GridControl*> grids;
    collect_grids(window, grids);
    return grids;
}

/// The grid that the operator worked in last, or else the window's first grid in sight that shows a
/// definition: a hidden one, such as a print layout, is no grid in front.
Ref<GridControl> grid_in_front(const Window& window) {
    if (Ref<GridControl> grid = remembered(worked_grids(), window)) return grid;
    for (GridControl* grid : grids_of(window)) {
        if (grid->is_visible() && !grid->data_object().empty()) return *grid;
    }
    return {};
}

/// The layout dialog over the grid in front, for the sheets that have a grid.
std::vector<MenuItem> layout_commands(Window& window) {
    if (window.kind() != WindowKind::sheet || !offers_column_layouts() || !grid_in_front(window)) return {};
    return {{"列显示方案...", [window = Ref<Window>{window}] {
                 if (!window) return;
                 if (const Ref<GridControl> grid = grid_in_front(*window)) edit_column_layout(*grid);
             }}};
}

/// The menu is a library's class, made anew for each press and popped up over the window, whose events its
/// items raise. One that is not a `PopupMenu` shows itself by its function `popmenu`.
void pop_up_grid_menu(Window& window) {
    const std::shared_ptr<Object> menu = registry().create(grid_menu);
    if (auto* popup = dynamic_cast<PopupMenu*>(menu.get())) return popup->pop_up(window);
    menu->call("popmenu", {window});
}

/// What the desk offers over a grid whose window has no grid tools of its own: the workbook, gridkit's sort
/// dialog and the word-processor export, as far as the libraries bring them.
std::vector<MenuItem> plain_grid_menu(GridControl& grid) {
    std::vector<MenuItem> items;
    if (registry().find_function(export_function))
        items.push_back({"导出...", [&grid] { export_to_workbook(grid); }, "file-earmark-spreadsheet"});
    if (registry().has_class(sort_dialog)) {
        // The dialog sorts the grid itself; its answer is only the sort text.
        items.push_back(
            {"排序...", [&grid] { open_window(sort_dialog, Any{grid}); }, "sort-down", grid.row_count() > 0});
    }
    if (registry().has_class(word_export)) {
        items.push_back(
            {"导出到 Word", [&grid] { export_to_word(grid); }, "file-earmark-word", grid.row_count() > 0});
    }
    if (offers_column_layouts())
        items.push_back({"列显示方案...", [&grid] { edit_column_layout(grid); }, "layout-three-columns"});
    return items;
}

/// A window that declares the grid menu's events gets that menu over its grids, the others the desk's own.
void offer_grid_menu(const Window& window) {
    for (GridControl* grid : grids_of(window)) {
        grid->getfocus.extend([grid] { remember(worked_grids(), *grid); });
        grid->clicked.extend([grid] { remember(worked_grids(), *grid); });
        grid->rbuttondown.extend([grid] {
            remember(menu_grids(), *grid);
            remember(worked_grids(), *grid);
            if (offers_grid_tools(grid->window()) && registry().has_class(grid_menu))
                return pop_up_grid_menu(grid->window());
            if (std::vector<MenuItem> items = plain_grid_menu(*grid); !items.empty()) pop_up_menu(items);
        });
    }
}

}  // namespace

void export_to_workbook(GridControl& grid) {
    if (!registry().find_function(export_function)) return;
    const auto file = ask_file_name("导出", grid.window().title(), "Excel file", "xls");
    if (!file || !grid.accept_text()) return;
    const bool written = call_function(export_function, {grid, file->string()}).value().whole() == 1;
    message_box("导出", Text{written ? "已导出到 " : "未能导出到 "} + file->string(),
                written ? Icon::information : Icon::exclamation);
}

void export_to_word(GridControl& grid) {
    if (!registry().has_class(word_export) || !grid.accept_text()) return;
    // A new export object each time, so that every document starts from its first page.
    registry().create(word_export)->call("uf_datawindow_to_word", {grid});
}

Menu commands_of(Window& window) {
    Menu menu{"操作"};
    for (const CommandSet& set : command_sets) {
        if (std::ranges::count(set.windows, folded(window.class_name())) == 0) continue;
        for (const Command& command : set.commands) menu.items.push_back(item_for(command, window));
    }
    if (std::vector<MenuItem> layouts = layout_commands(window); !layouts.empty()) {
        if (!menu.items.empty()) menu.items.push_back({});
        menu.items.insert(menu.items.end(), layouts.begin(), layouts.end());
    }
    return menu;
}

Ref<GridControl> grid_of_menu(const Window& window) {
    return remembered(menu_grids(), window);
}

void add_host_commands(Window& window) {
    // Only a library's dialog saves layouts. One failed read is told once for the window.
    if (offers_column_layouts()) {
        for (GridControl* grid : grids_of(window)) {
            if (!apply_column_layout(*grid)) break;
        }
    }
    if (Menu menu = commands_of(window); !menu.items.empty()) window.set_menu(std::move(menu));
    offer_grid_menu(window);
    add_toolbar_tips(window);
}

}  // namespace host
