#include "gridkit/grid_menu/popup_menu.h"

namespace gridkit {

using namespace rt;

const std::vector<m_dw_popmenu_list2::Item>& m_dw_popmenu_list2::items() {
    // "打印预览" raises ue_print and "打印设置" ue_print_setup: the host's windows answer to these names.
    static const std::vector<Item> all{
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
    return all;
}

m_dw_popmenu_list2::m_dw_popmenu_list2() {
    publish("popmenu", &m_dw_popmenu_list2::popmenu);
    publish("click", &m_dw_popmenu_list2::click);
}

void m_dw_popmenu_list2::click(int position) {
    if (position < 1 || position > static_cast<int>(items().size())) return;
    const Item& item = items()[position - 1];
    if (item.event.empty() || !ParentWindow) return;
    ParentWindow->trigger(item.event);
}

std::vector<MenuItem> m_dw_popmenu_list2::menu_items() {
    std::vector<MenuItem> shown;
    for (int position = 1; position <= static_cast<int>(items().size()); ++position) {
        const Item& item = items()[position - 1];
        if (item.event.empty()) {
            shown.push_back({});  // the platform's separator
        } else {
            shown.push_back({item.text, [this, position] { click(position); }});
        }
    }
    return shown;
}

void m_dw_popmenu_list2::popmenu(Window& parent) {
    ParentWindow = parent;
    pop_up_menu(menu_items());
}

}  // namespace gridkit
