#pragma once

#include "host_interface/grid/grid.h"

/// The rules for a card's points: its totals in `hykjfb`, and the two kinds of record that move them.
namespace cardhall {

/// What tells credits from redemptions.
struct PointsRecords {
    /// Lists one card's records.
    const char* definition;
    const char* date_column;
    const char* item_column;
    const char* points_column;
    /// Where a record keeps its item's code; nullptr when it does not.
    const char* code_column;
    /// Selects the code and the points of the item with a given name.
    const char* item_by_name;
    /// Moves a card's totals by some points.
    const char* move_totals;
};

/// Raise the points earned, available and remaining.
extern const PointsRecords points_credits;
/// Raise the points used and lower those available and remaining, below zero if need be.
extern const PointsRecords gift_redemptions;

/// Gives the card a points row of zeros unless it has one.
void ensure_points_row(rt::UnitOfWork& work, const rt::Text& card);

/// Fills in what follows from a record's item. An unknown item has no code and 0 points.
void fill_from_item(rt::Transaction& database, const PointsRecords& kind, const rt::Text& item,
                    const rt::GridRow& record);

/// Stores the grid's changes and moves the card's totals by the added records, as one unit of work.
/// Correcting or removing a stored record moves nothing. False after a failure.
[[nodiscard]] bool save_points(rt::Transaction& database, const PointsRecords& kind, const rt::Text& card,
                               rt::Grid& records);

}  // namespace cardhall
