#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/expression/context.h"
#include "platform/grid/definition/report_object.h"

namespace rt {

class GridModel;

/// One band as it is shown for one row. Measures are layout units.
struct Strip {
    BandId band;
    /// The first row of a line or a group's header; the last of a trailer or the summary.
    int row = 0;
    int top = 0;
    int height = 0;

    int bottom() const { return top + height; }
};

/// A printed page shows the body from `top` to `bottom`, between the header and the footer.
struct Page {
    int top = 0;
    int bottom = 0;
    /// The rows that begin on it.
    expression::RowRange rows;
    /// Whether the headers of the groups and nested reports that go on from the page before stand above it.
    bool repeats_headers = false;
};

/// Where a grid's bands lie. The body is one long run of group headers, detail lines, group trailers and the
/// summary; a screen scrolls over it and pages cut it. Each is worked out when it is first needed and kept
/// until the grid changes, and so are the spans that point into them.
///
/// An expression that decides a height may itself ask for pages or heights. It is told of one page, and of
/// the height in the definition.
class GridLayout {
public:
    explicit GridLayout(const GridModel& model) : model_(model) {}

    /// These two stand outside the body, and their `top` is 0.
    Strip header(int row) const;
    Strip footer(int row) const;

    std::span<const Strip> body() const;
    int body_height() const;
    /// The strips that reach into that stretch of the body.
    std::span<const Strip> body_between(int top, int bottom) const;
    /// The strip of that band to which the row belongs; nothing when the body has none.
    std::optional<Strip> find(BandId band, int row) const;
    /// Header, body and footer, as a nested report shows them.
    int whole_height() const;
    int row_height(int row) const;

    /// There is at least one.
    std::span<const Page> pages() const;
    int page_count() const { return static_cast<int>(pages().size()); }
    /// From 1: the page on which the row begins. A row that does not exist counts as the nearest one.
    int page_of(int row) const;
    /// A number that is no page counts as the nearest one.
    const Page& page(int number) const;

private:
    Strip strip(BandId band, int row, int top) const;
    std::vector<Strip> stack_body() const;
    std::uint64_t version() const;

    const GridModel& model_;
    mutable std::optional<std::uint64_t> version_;
    mutable std::vector<Strip> body_;
    /// Empty until they are needed.
    mutable std::vector<Page> pages_;
    mutable bool stacking_ = false;
    mutable bool paginating_ = false;
};

}  // namespace rt
