#include "ledgerview/document_classes/documents.h"

#include <set>
#include <string>

#include "host_interface/database/transaction.h"
#include "host_interface/values/display_format.h"

namespace ledgerview {

using namespace rt;

namespace {

/// Writes the grids' changes as one unit of work.
Stored write_together(std::initializer_list<Grid*> grids) {
    UnitOfWork work{sqlca()};
    for (Grid* grid : grids) {
        // A failure that no grid has raised, such as one at the start, is left to the caller to show.
        if (work.failed()) break;
        if (!grid->update(work)) return Stored::refused;
    }
    return !work.failed() && work.commit() ? Stored::yes : Stored::failed;
}

/// Keeps what a grid holds, and puts it back.
class Keep {
public:
    explicit Keep(Grid& grid) : grid_(grid), row_(grid.current_row()) { copy_.copy_full_state(grid); }

    void restore() {
        grid_.copy_full_state(copy_);
        // Every grid of these windows works on `sqlca`, which the copies do not carry.
        grid_.set_trans_object(sqlca());
        grid_.scroll_to_row(row_);
    }

private:
    Grid& grid_;
    int row_;
    DataStore copy_;
};

}  // namespace

int pending_changes(const Grid& header, const Grid& lines) {
    return header.deleted_count() + lines.deleted_count() + lines.modified_count() + header.modified_count();
}

Text next_document_number(const Grid& list, const Text& prefix) {
    // A copy shows the rows that a filter hides as well.
    DataStore all;
    all.copy_full_state(list);
    (void)all.set_filter("");  // no filter is always taken
    all.filter();
    std::set<std::string> taken;
    for (int row = 1; row <= all.row_count(); ++row)
        taken.insert(all.item(row, "yw_code").text().or_empty().str());

    Long serial = list.row_count() + list.filtered_count() + 1;
    const auto number = [&] { return prefix.or_empty() + format(Value{serial}, "0000000"); };
    while (taken.contains(number().str())) serial = serial + 1;
    return number();
}

void stamp_lines(Grid& lines, const Value& number) {
    for (int row = 1; row <= lines.row_count(); ++row) lines.set_item(row, "yw_code", number);
}

Stored store_document(Grid& header, Grid& lines) {
    const int current = header.current_row();
    if (current > 0 && header.row_status(current) == RowStatus::added && lines.has_changes()) {
        header.set_row_status(current, RowStatus::added_modified);
    }
    return write_together({&header, &lines});
}

Stored delete_document(Grid& header, Grid& lines) {
    Keep header_before{header}, lines_before{lines};
    // The document goes with whatever is being typed into it.
    (void)header.accept_text();
    (void)lines.accept_text();
    header.delete_row(header.current_row());
    while (lines.row_count() > 0) lines.delete_row(1);

    const Stored stored = write_together({&header, &lines});
    if (stored == Stored::yes) return stored;
    header_before.restore();
    lines_before.restore();
    return stored;
}

Stored delete_line(Grid& lines, int row) {
    Keep before{lines};
    lines.delete_row(row);
    const Stored stored = write_together({&lines});
    if (stored != Stored::yes) before.restore();
    return stored;
}

std::optional<Decimal> line_amount(const Grid& lines, int row, const Text& column, const Text& data) {
    if (column != "sl" && column != "dj") return std::nullopt;
    const Decimal typed = is_number(data) ? to_decimal(data) : Decimal{0};
    return typed * lines.item(row, column == "sl" ? "dj" : "sl").decimal();
}

Decimal lines_total(const Grid& lines) {
    const int current = lines.current_row();
    return current > 0 ? lines.item(current, "sum").decimal() : Decimal{0};
}

}  // namespace ledgerview
