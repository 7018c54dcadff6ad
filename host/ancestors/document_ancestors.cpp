/*
 * Supplies the button bars and base windows for document entry. A press on `main_toolbar` triggers
 * `toolbar_buttonpressed` on its window with the button's name, while `datawin_control` is a grid
 * whose button clicks come out as `buttonpressed`. Both remember protected buttons by name, but
 * the first disables the button and the second filters its clicks. `win_main_base` adds a menu
 * that prints or exports the lines in `dw_2`.
 */
#include "host_interface/host/document_ancestors.h"

#include <algorithm>

#include "host/desk/window_commands.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/structures.h"
#include "host_interface/host/toolbar.h"
#include "host_interface/windows/menu.h"

namespace host {

using namespace rt;

main_toolbar::main_toolbar(Window& window, std::string_view name, int width, const std::vector<Item>& items)
    : ToolBar(window, name, {.at = {0, 0, width, datawin_toolbar::height}}), items_(items) {
    for (const Item& item : items_) {
        if (item.name.empty()) {
            add_separator();
            continue;
        }
        add_button(item.picture, item.caption, item.caption, [&window, button = Text{item.name}] {
            window.trigger("toolbar_buttonpressed", {button});
        });
    }
}

// Counts from 1 and includes the separators, which sit in `items_` too: in the list of
// `win_main_base`, "button_save" is 5. An unknown name gives 0.
int main_toolbar::position_of_name(std::string_view button) const {
    const auto found = std::ranges::find(items_, button, &Item::name);
    return found == items_.end() ? 0 : static_cast<int>(found - items_.begin()) + 1;
}

void main_toolbar::set_protect(std::string_view button, bool protect) {
    const int position = position_of_name(button);
    // An unknown name changes neither the toolbar nor the set, so the two stay in step.
    if (!position) return;
    set_button_enabled(position, !protect);
    if (protect) {
        protected_.insert(std::string{button});
    } else {
        protected_.erase(std::string{button});
    }
}

bool main_toolbar::is_protected(std::string_view button) const {
    return protected_.contains(std::string{button});
}

win_main_base::win_main_base(const Options& options)
    : Window(options),
      toolbar(*this, "toolbar", options.size.width,
              {{"button_new", "pics\\wtb_new.bmp", "新增"},
               {"button_delete", "pics\\wtb_del.bmp", "删除"},
               {"button_copy", "pics\\copyimport.bmp", "复制"},
               {},
               {"button_save", "pics\\wtb_save.bmp", "保存"},
               {"button_cancel", "pics\\wtb_undo.bmp", "取消"},
               {},
               {"button_retrieve", "arrow-clockwise", "刷新"},
               {"button_others", "three-dots", "其他"},
               {},
               {"button_exit", "pics\\wtb_exit.bmp", "退出"}}) {}

namespace {

/// Whose lines they are: the kind of document, its number and, where the header has one, its supplier.
Text document_in_front(const GridControl& header) {
    Text named = header.window().title();
    const int row = header.current_row();
    // Without a current row there is nothing to read, and the window's title alone is the answer.
    if (row < 1) return named;
    const auto add = [&](const char* caption, const char* column) {
        // Headers differ in their columns; asking first keeps `item` from being called with a name
        // that this one lacks.
        if (header.describe(Text{column} + ".type") != "column") return;
        if (const Text value = header.item(row, column).text(); !is_blank(value))
            named += "    " + Text{caption} + value;
    };
    add("单号：", "yw_code");
    add("供应商：", "gys");
    return named;
}

}  // namespace

void win_main_base::press_who(GridControl& grid, const Text& button) {
    if (button != "button_others") return;
    // What can be done with a stored document's lines, which the window's own buttons do not offer.
    auto* lines = dynamic_cast<GridControl*>(grid.window().find_control("dw_2"));
    // The cast also gives null when `dw_2` is another kind of control, and then no menu appears.
    if (!lines) return;
    const bool any = lines->row_count() > 0;
    // The print tool's titles, as every print of a list has them: the shop, what is listed, date and page.
    const str_printtool print{.str_dw = *lines,
                              .str_title_1 = is_报表标题,
                              .str_title_2 = document_in_front(grid),
                              .str_title_3 = "todaypage",
                              .str_align_3 = 3};
    // The print entry carries its own copy of `print`, titles included, while the export entry
    // keeps only a pointer to the grid.
    pop_up_menu({{"打印明细...", [print] { open_window("w_printtool", print); }, "printer", any},
                 {"导出明细...", [lines] { export_to_workbook(*lines); }, "file-earmark-spreadsheet", any}});
}

datawin_base::datawin_base(Container& parent, std::string_view name, const Options& options)
    : HostGrid(parent, name, options) {}

namespace {

constexpr const char* protected_button_color = "rgb(160,160,160)";

// Called while the base class is being initialised, so that the default definition and the missing
// scroll bars are in place when the grid is created.
GridControl::Options with_button_bar(GridControl::Options options) {
    if (options.data_object.empty()) options.data_object = "d_yw_button";
    options.scroll_bars = ScrollBars::none;
    return options;
}

}  // namespace

datawin_control::datawin_control(Container& parent, std::string_view name, const Options& options)
    : GridControl(parent, name, with_button_bar(options)) {
    if (row_count() == 0) insert_row();
    buttonclicked.extend([this](int, const Text& button) {
        // Protection only recolours a button, so its clicks still arrive; they are dropped here.
        if (!is_protected(button.str())) buttonpressed(button);
    });
}

void datawin_control::set_protect(std::string_view button, bool protect) {
    // `is_protected` folds its argument in the same way, so the set must hold folded names only.
    const std::string name = folded(button);
    if (describe(Text{name} + ".type") != "button") return;
    // Releasing a button sets its colour to 0, whatever it was before.
    set_property(name, "color", protect ? Value{Text{protected_button_color}} : Value{Long{0}});
    if (protect) {
        protected_.insert(name);
    } else {
        protected_.erase(name);
    }
}

bool datawin_control::is_protected(std::string_view button) const {
    return protected_.contains(folded(button));
}

u_st_splitbar::u_st_splitbar(Container& parent, std::string_view name, Rect at)
    : Label(parent, name, {.at = at, .visible = false}) {}

void u_st_splitbar::of_setbarcolor(long color) {
    color_ = color;
}

void u_st_splitbar::of_register(Control& control, int position) {
    // Only the address is kept; the bar does not own the control.
    registered_.push_back({&control, position});
}

}  // namespace host
