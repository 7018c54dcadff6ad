#pragma once

#include "host_interface/database/transaction.h"
#include "host_interface/windows/message_box.h"

/// The message boxes that several card windows show. End the unit of work first.
namespace cardhall {

/// The title of the boxes that tell how a save went.
inline constexpr const char* saving_title = "正在存盘...";

/// The refusal of whatever needs a card number and has none.
inline constexpr const char* choose_a_card = "请先选择一个会员卡号";

/// The everyday notice or refusal.
inline void notice(const rt::Text& text, rt::Icon icon = rt::Icon::information) {
    rt::message_box("提示", text, icon);
}

/// With the reason of a commit that failed, which nothing else tells.
inline void report_failed_save() {
    rt::message_box(saving_title, rt::with_reason("存盘失败，请稍后再存!", rt::sqlca().commit_failure()),
                    rt::Icon::stop);
}

inline void report_failed_deletion(const rt::Text& error_text) {
    rt::message_box("错误", "数据删除失败" + error_text.or_empty(), rt::Icon::stop);
}

}  // namespace cardhall
