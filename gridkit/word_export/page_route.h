#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gridkit/word_export/nvo_dwtoword.h"
#include "gridkit/word_export/word_drawing.h"

namespace gridkit {

/// The grid's printed pages, drawn object by object onto the pages of the active document. The document has
/// its margins and its pages by then.
class PageRoute {
public:
    struct Setting {
        rt::Text units;
        rt::Text version;
        rt::Long footer_height;
        /// The print margins in pixels, known once the document is there.
        long top = 0, left = 0, bottom = 0;
    };
    /// Lists the objects and measures the detail band.
    PageRoute(nvo_dwtoword& exporter, rt::Grid& grid, rt::DataStore& child, const Setting& setting);

    /// The print margins in pixels, once the document has them.
    void take_margins(long top_margin, long left_margin, long bottom_margin);
    /// How far right the report reaches, in points from the page's left edge: the right edge of the object
    /// that reaches farthest, its left margin included. An object that is hidden for every row does not
    /// count.
    rt::Decimal right_edge() const;
    void draw_all();

private:
    /// The names of the objects that print, and how many of them lie in bands that repeat for each row.
    void list_objects();
    /// The detail band's height from its objects' contents for row 1, when it grows with them.
    void measure_detail_band();

    void draw(const std::string& object, long page, long row);
    /// One occurrence of the object; a group's header that the page shows again comes with its offset.
    void draw(const std::string& object, const std::string& band, long page, long row,
              const std::optional<rt::Long>& shown_again);
    /// A group's header that a page shows again, as the group goes on from the page before.
    struct ShownAgain {
        long page = 0;
        rt::RepeatedGroupHeader header;
    };
    /// Where the print shows again the headers of the groups that begin with the row.
    const std::vector<ShownAgain>& headers_shown_again(long first_row);
    /// The object's box in points, and the offset of its band occurrence (pixels for the footer, report
    /// units for the rest); a group's header that the page shows again comes with its offset.
    ObjectBox place(const std::string& object, const std::string& band, long row, rt::Long& band_offset,
                    const std::optional<rt::Long>& shown_again);
    rt::Decimal height_of(const std::string& object, const std::string& band, long row);
    /// How far below the top margin the footer begins, in pixels: the body of a page ends there.
    rt::Long footer_offset() const;
    /// A text that the grid prints over several pages, a box on each with the lines that the page shows;
    /// the first where the row puts it, the others where the grid's print goes on with it.
    void draw_over_pages(const std::string& object, long row, const ObjectBox& box, ObjectStyle style,
                         const std::vector<rt::PrintedPart>& parts, long row_page);
    /// A point of the object in points: for the footer the offset is in pixels.
    rt::Decimal left_of(rt::Long x) const;
    rt::Decimal top_of(rt::Long y, rt::Long band_offset, const std::string& band) const;
    rt::Decimal width_of(const std::string& object) const;
    /// Where an object outside the repeating bands takes the values that it shows on a page.
    struct ShownRow {
        long row = 0;
        /// The page as which the row is worked out: 0 for the row's own.
        long page = 0;
    };
    /// The first row that begins on the page; on a page where none does, the row that runs on to it, worked
    /// out as on that page, which is what the grid's print shows there.
    ShownRow row_shown_on(long page);
    void advance_progress();

    nvo_dwtoword& exporter_;
    rt::Grid& grid_;
    rt::DataStore& child_;
    Setting setting_;
    std::vector<std::string> objects_;
    long repeating_objects_ = 0;
    long drawn_ = 0;
    /// The first row of each printed page, from page 1; 0 for a page on which no row begins.
    std::vector<long> first_rows_;
    /// The headers that each page shows again, by the first row of their groups; read once.
    std::optional<std::map<long, std::vector<ShownAgain>>> shown_again_;
};

/// Whether the band repeats for each row: the detail band and the groups' headers and trailers.
bool repeats_per_row(const std::string& band);

}  // namespace gridkit
