#pragma once

#include <optional>
#include <span>

#include "host_interface/database/transaction.h"

/// The reminders' switches and numbers in `kwt_qxqp_car_repair_xxtx`, and the host's globals that mirror
/// them.
namespace cardhall {

/// One reminder: its row, the dialog's box and field that show it, and the globals that mirror it.
struct ReminderSetting {
    int id;
    /// The n of `cbx_n` and `em_n`. The boxes run in the order in which the save writes the rows.
    int box;
    /// Null for the follow-up after a repair, which the host does not read.
    rt::Text* on = nullptr;
    /// The number of the first five is kept as text, the others' as a whole number of 16 bits.
    rt::Text* number_text = nullptr;
    rt::Long* whole_number = nullptr;
};

/// The eleven rows in the order of their ids; there is no row 110.
std::span<const ReminderSetting> reminder_settings();

/// Only the exact text "t" switches a reminder on: not "T", not "t ", not null.
bool is_switched_on(const rt::Text& io);

/// The run time's 16-bit whole number of a stored number: its whole part, held within -32768...32767, never
/// wrapped. Null stays null.
rt::Long as_16_bit(const rt::Decimal& number);

/// A row as stored; nothing when it is missing, which the readers take as "keep what you had" or "off".
struct StoredReminder {
    rt::Text io;
    rt::Text shu;
};
/// Throws `DatabaseError` when the row cannot be read.
std::optional<StoredReminder> read_reminder(rt::Transaction& database, int id);

/// Sets the row's globals from the stored row.
void mirror_in_globals(const ReminderSetting& setting, const StoredReminder& stored);

/// What the operator chose for one reminder.
struct ReminderChoice {
    const ReminderSetting* setting;
    bool on;
    /// Stored exactly as typed, an empty text too.
    rt::Text number;
};

/// Sets the switch globals of the first five reminders to the choices, as after they are stored.
void follow_saved_choices(std::span<const ReminderChoice> choices);

enum class [[nodiscard]] SettingsSaved{all, some_rows_missing, failed};

/// Writes the choices, in their order, as one unit of work: a refused statement stores nothing and the later
/// ones do not run. The switch globals of the first five reminders follow only a commit. A row that is
/// missing is not created.
SettingsSaved save_reminders(rt::Transaction& database, std::span<const ReminderChoice> choices);

}  // namespace cardhall
