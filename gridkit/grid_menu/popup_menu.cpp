/*
 * Builds the menu from one table whose rows give an item's name, caption and event, so the table's
 * order is the menu's order. The constructor then publishes popmenu by name, and an event is
 * triggered only when its item is picked.
 */
#include "gridkit/grid_menu/popup_menu.h"

namespace gridkit {

using namespace rt;

m_dw_popmenu_list2::m_dw_popmenu_list2() {
    struct Command {
        std::string_view name;
        const char* text;
        std::string_view event;
    };
    // "打印预览" raises ue_print and "打印设置" ue_print_setup: the host's windows answer to these names.
    static constexpr Command commands[] = {
        {"m_sort", "综合排序", "ue_sort"},
        {"m_filter", "条件过滤", "ue_filter"},
        {"m_-3", "-", ""},
        {"m_find", "字符查找", "ue_find"},
        {"m_replace", "字符替换", "ue_replace"},
        {"m_-4", "-", ""},
        {"m_count", "统计指标", "ue_statistic"},
        {"m_visible", "字段显示", "ue_visible"},
        {"m_-5", "-", ""},
        {"m_导出数据", "导出数据", "ue_daochu"},
        {"m_-", "-", ""},
        {"m_图形分析", "图形分析", "ue_graph"},
        {"m_abc分析", "ABC分析", "ue_abc_graph"},
        {"m_-6", "-", ""},
        {"m_preview", "打印预览", "ue_print"},
        {"m_print", "打印设置", "ue_print_setup"},
    };
    for (const Command& command : commands) {
        // A row without an event gets no action; here these are the "-" rows.
        if (command.event.empty()) {
            add_item(command.name, command.text);
        } else {
            // The capture copies the view, not the characters; it outlives the constructor because
            // every event is a string literal.
            add_item(command.name, command.text, [this, event = command.event] { trigger_on_parent(event); });
        }
    }
    publish("popmenu", &m_dw_popmenu_list2::popmenu);
}

}  // namespace gridkit
