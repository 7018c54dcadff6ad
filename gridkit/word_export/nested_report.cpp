// Reports nested in a report, drawn from the store that holds one row's rows of the report object. Each run
// places its objects by its own band table, whatever the reports nested in it measured meanwhile.

#include <string>
#include <vector>

#include "common/scope_exit.h"
#include "gridkit/word_export/bands.h"
#include "gridkit/word_export/cell_values.h"
#include "gridkit/word_export/nvo_dwtoword.h"
#include "gridkit/word_export/units.h"
#include "gridkit/word_export/word_drawing.h"

namespace gridkit {

using namespace rt;

namespace {

/// Nested fonts keep their size; a box gets the object's background colour as it stands.
const TextBoxLook nested_look{.font_factor = 1, .passes_fill = true};

/// A report that holds itself, at any depth, would never end.
constexpr int deepest_nesting = 32;

// Objects in other bands are drawn once, with row 1.
bool repeats_for_each_row(const std::string& band) {
    return band == "detail" || is_group_band(band);
}

/// One run: the objects of one nested report, row by row, at a corner given in the report's units.
class NestedReport {
public:
    NestedReport(nvo_dwtoword& exporter, Grid& ads, Text units, Long x, Long y)
        : exporter_(exporter), ads_(ads), units_(std::move(units)), x_(x), y_(y) {
        // One store serves every report nested directly in this one, so the handler is set once
        // here; a failed read then throws and leaves the run.
        nvo_dwtoword::end_on_failed_read(ds_child_);
    }

    // The order matters: the object list is needed to measure the detail band, and the band table
    // must be final before the first object is placed. Objects are drawn one after the other, each
    // through all its rows, not row by row across the objects.
    void draw_all() {
        list_objects();
        exporter_.uf_bandsheight_report(ads_);
        // A copy, because an inner report fills the exporter's table with its own bands while this
        // run is still drawing.
        bands_ = exporter_.is_band_dwc;
        if (lowered(ask(ads_, "DataWindow.Detail.Height.AutoSize")) == "yes") measure_detail_band();
        for (const std::string& object : objects_) {
            const std::string band = lowered(ask(ads_, object + ".Band"));
            // The loop below copies this into its own end, since an inner report sets ii_end_dwc
            // to its own row count in the middle of the loop.
            exporter_.ii_end_dwc = repeats_for_each_row(band) ? ads_.row_count() : 1;
            for (long row = 1, end = exporter_.ii_end_dwc; row <= end; ++row) draw(object, band, row);
        }
    }

private:
    void list_objects() {
        for (const std::string& name : split_at_tabs(ask(ads_, "DataWindow.Objects"))) {
            const Text band = ask(ads_, name + ".band");
            // An object in a band designed without height is left out, unless the band sizes
            // itself. Background and foreground are layers, not stacked bands, so their height
            // does not decide.
            const bool kept = ask_long(ads_, "DataWindow." + band.str() + ".height").or_zero() > 0 ||
                              band == "background" || band == "foreground" ||
                              ask(ads_, "DataWindow." + band.str() + ".Height.AutoSize") == "yes";
            if (kept) objects_.push_back(name);
        }
    }

    // A plain "0" hides the object for every row; any other answer is worked out as an expression
    // for this row.
    bool hidden(const std::string& object, long row) const {
        const Text visible = ask(ads_, object + ".Visible");
        return visible == "0" || uf_getvisible(ads_, row, visible) == "0";
    }

    /// The detail band as tall as its lowest visible object in row 1.
    void measure_detail_band() {
        // Without a detail band the index would be 0 - 1, which heights.at refuses with an
        // exception.
        if (bands_.detail == 0) return;
        Long& height = bands_.detail_height();
        // Starts from nothing, so the designed height has no say: objects ending at 68 and 80 make
        // a band of 80, and a band with no visible object is 0 high.
        height = 0;
        for (const std::string& object : objects_) {
            if (hidden(object, 1) || lowered(ask(ads_, object + ".Band")) != "detail") continue;
            Long bottom;
            if (lowered(ask(ads_, object + ".Height.AutoSize")) == "yes") {
                // A text object's caption does not depend on a row, so it is measured with row 0;
                // columns and computed fields take the text of row 1.
                const long row = lowered(ask(ads_, object + ".type")) == "text" ? 0 : 1;
                bottom = whole(Decimal{ask_long(ads_, object + ".Y")} +
                               exporter_.uf_get_columnheight_report(ads_, row, object, units_));
            } else {
                bottom = ask_long(ads_, object + ".Y") + ask_long(ads_, object + ".height");
            }
            if (height < bottom) height = bottom;
        }
        // Hands the measured height back to the exporter, whose uf_frontbandheight_report reads
        // that table and not this copy.
        exporter_.is_band_dwc = bands_;
    }

    Long band_height(const std::string& band) const {
        for (std::size_t i = 0; i < bands_.names.size(); ++i) {
            if (bands_.names[i] == band) return bands_.heights[i];
        }
        // A band that the report does not have takes no room.
        return 0;
    }

    /// Where the object's band begins for the row, below the report's top. Nothing is paged, so the footer
    /// follows the summary.
    Long band_offset_of(const std::string& band, long row) {
        if (band == "background" || band == "foreground") return 0;
        // The last row is passed instead of the caller's row, which is 1 here: the summary comes
        // below all the rows.
        if (band == "summary") return band_offset(ads_, bands_, "summary", ads_.row_count(), nullptr);
        if (band == "footer")
            return band_offset(ads_, bands_, "summary", ads_.row_count(), nullptr) + band_height("summary");
        return band_offset(ads_, bands_, band, row, nullptr);
    }

    // The corner is added before the conversion, so place and corner become a whole number
    // together, not each by itself. The scale gd_bfb is applied last.
    Decimal left_of(Long x) const { return Decimal{uf_zhuanxiangshu(units_, x + x_, "X")} * gd_bfb; }
    Decimal top_of(Long y, Long band_offset) const {
        return Decimal{uf_zhuanxiangshu(units_, band_offset + y + y_, "Y")} * gd_bfb;
    }

    // Gives the object's height after cutting it at the lower edge of its band. With y 10, height
    // 50 and a band of 40, the bottom of 60 lies beyond the band and 30 remains.
    Decimal height_of(const std::string& object, const std::string& band, long row) {
        const bool grows = lowered(ask(ads_, object + ".Height.AutoSize")) == "yes";
        // Worked out only when called, because counting lines sets up the shared edit anew each
        // time.
        const auto grown = [&] { return exporter_.uf_get_columnheight_report(ads_, row, object, units_); };
        const Long y = ask_long(ads_, object + ".y");
        const Long bottom = grows ? whole(Decimal{y} + grown()) : y + ask_long(ads_, object + ".height");
        Long height;
        if (band != "background" && band != "foreground" &&
            bottom >= ask_long(ads_, "DataWindow." + band + ".Height")) {
            height = ask_long(ads_, "DataWindow." + band + ".Height") - y;
            // An object that begins below its band's end, such as y 50 in a band of 40, would get
            // -10.
            if (height.or_zero() < 0) height = 0;
        } else {
            height = grows ? whole(grown()) : ask_long(ads_, object + ".HEIGHT");
        }
        // A growing detail object is never cut.
        if (grows && band == "detail") height = whole(grown());
        return Decimal{uf_zhuanxiangshu(units_, height, "Y")} * gd_bfb;
    }

    void draw(const std::string& object, const std::string& band, long row) {
        // Visibility is checked for the row itself; a group's header or trailer is passed over
        // unless this row begins or ends the group.
        if (hidden(object, row) || !prints_for_row(ads_, band, row)) return;
        const Long band_offset = band_offset_of(band, row);
        ObjectBox box;
        box.x = left_of(ask_long(ads_, object + ".X"));
        box.y = top_of(ask_long(ads_, object + ".Y"), band_offset);
        box.width = Decimal{uf_zhuanxiangshu(units_, ask_long(ads_, object + ".WIDTH"), "X")} * gd_bfb;
        box.height = height_of(object, band, row);

        ObjectStyle style = read_style(ads_, object);
        WordDrawing drawing{*exporter_.ole_object};
        if (style.type == "text" || style.type == "column" || style.type == "compute") {
            // A background given by an expression is that expression's value for the row.
            if (style.background.str().find('\t') != std::string::npos)
                style.background = uf_getvisible(ads_, row, style.background);
            // The text is fetched before the box is drawn, because counting its printed lines
            // needs both the text and the box.
            const Text text =
                style.type == "text" ? label_text(ads_, object) : uf_getvalue(ads_, row, object);
            drawing.text_box(box, style, text, nested_look, false,
                             printed_lines(ads_, object, row, text, box));
        } else if (style.type == "bitmap") {
            drawing.picture(box, ask(ads_, object + ".Filename"));
        } else if (style.type == "line") {
            // Here the box carries two end points and no size: width holds the place of X2 and
            // height the place of Y2, each with the report's corner added.
            ObjectBox ends;
            ends.x = left_of(ask_long(ads_, object + ".X1"));
            ends.width = left_of(ask_long(ads_, object + ".X2"));
            ends.y = top_of(ask_long(ads_, object + ".Y1"), band_offset);
            ends.height = top_of(ask_long(ads_, object + ".Y2"), band_offset);
            drawing.line(ends, ask(ads_, object + ".Pen.Color"), ask(ads_, object + ".Pen.Style"),
                         style.background);
        } else if (style.type == "ellipse" || style.type == "rectangle" || style.type == "roundrectangle") {
            drawing.shape(box, style.type, ask(ads_, object + ".Brush.Color"),
                          ask(ads_, object + ".Pen.Color"), ask(ads_, object + ".Pen.Style"));
        } else if (style.type == "report") {
            // Loads the inner report's definition first, then its rows for this row, then draws
            // it; retrieval asks the definition for its processing and select, so it cannot come
            // earlier.
            ds_child_.set_data_object(ask(ads_, object + ".DataObject").str());
            exporter_.uf_childreport_retrieve(ads_, ds_child_, object, row);
            // Dividing by gd_bfb takes the scale out of the corner again. The inner run scales its
            // own places, corner included, and would otherwise apply it twice.
            exporter_.uf_export_report(ds_child_, whole(box.x / gd_bfb).or_zero(),
                                       whole(box.y / gd_bfb).or_zero());
            // The inner report measured its own bands; by-name callers see this report's again.
            exporter_.is_band_dwc = bands_;
        }
    }

    nvo_dwtoword& exporter_;
    Grid& ads_;
    const Text units_;
    /// The report's corner in its own units.
    const Long x_, y_;
    std::vector<std::string> objects_;
    // This run's own bands, including the measured detail height; every offset is taken from here.
    BandTable bands_;
    /// Receives the reports nested in this one, one after the other.
    DataStore ds_child_;
};

}  // namespace

void nvo_dwtoword::uf_export_report(Grid& ads, long ai_x, long ai_y) {
    // Thrown before the count goes up, so the count still matches the runs that are open. The
    // guard below lowers it on every later way out, exceptions included.
    if (nesting_ >= deepest_nesting) throw Fault("the nested report " + ads.data_object() + " holds itself");
    ++nesting_;
    const common::ScopeExit depth{[this] { --nesting_; }};

    const Text units = ask(ads, "DataWindow.Units");
    // The corner arrives in the units coded "1" and is turned into the nested report's own, in
    // which its objects are placed.
    const Long x = uf_zhuanhuan("1", units, ai_x, "x");
    const Long y = uf_zhuanhuan("1", units, ai_y, "y");
    const Text processing = ask(ads, "DataWindow.Processing");
    // Decided before the row count is looked at: a composite, which has no rows of its own, must
    // still reach the picture route. A null answer counts as drawable.
    if (processing != "0" && processing != "1" && !processing.is_null()) return uf_to_word_other_report(ads);
    // A report without rows draws nothing at all, its header and footer included.
    if (ads.row_count() == 0) return;
    NestedReport{*this, ads, units, x, y}.draw_all();
}

long nvo_dwtoword::uf_childreport_retrieve(Grid& afds, Grid& ads, const Text& as_report, long ai_row) {
    return uf_report_retrieve(afds, ads, as_report, ai_row);
}

Any nvo_dwtoword::uf_getvalue_report2(Grid& ads, long ai_row, Text as_column_name) {
    return gridkit::uf_getvalue2(ads, ai_row, as_column_name);
}

Text nvo_dwtoword::uf_getvalue_report(Grid& ads, long ai_row, Text as_column_name) {
    return gridkit::uf_getvalue(ads, ai_row, as_column_name);
}

Text nvo_dwtoword::uf_getvisible_report(Grid& ads, long ai_row, Text as_visible) {
    return gridkit::uf_getvisible(ads, ai_row, as_visible);
}

Text nvo_dwtoword::uf_getcompute_report(Grid& ads, long ai_row, Text as_columnname) {
    return gridkit::uf_getcompute(ads, ai_row, as_columnname);
}

// Fills is_band_dwc, the table of nested reports; the outer grid's bands stay in is_band.
void nvo_dwtoword::uf_bandsheight_report(Grid& ads) {
    gridkit::uf_bandsheight(ads, is_band_dwc);
}

// Shares the calculation, and the hidden edit behind it, with the outer grid.
Decimal nvo_dwtoword::uf_get_columnheight_report(Grid& ads, long ai_row, const Text& as_columnname,
                                                 const Text& as_disptype) {
    return uf_get_columnheight(ads, ai_row, as_columnname, as_disptype);
}

int nvo_dwtoword::uf_linecount_report(Grid& ads, long ai_row, const Text& as_columnname,
                                      const Text& as_disptype) {
    return uf_linecount(ads, ai_row, as_columnname, as_disptype);
}

// Relies on is_band_dwc, so uf_bandsheight_report must have run for the same report before.
Long nvo_dwtoword::uf_frontbandheight_report(Grid& ads, const Text& as_band, long ai_row) {
    return band_offset(ads, is_band_dwc, as_band.str(), ai_row, nullptr);
}

// The flag tells the shared route that the report is nested; the outer grid's call passes false.
void nvo_dwtoword::uf_to_word_other_report(Grid& ads) {
    picture_route(ads, true);
}

}  // namespace gridkit
