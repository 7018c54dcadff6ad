#pragma once

#include "host_interface/values/text.h"

namespace host {

/// The operator's code and name. Both are set, and not null, before any window opens.
extern rt::Text gs_operid;
extern rt::Text gs_opername;
/// The operator's code as the query windows read it; one that begins with "A" or "a" sees less.
extern rt::Text g_ry_code;
/// The number of lines of the document that is about to be printed, for hosts that cut their paper to fit.
extern rt::Long gi_rowcount;
/// 1 lets the part-name lists be searched by their pinyin codes.
extern rt::Long use_pycode;
/// The operator's code once more, under which the column layouts are kept.
extern rt::Text gs_userid;

/// The INI file in which the grids' custom filter conditions are saved.
extern rt::Text gs_searchfile;
/// The folder that the application started in, to which a save dialog's wandering is undone.
extern rt::Text gs_currentpath;
/// The first title line of what the print tool prints: the company's name.
extern rt::Text is_报表标题;

/// The reminders' switches ("t" on) and numbers, as the reminder settings were last loaded or saved. The
/// numbers of the first five are texts; the others are whole numbers that fit in 16 bits.
extern rt::Text ls_bx, ls_bxtime;          // insurance renewal
extern rt::Text ls_cus, ls_custime;        // customers' birthdays
extern rt::Text ls_recall, ls_recalltime;  // driving licences
extern rt::Text is_yuyue, is_yuyuetime;    // vehicle licences
extern rt::Text is_by, is_bytime;          // maintenance
extern rt::Text is_微信预约提醒;           // appointments taken online, every so many seconds
extern rt::Long is_微信预约提醒时间;
extern rt::Text is_会员卡余额提醒;  // member cards' balances
extern rt::Long is_会员卡余额提醒时间;
extern rt::Text is_会员卡次数提醒;  // member cards' uses left
extern rt::Long is_会员卡次数提醒时间;
extern rt::Text is_会员卡积分提醒;  // member cards' points
extern rt::Long is_会员卡积分提醒时间;
extern rt::Text is_会员卡到期提醒;  // member cards' end dates
extern rt::Long is_会员卡到期提醒时间;

/// The phone numbers handed to the text-message window `w_sms_main_new`, each followed by ";" when there
/// are several, and how many there are.
extern rt::Text is_电话号码;
extern rt::Long is_shoujicount;

/// What the settings file may change.
struct Settings {
    /// Who works at this desk unless the command line says otherwise.
    rt::Text operator_code = "01";
    /// The key of the cards' data sector: 12 hexadecimal digits.
    rt::Text sector_key = "3C9A5E71D2B8";
    /// The code of the one operator who may adjust where cards are printed on.
    rt::Text print_operator = "863";
    /// The two header lines of printed documents, which layouts get from `gf_zgs()` and `gf_gs()`.
    rt::Text company = "顺达汽车服务有限公司";
    rt::Text shop = "顺达汽车维修中心";
    /// "1" searches part names by their pinyin initials as they are typed, "0" does not.
    rt::Text pinyin_search = "1";
};

Settings& settings();
/// Makes them the settings, and sets the globals that follow from them.
void apply_settings(const Settings& chosen);

}  // namespace host
