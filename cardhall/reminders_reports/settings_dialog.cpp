#include "cardhall/reminders_reports/settings_dialog.h"

#include <algorithm>
#include <vector>

#include "cardhall/reminders_reports/settings.h"
#include "host_interface/windows/message_box.h"

namespace cardhall {

using namespace rt;

w_b_hyk_tx_setup::w_b_hyk_tx_setup() : w_response("系统提醒设置", {2300, 1570}) {
    open.extend([this] { load(); });
    // The dialog handles no key of its own, and answers every key with 1 whatever its ancestor answered.
    key.extend([](int, unsigned) { return 1L; });
}

Text w_b_hyk_tx_setup::field_text(int n) {
    if (auto* mask = dynamic_cast<EditMask*>(&field(n))) return mask->text();
    return static_cast<LineEdit&>(field(n)).text();
}

void w_b_hyk_tx_setup::set_field_text(int n, const Text& text) {
    const Text shown = text.or_empty();
    if (auto* mask = dynamic_cast<EditMask*>(&field(n))) return mask->set_text(shown);
    static_cast<LineEdit&>(field(n)).set_text(shown);
}

void w_b_hyk_tx_setup::load() {
    for (const ReminderSetting& setting : reminder_settings()) {
        std::optional<StoredReminder> stored;
        try {
            stored = read_reminder(sqlca(), setting.id);
        } catch (const DatabaseError& error) {
            // A row that cannot be read shows nothing, and the dialog saves nothing until it is opened again.
            if (unread_.is_empty()) unread_ = error.what();
            continue;
        }
        if (stored) mirror_in_globals(setting, *stored);

        // A missing row shows what the globals held; the follow-up has none, and shows nothing.
        const Text io = stored ? stored->io : setting.on ? *setting.on : Text{};
        if (is_switched_on(io)) box(setting.box).set_checked(true);

        if (stored) {
            // As stored: the 16-bit global would show 50000 as 32767, and the next save would keep that.
            set_field_text(setting.box, stored->shu);
        } else if (setting.number_text) {
            set_field_text(setting.box, *setting.number_text);
        } else if (setting.whole_number) {
            set_field_text(setting.box, Value{*setting.whole_number}.text());
        }
    }
    if (!unread_.is_empty()) host::show_database_error(unread_);
}

void w_b_hyk_tx_setup::save() {
    if (!unread_.is_empty()) return host::show_database_error(unread_);

    std::vector<ReminderChoice> choices;
    for (const ReminderSetting& setting : reminder_settings())
        choices.push_back({&setting, box(setting.box).is_checked(), field_text(setting.box)});
    std::ranges::sort(choices, {}, [](const ReminderChoice& choice) { return choice.setting->box; });

    const SettingsSaved saved = [&] {
        // Told stored only later, the globals follow the choices by the save's own step, as at a commit.
        const SavedByWindow saving{sqlca(), *this, title() + "：提醒设置", {}};
        return save_reminders(sqlca(), choices);
    }();
    if (saved == SettingsSaved::all) {
        message_box("提示", "设置成功，重启软件后生效！");
    } else {
        message_box("警告", with_reason("设置失败，请重新设置！", sqlca().commit_failure()), Icon::stop);
    }
}

}  // namespace cardhall
