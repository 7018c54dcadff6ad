#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "sheetwright/renderer/band.h"

namespace sheetwright {

/// The bands that the options ask for, and the order in which they come as the rows go by.
class BandSequence {
public:
    explicit BandSequence(const Rendering& rendering);

    /// The band for an object that lies in that band or layer; nullptr when that is not exported.
    n_dwr_band* of_getband(const rt::Text& name);

    /// Writes every row from the cursor on. `after_step` is told each row that starts a detail, and at last
    /// the row count plus 1; it may be empty. Throws `Interruption`.
    void write(Cursor& cursor, const std::function<void(int row)>& after_step);

private:
    struct Group {
        n_dwr_band* header;
        n_dwr_band* trailer;
        bool starts_page;
        /// The row at which the next group of this level begins; the row count plus 1 after the last.
        int il_groupchangerow = 1;
    };

    n_dwr_band* of_addband(rt::Boolean wanted, BandKind kind, int level = 0);
    int of_groupcount() const;
    bool of_is_newpage(int row) const;
    void close_groups(int row, bool new_page, Cursor& cursor);
    void open_groups(int row, bool new_page, Cursor& cursor);

    const Rendering& rendering_;
    int ii_rows_per_detail;
    std::deque<n_dwr_band> invo_bands;
    /// A band that is switched off is nullptr.
    n_dwr_band* header_;
    n_dwr_band* detail_;
    n_dwr_band* footer_;
    n_dwr_band* summary_;
    /// The outermost first.
    std::vector<Group> groups_;
};

}  // namespace sheetwright
