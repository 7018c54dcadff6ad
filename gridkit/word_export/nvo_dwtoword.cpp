/*
 * Runs the export of a grid to the word processor, from the caller's request to the finished
 * document. The entry point picks a route by the grid's processing style: drawn pages for tabular
 * styles, a picture for others, while the table route has an entry of its own. Each route runs
 * inside shown_or_told, which turns an automation failure into a message. The drawing route opens
 * the progress bar and a hidden edit, measures the report, connects, sets up the pages and only
 * then draws. The connection, the band table and the current page are members shared by these
 * steps, so their order matters.
 */
#include "gridkit/word_export/nvo_dwtoword.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "gridkit/word_export/cell_values.h"
#include "gridkit/word_export/page_route.h"
#include "gridkit/word_export/progress_bar.h"
#include "gridkit/word_export/route_end.h"
#include "gridkit/word_export/units.h"
#include "host_interface/windows/environment.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/window.h"

namespace gridkit {

using namespace rt;

namespace {

constexpr const char* word_class = "word.application";
constexpr long page_break = 1;
constexpr long go_to_page_code = 1;
/// The word processor's code for a page turned on its side.
constexpr long landscape = 1;
// 72 points over 96 pixels is 0.75, so paper 794 pixels wide is 595.5 points wide.
const Decimal points_per_paper_pixel = Decimal::from_units(75, 2);

/// The code of the last connection attempt.
Text connection_failure(int code) {
    return "OLE无法连接!错误号：" + to_text(Long{code}) + "\r\n请确认您是否装了OFFICE!";
}

}  // namespace

// Makes the methods callable by name. The strings are what by-name callers use, so a method can be
// renamed in the code but its string has to stay.
nvo_dwtoword::nvo_dwtoword() {
    publish("uf_datawindow_to_word", &nvo_dwtoword::uf_datawindow_to_word);
    publish("uf_to_word_other", &nvo_dwtoword::uf_to_word_other);
    publish("uf_grid_to_word", &nvo_dwtoword::uf_grid_to_word);
    publish("uf_setposition", &nvo_dwtoword::uf_setposition);
    publish("uf_bandsheight", &nvo_dwtoword::uf_bandsheight);
    publish("uf_get_columnheight", &nvo_dwtoword::uf_get_columnheight);
    publish("uf_linecount", &nvo_dwtoword::uf_linecount);
    publish("uf_report_retrieve", &nvo_dwtoword::uf_report_retrieve);
    publish("uf_export_report", &nvo_dwtoword::uf_export_report);
    publish("uf_childreport_retrieve", &nvo_dwtoword::uf_childreport_retrieve);
    publish("uf_getvalue_report2", &nvo_dwtoword::uf_getvalue_report2);
    publish("uf_getvalue_report", &nvo_dwtoword::uf_getvalue_report);
    publish("uf_getvisible_report", &nvo_dwtoword::uf_getvisible_report);
    publish("uf_getcompute_report", &nvo_dwtoword::uf_getcompute_report);
    publish("uf_bandsheight_report", &nvo_dwtoword::uf_bandsheight_report);
    publish("uf_get_columnheight_report", &nvo_dwtoword::uf_get_columnheight_report);
    publish("uf_linecount_report", &nvo_dwtoword::uf_linecount_report);
    publish("uf_frontbandheight_report", &nvo_dwtoword::uf_frontbandheight_report);
    publish("uf_to_word_other_report", &nvo_dwtoword::uf_to_word_other_report);
    // From here on the published name differs from the member's: each member passes its arguments
    // to the free function that bears the published name.
    publish("uf_getvalue", &nvo_dwtoword::getvalue);
    publish("uf_getvalue2", &nvo_dwtoword::getvalue2);
    publish("uf_getvisible", &nvo_dwtoword::getvisible);
    publish("uf_getcompute", &nvo_dwtoword::getcompute);
    publish("uf_getrgb", &nvo_dwtoword::getrgb);
    publish("uf_cncharnum", &nvo_dwtoword::cncharnum);
    publish("uf_zhuanxiangshu", &nvo_dwtoword::zhuanxiangshu);
    publish("uf_zhuan_pbunit", &nvo_dwtoword::zhuan_pbunit);
    publish("uf_zhuanhuan", &nvo_dwtoword::zhuanhuan);
    publish("GetCurrentDirectoryA", &nvo_dwtoword::GetCurrentDirectoryA);
}

nvo_dwtoword::~nvo_dwtoword() = default;

Text nvo_dwtoword::getvalue(Grid& adw, long ai_row, Text as_column_name) {
    return gridkit::uf_getvalue(adw, ai_row, as_column_name);
}
Any nvo_dwtoword::getvalue2(Grid& adw, long ai_row, Text as_column_name) {
    return gridkit::uf_getvalue2(adw, ai_row, as_column_name);
}
Text nvo_dwtoword::getvisible(Grid& adw, long ai_row, Text as_visible) {
    return gridkit::uf_getvisible(adw, ai_row, as_visible);
}
Text nvo_dwtoword::getcompute(Grid& adw, long ai_row, Text as_columnname) {
    return gridkit::uf_getcompute(adw, ai_row, as_columnname);
}
Long nvo_dwtoword::getrgb(Long al_color, Text as_str) {
    return gridkit::uf_getrgb(al_color, as_str);
}
Long nvo_dwtoword::cncharnum(Text as_string) {
    return gridkit::uf_cncharnum(as_string);
}
Long nvo_dwtoword::zhuanxiangshu(Text as_type, Long al_num, Text as_xy) {
    return gridkit::uf_zhuanxiangshu(as_type, al_num, as_xy);
}
Long nvo_dwtoword::zhuan_pbunit(Text as_disptype, Long al_num, Text as_xy) {
    return gridkit::uf_zhuan_pbunit(as_disptype, al_num, as_xy);
}
Long nvo_dwtoword::zhuanhuan(Text as_ytype, Text as_mtype, Long al_num, Text as_xy) {
    return gridkit::uf_zhuanhuan(as_ytype, as_mtype, al_num, as_xy);
}

// Returns whether the route ran to its end. Only automation failures are caught and told here; a
// Fault for a missing window, for one, goes on to the caller.
bool nvo_dwtoword::shown_or_told(const std::function<void()>& route) {
    // Cleared for each export, as a failed show in an earlier one may have left it set.
    unsaved_ = false;
    try {
        route();
        return true;
    } catch (const AutomationFailure& failure) {
        message_box("保存错误", failure.what());
        return false;
    }
}

void nvo_dwtoword::show(OleObject& word) {
    try {
        word.application().set("visible", true);
    } catch (const AutomationFailure&) {
        // Marked before the failure goes on, so that the mark outlives the exception;
        // shown_or_told clears it only when the next export starts.
        unsaved_ = true;
        throw;
    }
}

// Tries a word processor that is already running and starts a new one only if that fails. On
// success ole_object is set; on failure it is empty again and the user has been told, so a caller
// just has to stop.
bool nvo_dwtoword::connect(Failure failure) {
    ole_object = std::make_unique<OleObject>();
    int code = ole_object->connect_to_object("", word_class);
    if (code != 0) code = ole_object->connect_to_new_object(word_class);
    if (code == 0) return true;
    // Reset so that no unconnected object is left for later code to take as a connection.
    ole_object.reset();
    message_box("OLE错误", failure == Failure::with_advice ? connection_failure(code)
                                                           : "OLE无法连接!错误号:" + to_text(Long{code}));
    return false;
}

// Moves the document to the page, but the grid by one page whatever the number is, so calls have
// to follow the grid's page order. page_grid_ must be set before.
void nvo_dwtoword::go_to_page(long page) {
    select_page(page);
    page_grid_->scroll_next_page();
}

void nvo_dwtoword::select_page(long page) {
    // Saves a call into the word processor for every object that stays on the page.
    if (page == ii_nowpage) return;
    (*ole_object)("selection")("goto", {go_to_page_code, 1, page});
    // Noted after the jump, so a jump that throws does not count as done.
    ii_nowpage = page;
}

// Needs is_band filled by uf_bandsheight first. Besides giving the offset it moves the document's
// selection to the page that prints the band, so that what is drawn next lands there.
Long nvo_dwtoword::uf_frontbandheight(Grid& adw, const Text& as_band, long ai_row) {
    const std::function<void(long)> to_page = [this](long page) { select_page(page); };
    return band_offset(adw, is_band, as_band.str(), ai_row, &to_page);
}

void nvo_dwtoword::uf_bandsheight(Grid& adw) {
    gridkit::uf_bandsheight(adw, is_band);
}

// Gives the height in the units that as_disptype names. A font height of -10 counts as 10 points,
// so one line takes (1 × 10 + 1) × 6 = 66 layout units.
Decimal nvo_dwtoword::uf_get_columnheight(Grid& adw, long ai_row, const Text& as_columnname,
                                          const Text& as_disptype) {
    const Long font_height = ask_long(adw, as_columnname.str() + ".Font.Height");
    const long points = font_height.or_zero() < 0 ? -font_height.or_zero() : font_height.or_zero();
    const long lines = ask(adw, as_columnname.str() + ".Height.AutoSize") == "yes"
                           ? uf_linecount(adw, ai_row, as_columnname, as_disptype)
                           : 1;
    // Six layout units for each point of a line, and one point more for the line. Lines that wrap stand
    // farther apart in the grid's print, whose box grows by their pitch and keeps its padding: the edit has
    // the object's face and size from counting them, and gives the height of that box, so that the box
    // holds every line that the grid prints in it.
    long height = (lines * points + lines) * 6;
    if (lines > 1 && mle_dwlinecount) height = pixels_to_units(mle_dwlinecount->grown_height(lines), Axis::y);
    // Layout units need no conversion; the other codes go through pixels.
    if (as_disptype == "0") return height;
    const Decimal pixels = units_to_pixels(static_cast<int>(height), Axis::y);
    if (as_disptype == "1") return pixels;
    // Dividing by 0.096 makes 1000 of 96 pixels, which is a thousandth of an inch for each unit.
    if (as_disptype == "2") return pixels / Decimal::from_units(96, 3);
    // Dividing by 0.0378 makes 1000 of 37.8 pixels.
    if (as_disptype == "3") return pixels / Decimal::from_units(378, 4);
    // A code that is none of the four gives no height.
    return 0;
}

// Lets a hidden edit wrap the text: it takes on the object's font, border and width, receives the
// text and is asked for its lines. The edit is shared, so it keeps this look until the next call,
// and uf_get_columnheight relies on that for the grown height.
int nvo_dwtoword::uf_linecount(Grid& adw, long ai_row, const Text& as_columnname, const Text& as_disptype) {
    // Before uf_setposition and after close_progress_bar there is no edit, and a text counts as
    // one line.
    if (!mle_dwlinecount) return 1;
    MultiLineEdit& edit = *mle_dwlinecount;
    const std::string& name = as_columnname.str();
    edit.set_face_name(ask(adw, name + ".Font.Face"));
    const Text border = ask(adw, name + ".Border");
    if (border == "0" || border == "1" || border == "2" || border == "3" || border == "4")
        edit.set_border(false);
    if (border == "5") edit.set_border_style(Edge::lowered);
    if (border == "6") edit.set_border_style(Edge::raised);
    edit.set_text_size(static_cast<int>(ask_long(adw, name + ".Font.Height").or_zero()));
    edit.set_weight(static_cast<int>(ask_long(adw, name + ".Font.Weight").or_zero()));
    edit.set_italic(ask(adw, name + ".Font.Italic") == "1");
    const Long width = uf_zhuan_pbunit(as_disptype, ask_long(adw, name + ".Width"), "x");
    Rect bounds = edit.bounds();
    // Only the width decides where lines wrap; the edit keeps the place and height it was opened
    // with.
    bounds.width = static_cast<int>(width.or_zero());
    edit.set_bounds(bounds);
    const Text type = lower(trim(ask(adw, name + ".Type")));
    if (type == "text") edit.set_text(label_text(adw, name));
    if (type == "column" || type == "compute")
        edit.set_text(gridkit::uf_getvalue(adw, ai_row, as_columnname));
    // An empty text still takes the height of one line.
    return std::max(edit.line_count(), 1);
}

long nvo_dwtoword::GetCurrentDirectoryA(long nBufferLength, Text& lpBuffer) {
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    // The length must stay below the buffer's, which leaves room for a closing zero: a folder of
    // 10 characters needs at least 11. On failure the result is 0 and lpBuffer is left as it was.
    if (error || static_cast<long>(folder.size()) >= nBufferLength) return 0;
    lpBuffer = folder;
    return static_cast<long>(folder.size());
}

// Opens the progress bar over the middle of the grid, and with it the hidden edit that counts
// lines. The grid must be a control on a window. Both controls stay open until close_progress_bar.
void nvo_dwtoword::uf_setposition(Grid& adw) {
    auto* on_window = dynamic_cast<Control*>(&adw);
    if (!on_window) throw Fault("the grid to export stands on no window");
    Control& control = *on_window;
    const Rect at = control.bounds();
    // A grid at 100 that is 2000 wide puts the bar at 100 + 1000 - 727 = 373, still relative to
    // the grid's container.
    long x = static_cast<long>(at.x + at.width * 0.5 - 727);
    long y = static_cast<long>(at.y + at.height * 0.5 - 86);
    // Containers between the grid and its window add their places.
    for (Container* parent = &control.parent(); auto* inner = dynamic_cast<Control*>(parent);
         parent = &inner->parent()) {
        // The walk ends at the first parent that is no control itself, so the window's own place
        // is not added.
        x += inner->bounds().x;
        y += inner->bounds().y;
    }
    Window& window = control.window();
    uo_jdt = open_progress_bar(window, static_cast<int>(x), static_cast<int>(y));
    mle_dwlinecount =
        window.open_control<MultiLineEdit>("mle_dwlinecount", {.at = {0, 0, 0, 2000}, .visible = false});
}

// May be called when nothing was opened, or twice: each control is checked first and its reference
// emptied afterwards, after which uf_linecount answers 1.
void nvo_dwtoword::close_progress_bar() {
    if (uo_jdt) {
        uo_jdt->set_visible(false);
        uo_jdt->close();
    }
    uo_jdt = {};
    if (mle_dwlinecount) mle_dwlinecount->window().close_control(*mle_dwlinecount);
    mle_dwlinecount = {};
}

void nvo_dwtoword::uf_datawindow_to_word(Grid& adw) {
    const Text units = ask(adw, "DataWindow.Units");
    const Text processing = ask(adw, "DataWindow.Processing");
    // Styles other than "0" and "1" go the picture route; a null answer is treated as one that can
    // be drawn.
    if (processing != "0" && processing != "1" && !processing.is_null()) return uf_to_word_other(adw);

    const std::optional<Environment> environment = rt::environment();
    // Without the version nothing is drawn, since the drawing route is handed it.
    if (!environment) return message_box("提示", "取版本号时发生错误");
    bool whole = true;
    if (!shown_or_told([&] { whole = draw_pages(adw, units, to_text(Long{environment->major_revision})); }))
        return;
    // Told once the document is shown.
    if (!whole) message_box("提示", "报表比WORD最宽的页面还宽，页面右边以外的部分显示不出来！");
}

void nvo_dwtoword::uf_to_word_other(Grid& adw) {
    (void)shown_or_told([&] { picture_route(adw, false); });
}

// The result stays 0 when the route fails, as the assignment is then never reached.
int nvo_dwtoword::uf_grid_to_word(Grid& adw) {
    int made = 0;
    (void)shown_or_told([&] { made = table_route(adw); });
    return made;
}

// Returns false only when the report is wider than the widest page it could get. Leaving early for
// want of rows or of a connection returns true, so that the caller adds no warning about the
// width.
bool nvo_dwtoword::draw_pages(Grid& adw, const Text& units, const Text& version) {
    DataStore ds_child;
    end_on_failed_read(ds_child);
    RouteEnd end{*this};
    end.busy();
    // Comes before the progress bar and the word processor, so an empty grid opens neither.
    if (adw.row_count() == 0) return true;
    // Has to precede the route's set-up: measuring the detail band needs the edit that is opened
    // here.
    uf_setposition(adw);

    // The object list and the detail band's measure come before the word processor is touched.
    page_grid_ = &adw;
    PageRoute route{
        *this,
        adw,
        ds_child,
        {.units = units, .version = version, .footer_height = ask_long(adw, "DataWindow.Footer.Height")}};

    end.redraw_off(adw);
    // The user has already been told by connect, so the export ends without another message.
    if (!connect(Failure::with_advice)) return true;
    const Automation word = ole_object->application();
    word.set("visible", false);
    word("documents")("add");

    long margins[4];
    // Vertical and horizontal sides alternate, so an even index converts along Y and an odd one
    // along X.
    const char* sides[] = {"Top", "Left", "Bottom", "Right"};
    for (int i = 0; i < 4; ++i) {
        const Long margin = ask_long(adw, std::string{"DataWindow.Print.Margin."} + sides[i]);
        margins[i] = uf_zhuanxiangshu(units, margin, i % 2 == 0 ? "Y" : "X").or_zero();
    }
    for (int i = 0; i < 4; ++i) {
        (*ole_object)("activedocument")("pagesetup")
            .set(std::string{sides[i]} + "Margin", Decimal{margins[i]} * gd_bfb);
    }
    route.take_margins(margins[0], margins[1], margins[2]);
    // The full width is the right edge of the objects plus the right margin, scaled like the
    // objects.
    const bool whole =
        set_up_page(*ole_object, adw, units, route.right_edge() + Decimal{margins[3]} * gd_bfb);

    (*ole_object)("activedocument")("background")("fill")("forecolor")
        .set("rgb", ask_long(adw, "DataWindow.Color"));
    (*ole_object)("activedocument")("background")("fill").set("visible", true);
    (*ole_object)("activedocument")("background")("fill")("solid");

    const long page_count = ask_long(adw, "evaluate('pagecount()',1)").or_zero();
    // A new document has one page already, so a report of 3 pages needs 2 breaks. All pages exist
    // before drawing, which lets select_page jump to any of them.
    for (long page = 2; page <= page_count; ++page) (*ole_object)("selection")("insertbreak", {page_break});
    // The breaks leave the selection on the last page; drawing starts on the first.
    if (page_count > 1) (*ole_object)("selection")("goto", {go_to_page_code, 1, 1});
    if (uo_jdt) uo_jdt->set_info("正在生成WORD文档....");

    route.draw_all();
    return whole;
}

// Fits the document's page in three steps: paper size, orientation, then the report's width.
// Returns whether the report fits on the page in the end.
bool nvo_dwtoword::set_up_page(OleObject& word, Grid& adw, const Text& units, const Decimal& report_width) {
    const auto page_setup = [&word] { return word("activedocument")("pagesetup"); };
    // Asks the word processor each time, so every comparison sees what the steps before it have
    // changed.
    const auto side = [&](const char* name) { return page_setup()(name).value().decimal(); };
    // Paper is measured as it is, at 96 pixels and 72 points to the inch.
    const auto paper = [&](const char* property, const char* axis) {
        const Long length = ask_long(adw, std::string{"DataWindow.Print.Paper."} + property);
        return Decimal{uf_zhuanxiangshu(units, length, axis)} * points_per_paper_pixel;
    };
    // Layout units are coarser than points: what lies within a point of the document's page is taken as that
    // page, which keeps its figures.
    const auto beyond = [](const Decimal& a, const Decimal& b) { return a - b > Decimal{1}; };
    // Widths of 595.5 and 595.3 points count as equal, in whichever order they are given.
    const auto differs = [&](const Decimal& a, const Decimal& b) { return beyond(a, b) || beyond(b, a); };

    // Paper that gives no width or height leaves the document's own page size as it is.
    const Decimal width = paper("Width", "X"), height = paper("Height", "Y");
    if (width > Decimal{0} && height > Decimal{0} &&
        (differs(width, side("pagewidth")) || differs(height, side("pageheight")))) {
        page_setup().set("pagewidth", width);
        page_setup().set("pageheight", height);
    }
    // Set after the paper size, because turning the page swaps its width and height; the width
    // check that follows must see the turned page.
    if (ask(adw, "DataWindow.Print.Orientation") == "1") page_setup().set("orientation", Long{landscape});
    // A report wider than its paper gets a page that holds it, as far as the word processor has pages.
    if (beyond(report_width, side("pagewidth"))) page_setup().set("pagewidth", report_width);
    // Read back after the widening, so the answer rests on the width the page really has.
    return !beyond(report_width, side("pagewidth"));
}

}  // namespace gridkit
