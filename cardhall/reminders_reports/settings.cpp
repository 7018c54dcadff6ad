#include "cardhall/reminders_reports/settings.h"

#include <vector>

#include "host_interface/host/globals.h"

namespace cardhall {

using namespace rt;
using namespace host;

namespace {

// clang-format off
const ReminderSetting settings[] = {
    {.id = 101, .box = 1,  .on = &ls_bx,            .number_text = &ls_bxtime},
    {.id = 102, .box = 2,  .on = &ls_cus,           .number_text = &ls_custime},
    {.id = 103, .box = 3,  .on = &ls_recall,        .number_text = &ls_recalltime},
    {.id = 104, .box = 4,  .on = &is_yuyue,         .number_text = &is_yuyuetime},
    {.id = 105, .box = 5,  .on = &is_by,            .number_text = &is_bytime},
    {.id = 106, .box = 6},
    {.id = 107, .box = 7,  .on = &is_微信预约提醒,   .whole_number = &is_微信预约提醒时间},
    {.id = 108, .box = 9,  .on = &is_会员卡余额提醒, .whole_number = &is_会员卡余额提醒时间},
    {.id = 109, .box = 10, .on = &is_会员卡次数提醒, .whole_number = &is_会员卡次数提醒时间},
    {.id = 111, .box = 11, .on = &is_会员卡积分提醒, .whole_number = &is_会员卡积分提醒时间},
    {.id = 112, .box = 8,  .on = &is_会员卡到期提醒, .whole_number = &is_会员卡到期提醒时间},
};
// clang-format on

/// The switches that the save mirrors at once; the host reads them for reminders of its own.
bool mirrored_on_save(const ReminderSetting& setting) {
    return setting.number_text != nullptr;
}

}  // namespace

std::span<const ReminderSetting> reminder_settings() {
    return settings;
}

bool is_switched_on(const Text& io) {
    return !io.is_null() && io == "t";
}

Long as_16_bit(const Decimal& number) {
    if (number.is_null()) return null;
    const Decimal whole = number.truncated(0);
    if (whole.compare(Decimal{32767}) == std::partial_ordering::greater) return 32767;
    if (whole.compare(Decimal{-32768}) == std::partial_ordering::less) return -32768;
    return whole.to_long();
}

std::optional<StoredReminder> read_reminder(Transaction& database, int id) {
    const Result read = database.select("select io, shu from kwt_qxqp_car_repair_xxtx where id = :id", id);
    if (!read.found()) return std::nullopt;
    StoredReminder stored;
    read.into(stored.io, stored.shu);
    return stored;
}

void mirror_in_globals(const ReminderSetting& setting, const StoredReminder& stored) {
    if (setting.on) *setting.on = stored.io;
    if (setting.number_text) *setting.number_text = stored.shu;
    if (setting.whole_number) *setting.whole_number = as_16_bit(to_decimal(stored.shu));
}

void follow_saved_choices(std::span<const ReminderChoice> choices) {
    for (const ReminderChoice& choice : choices) {
        if (mirrored_on_save(*choice.setting)) *choice.setting->on = choice.on ? "t" : "f";
    }
}

SettingsSaved save_reminders(Transaction& database, std::span<const ReminderChoice> choices) {
    UnitOfWork work{database};
    bool row_missing = false;
    for (const ReminderChoice& choice : choices) {
        const Text io = choice.on ? "t" : "f";
        const Result written =
            work.execute("update kwt_qxqp_car_repair_xxtx set io = :io, shu = :shu where id = :id", io,
                         choice.number, choice.setting->id);
        if (work.failed()) break;
        if (written.rows_affected() == 0) row_missing = true;
    }
    // The switches are the desk's, which other windows read: they follow a late outcome whether or not the
    // settings are still open.
    work.on_commit([kept = std::vector(choices.begin(), choices.end())] { follow_saved_choices(kept); },
                   Follows::desk);
    if (!work.commit()) return SettingsSaved::failed;
    return row_missing ? SettingsSaved::some_rows_missing : SettingsSaved::all;
}

}  // namespace cardhall
