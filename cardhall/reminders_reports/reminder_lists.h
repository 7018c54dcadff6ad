#pragma once

#include "host_interface/grid/grid.h"

/// The member reminders' lists: which cards a switched-on reminder lists, and handing their phones to the
/// text-message window.
namespace cardhall {

/// What a reminder's number means for its list.
enum class Threshold {
    /// Days from today to the last end date that is listed.
    days_ahead,
    /// The highest balance, count or points that is listed.
    at_most,
};

/// Retrieves the list when its reminder is switched on, with the threshold of the row; leaves it empty when
/// the reminder is off or its row is missing. When the row or the list cannot be read it leaves the list
/// empty and raises its `dberror`. The grid must be bound.
void load_reminder_list(rt::Grid& list, int setting_id, Threshold threshold);

enum class HandOff {
    opened,
    /// "无数据,不能发短信".
    nothing_to_send,
    /// The list has no phone column, or more rows than a 16-bit count holds; nothing is handed over.
    refused,
    /// A row of several has no phone. The count and the phones before it are handed over all the same.
    phone_missing,
};

/// Puts the phones of the rows that the list shows into `is_电话号码` and their count into `is_shoujicount`,
/// then opens `w_sms_main_new`. A single phone goes alone; several go last row first, each followed by ";".
HandOff hand_over_phones(rt::Grid& list, bool has_phones);

}  // namespace cardhall
