/*
 * Defines the values that the host shares as globals, given their starting values before main and
 * partly replaced when settings are applied.
 */
#include "host_interface/host/globals.h"

#include <filesystem>

namespace host {
namespace {

// An exception while gs_currentpath is initialised, before main, would end the program, so a
// failed lookup gives a default Text instead.
rt::Text start_folder() {
    std::error_code unknown;
    const auto folder = std::filesystem::current_path(unknown);
    return unknown ? rt::Text{} : rt::Text{folder.string()};
}

}  // namespace

rt::Text gs_operid;
rt::Text gs_opername;
rt::Text g_ry_code;
rt::Long gi_rowcount;
rt::Long use_pycode = 1;
rt::Text gs_userid;

rt::Text gs_searchfile;
rt::Text gs_currentpath = start_folder();
rt::Text is_报表标题 = Settings{}.company;

rt::Text ls_bx, ls_bxtime;
rt::Text ls_cus, ls_custime;
rt::Text ls_recall, ls_recalltime;
rt::Text is_yuyue, is_yuyuetime;
rt::Text is_by, is_bytime;
rt::Text is_微信预约提醒;
rt::Long is_微信预约提醒时间;
rt::Text is_会员卡余额提醒;
rt::Long is_会员卡余额提醒时间;
rt::Text is_会员卡次数提醒;
rt::Long is_会员卡次数提醒时间;
rt::Text is_会员卡积分提醒;
rt::Long is_会员卡积分提醒时间;
rt::Text is_会员卡到期提醒;
rt::Long is_会员卡到期提醒时间;

rt::Text is_电话号码;
rt::Long is_shoujicount;

Settings& settings() {
    static Settings settings;
    return settings;
}

// The two globals set here are copies: a change made directly through settings() does not reach
// them. Any pinyin_search other than "1" gives 0.
void apply_settings(const Settings& chosen) {
    settings() = chosen;
    is_报表标题 = chosen.company;
    use_pycode = chosen.pinyin_search == "1" ? 1 : 0;
}

}  // namespace host
