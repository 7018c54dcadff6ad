#pragma once

#include "host_interface/windows/geometry.h"

namespace cardhall::settlement {

struct StatementLayout {
    rt::Size window;
    const char* hint_caption;
    /// Two lines of the hint's face high, which its design cuts to a line and a half.
    rt::Rect hint;
    rt::Rect hint_frame;
    rt::Rect rows_frame;
    /// Below the frame's caption, which the grid would cover where its design puts it.
    rt::Rect rows;
    rt::Rect save_button;
    rt::Rect cancel_button;
};

/// How the three statement windows differ, apart from the events that only one of them has.
struct StatementKind {
    StatementLayout layout;
    const char* rows_definition;

    /// What the opening writes on the head and on every row; nullptr for nothing.
    const char* remark = nullptr;
    /// The opening neither looks for unapproved statements nor minds that nothing is owed, and it puts a
    /// blank row before the loaded ones.
    bool always_opens = false;
    /// Rows can be paid by member card. Their `cp` is then the card's plate, which each save reads again, and
    /// not the document's. The window then also has 打印卡 and 使用提示.
    bool takes_cards = false;
    /// The opening and the pick by vehicle start each row's discount at 0 and not empty.
    bool discount_starts_at_zero = false;
    /// The pick by vehicle leaves out ledger rows whose kind is null or "已付清".
    bool vehicle_pick_tests_kind = false;

    /// `ue_other` lets a row pass that has a discount and no amount.
    bool discount_alone_is_enough = false;
    /// What `ue_sh` remarks on a ledger row that it settles; nullptr leaves the remark alone.
    const char* settled_remark = nullptr;
    /// `ue_save` ends silently when nothing has changed.
    bool skips_unchanged_save = false;

    /// `ue_delete` takes the last head row and complains when there is none; otherwise the first, silently.
    bool deletes_last_head = false;
    /// `ue_delete` reports a failure for a statement that was never stored.
    bool deleting_unstored_fails = false;
};

inline constexpr StatementLayout card_layout{.window = {2446, 1850},
                                             .hint_caption = "结算单收款说明",
                                             .hint = {96, 104, 2226, 140},
                                             .hint_frame = {64, 36, 2290, 212},
                                             .rows_frame = {73, 264, 2254, 1260},
                                             .rows = {105, 346, 2149, 1164},
                                             .save_button = {567, 1684, 315, 112},
                                             .cancel_button = {1614, 1680, 315, 112}};

inline constexpr StatementLayout recharge_layout{.window = {2446, 1600},
                                                 .hint_caption = "会员卡收款说明",
                                                 .hint = {101, 104, 2231, 140},
                                                 .hint_frame = {64, 36, 2290, 212},
                                                 .rows_frame = {73, 264, 2272, 1076},
                                                 .rows = {105, 346, 2167, 984},
                                                 .save_button = {553, 1456, 315, 112},
                                                 .cancel_button = {1403, 1456, 315, 112}};

inline constexpr StatementKind customer_statement{.layout = card_layout,
                                                  .rows_definition = "dw_car_cw_ysjsd_vip_public_detail",
                                                  .takes_cards = true,
                                                  .settled_remark = "会员卡支付",
                                                  .skips_unchanged_save = true};

inline constexpr StatementKind money_recharge_statement{
    .layout = recharge_layout,
    .rows_definition = "dw_car_cw_ysjsd_customer_vip_shoukuan",
    .remark = "会员卡充金额收款",
    .always_opens = true,
    .discount_starts_at_zero = true,
    .vehicle_pick_tests_kind = true,
    .deletes_last_head = true};

inline constexpr StatementKind count_recharge_statement{
    .layout = recharge_layout,
    .rows_definition = "dw_car_cw_ysjsd_customer_public_detail",
    .remark = "会员次卡收款",
    .discount_starts_at_zero = true,
    .vehicle_pick_tests_kind = true,
    .discount_alone_is_enough = true,
    .deleting_unstored_fails = true};

}  // namespace cardhall::settlement
