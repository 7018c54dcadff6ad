#include "ledgerview/document_classes/documents.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/scope_exit.h"
#include "host_interface/database/transaction.h"
#include "host_interface/values/display_format.h"

namespace ledgerview {

using namespace rt;

namespace {

/// Writes the grids' changes, and then whatever `also` writes, as the one unit of work. The callers begin the
/// work before they change the grids for it, so that a save whose outcome the desk learns only then meets the
/// grids as they were.
Stored write_together(
    UnitOfWork& work, std::initializer_list<Grid*> grids,
    const std::function<void(UnitOfWork&)>& also = [](UnitOfWork&) {}) {
    for (Grid* grid : grids) {
        // A failure that no grid has raised, such as one at the start, is left to the caller to show.
        if (work.failed()) break;
        if (!grid->update(work)) return Stored::refused;
    }
    if (!work.failed()) also(work);
    return !work.failed() && work.commit() ? Stored::yes : Stored::failed;
}

/// A table or column name that a definition gives, fit to stand in a statement as it is.
bool is_plain_name(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
}

/// Deletes every stored line of the document from the table that the lines are saved to: those that the
/// grid holds, those that it hides, and those that could not be read.
void delete_stored_lines(UnitOfWork& work, const Grid& lines, const Text& number) {
    const std::string table = lines.describe("DataWindow.Table.UpdateTable").or_empty().str();
    const std::string column = lines.describe("yw_code.dbname").or_empty().str();
    if (!is_plain_name(table) || !is_plain_name(column)) {
        return work.fail("the lines are saved to no table that a document's lines can be deleted from");
    }
    work.execute("delete from " + table + " where " + column + " = :number", number);
}

bool is_stored(RowStatus status) {
    return status == RowStatus::unchanged || status == RowStatus::modified;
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

Text shown_number(const Grid& header) {
    const int current = header.current_row();
    return current > 0 ? header.item(current, "yw_code").text().or_empty() : Text{""};
}

void put_aside_documents(Grid& header) {
    for (int row = 1; row <= header.row_count(); ++row) {
        const RowStatus status = header.row_status(row);
        if (status == RowStatus::modified || status == RowStatus::added_modified)
            header.set_row_status(row, RowStatus::unchanged);
    }
    if (header.row_count() == 0) return;
    // Both expressions are always taken.
    (void)header.set_filter("1 = 0");
    header.filter();
    (void)header.set_filter("");
}

void stamp_lines(Grid& lines, const Value& number) {
    for (int row = 1; row <= lines.row_count(); ++row) lines.set_item(row, "yw_code", number);
}

Stored store_document(Grid& header, Grid& lines) {
    UnitOfWork work{sqlca()};
    const int current = header.current_row();
    if (current > 0 && header.row_status(current) == RowStatus::added && lines.has_changes()) {
        header.set_row_status(current, RowStatus::added_modified);
    }
    // The other new headers sit out the update as untouched ones; what the update wrote is settled by the
    // work row by row, so they are changed again at once, whatever the outcome.
    std::vector<int> left_before_their_lines;
    for (int row = 1; row <= header.row_count(); ++row) {
        if (row != current && header.row_status(row) == RowStatus::added_modified) {
            left_before_their_lines.push_back(row);
            header.set_row_status(row, RowStatus::unchanged);
        }
    }
    const common::ScopeExit changed_again{[&] {
        for (const int row : left_before_their_lines) header.set_row_status(row, RowStatus::added_modified);
    }};
    return write_together(work, {&header, &lines});
}

namespace {

/// Takes the current document and its lines out of the grids, as a deletion does before it writes.
void take_out_document(Grid& header, Grid& lines) {
    header.delete_row(header.current_row());
    while (lines.row_count() > 0) lines.delete_row(1);
}

/// Puts the grids back as they were kept unless the work is stored: at once after a failure, and once
/// the desk learns it for a save whose outcome was unknown, whose window shows what the save wrote until
/// then. Given before the grids join the work, it runs after their own steps have undone their writing.
void put_back_unless_stored(UnitOfWork& work, std::vector<std::shared_ptr<Keep>> kept) {
    work.on_rollback([kept = std::move(kept)] {
        for (const auto& grid : kept) grid->restore();
    });
}

}  // namespace

Stored delete_document(Grid& header, Grid& lines) {
    auto header_before = std::make_shared<Keep>(header);
    auto lines_before = std::make_shared<Keep>(lines);
    // An edit that is refused goes with the document.
    (void)header.accept_text();
    (void)lines.accept_text();
    const int current = header.current_row();
    // Only a stored document has lines in the database; a new one may carry another's number.
    const Text number = current > 0 && is_stored(header.row_status(current))
                            ? header.item(current, "yw_code").text()
                            : Text{};
    UnitOfWork work{sqlca()};
    take_out_document(header, lines);
    put_back_unless_stored(work, {std::move(header_before), std::move(lines_before)});
    return write_together(work, {&header, &lines}, [&](UnitOfWork& within) {
        if (!number.is_null() && !is_blank(number)) delete_stored_lines(within, lines, number);
    });
}

Stored delete_line(Grid& lines, int row) {
    UnitOfWork work{sqlca()};
    auto before = std::make_shared<Keep>(lines);
    lines.delete_row(row);
    put_back_unless_stored(work, {std::move(before)});
    return write_together(work, {&lines});
}

bool reread_lines(Grid& lines, const Text& number) {
    Keep before{lines};
    if (lines.retrieve(number) >= 0) return true;
    before.restore();
    return false;
}

std::optional<Decimal> line_amount(const Grid& lines, int row, const Text& column, const Text& data) {
    if (column != "sl" && column != "dj") return std::nullopt;
    const Decimal typed = is_number(data) ? to_decimal(data) : Decimal{0};
    const Decimal product = typed.times_rounded(lines.item(row, column == "sl" ? "dj" : "sl").decimal());
    return product.places() > 2 ? product.rounded(2) : product;
}

Decimal lines_total(const Grid& lines) {
    const int current = lines.current_row();
    return current > 0 ? lines.item(current, "sum").decimal() : Decimal{0};
}

}  // namespace ledgerview
