// Each band is a stack of blocks, one for each section that has objects in it, and a block is a stack of
// lines. Across, an object follows either the columns of the table or the cells of its block.

#include <map>

#include "platform/grid/definition/draft.h"
#include "platform/grid/definition/measure.h"
#include "platform/grid/definition/property_values.h"

namespace rt::syntax {
namespace {

/// Between and around cells. The export takes edges within 15 units as one, so this costs it no spare column.
constexpr int gap = 12;
/// A line of cells is this much higher than a line of the table.
constexpr int cell_leading = 8;
constexpr int heading_leading = 8;
constexpr int rule_line_height = 32;
/// Keeps the first line of a form off the edge of its grid.
constexpr int form_top_margin = 12;
constexpr int frame_spacing = 24;
constexpr int empty_cell_width = 400;
constexpr Color rule_color = rgb(96, 96, 96);

bool follows_table(const DraftObject& item) {
    return item.placing == Placing::table_column || item.placing == Placing::under;
}

/// The objects of one section in one band.
struct Block {
    BandId band;
    int section = 0;
    int columns = 1;
    std::vector<DraftObject*> items{};
};

/// One column of cells. Blocks with the same number of columns share them, so that they line up.
struct CellColumn {
    int label_width = 0;
    Need field;
    int left = 0;
    int right = 0;

    int field_left() const { return label_width > 0 ? left + label_width + gap : left; }
    int overhead() const { return field_left() - left + gap; }
};

/// Gives each object of a block its row, column and span: it goes where it says, else after the one before.
class Flow {
public:
    explicit Flow(int columns) : columns_(columns) {}

    void add(DraftObject& item) {
        if (item.placing == Placing::whole_line) item.span = columns_;
        if (item.row == 0) item.row = needs_new_line(item) ? row_ + 1 : row_;
        if (item.row != row_) start_line(item.row);
        if (follows_table(item)) {
            table_line_.push_back(&item);
            return;
        }
        if (item.col == 0) item.col = item.placing == Placing::whole_line ? 1 : next_col_;
        item.span = std::max(item.span, 1);
        next_col_ = item.col + item.span;
        if (next_col_ - 1 > columns_) {
            throw Mistake("the section has only " + std::to_string(columns_) + " columns", item.object.line);
        }
    }

private:
    bool needs_new_line(const DraftObject& item) const {
        if (follows_table(item)) {
            const auto is_in_the_way = [&](const DraftObject* other) {
                return other->object.under_first == item.object.under_first;
            };
            return next_col_ > 1 || std::ranges::any_of(table_line_, is_in_the_way);
        }
        if (!table_line_.empty()) return true;
        return item.col > 0 ? item.col < next_col_ : next_col_ + std::max(item.span, 1) - 1 > columns_;
    }

    void start_line(int row) {
        row_ = row;
        next_col_ = 1;
        table_line_.clear();
    }

    int columns_;
    int row_ = 1;
    int next_col_ = 1;
    std::vector<const DraftObject*> table_line_;
};

class Layout {
public:
    explicit Layout(Draft& draft) : draft_(draft), definition_(draft.definition) {}

    void run() {
        gather();
        for (Block& block : blocks_) assign_cells(block);
        width_ = draft_.width > 0 ? draft_.width : natural_width();

        place_table_columns();
        for (auto& [count, columns] : cell_columns_) place_cell_columns(columns);
        for (DraftObject& item : draft_.objects) {
            if (item.placing == Placing::under) place_under(item.object);
            if (item.placing == Placing::free) place_free(item);
        }
        for (const Block& block : blocks_) stack(block);
        for (DraftObject& item : draft_.objects) {
            if (item.placing == Placing::beside) place_beside(item);
        }
        place_headings();
        hand_over();
    }

private:
    // What goes where

    void gather() {
        for (DraftObject& item : draft_.objects) {
            if (item.placing == Placing::free || item.placing == Placing::beside) continue;
            ReportObject& object = item.object;
            if (item.placing == Placing::table_column) {
                object.under_first = object.under_last = object.name;
                table_.push_back(&item);
            }
            // The table is one line, whatever sections its columns take their defaults from.
            const int section =
                item.placing == Placing::table_column ? table_.front()->section : item.section;
            block_of(object.band, section).items.push_back(&item);
        }
    }

    Block& block_of(BandId band, int section) {
        for (Block& block : blocks_) {
            if (block.band == band && block.section == section) return block;
        }
        return blocks_.emplace_back(Block{band, section});
    }

    void assign_cells(Block& block) {
        for (const DraftObject* item : block.items) {
            block.columns = std::max(block.columns, std::max(item->col, 1) + std::max(item->span, 1) - 1);
        }
        if (const int given = draft_.sections[block.section].columns) block.columns = given;

        Flow flow{block.columns};
        for (DraftObject* item : block.items) {
            if (item->placing == Placing::table_column && item != table_.front())
                item->row = table_.front()->row;
            flow.add(*item);
            if (item->placing == Placing::cell) measure_cell(*item, block.columns);
        }
    }

    DraftObject& find(const std::string& name, int line) const {
        for (DraftObject& item : draft_.objects) {
            if (item.object.name == name) return item;
        }
        throw Mistake("there is no object " + cited(name), line);
    }

    // Across

    void measure_cell(const DraftObject& item, int column_count) {
        std::vector<CellColumn>& columns = cell_columns_[column_count];
        columns.resize(column_count);
        CellColumn& column = columns[item.col - 1];
        if (item.label) column.label_width = std::max(column.label_width, label_width(*item.label));
        if (item.span > 1) return;

        Need need = width_need(item, definition_);
        for (const DraftObject& other : draft_.objects) {
            if (other.beside != item.object.name) continue;
            const int extra = width_need(other, definition_).natural;
            need.natural += extra;
            need.least += extra;
        }
        column.field.include(need);
    }

    static int label_width(const ReportObject& label) {
        return label.at.width > 0 ? label.at.width : caption_width(label);
    }

    static std::vector<Need> field_needs(const std::vector<CellColumn>& columns) {
        std::vector<Need> needs;
        for (const CellColumn& column : columns) {
            needs.push_back(column.field.natural > 0 ? column.field : Need{empty_cell_width});
        }
        return needs;
    }

    static int overhead(const std::vector<CellColumn>& columns) {
        int sum = gap;
        for (const CellColumn& column : columns) sum += column.overhead();
        return sum;
    }

    Need table_need(const DraftObject& column) const {
        Need need = width_need(column, definition_);
        if (need.exact || !column.heading) return need;
        const int heading = caption_width(*column.heading);
        need.include({heading, heading});
        return need;
    }

    std::vector<Need> shown_table_needs() const {
        std::vector<Need> needs;
        for (const DraftObject* column : table_) {
            if (!column->object.is_hidden()) needs.push_back(table_need(*column));
        }
        return needs;
    }

    int natural_width() const {
        const auto sum = [](const std::vector<Need>& needs) {
            int width = 0;
            for (const Need& need : needs) width = std::min(width + need.natural, farthest);
            return width;
        };
        int width = sum(shown_table_needs());
        for (const auto& [count, columns] : cell_columns_) {
            width = std::max(width, overhead(columns) + sum(field_needs(columns)));
        }
        const int page_width = definition_.page.printable().width;
        if (width == 0) return page_width;
        for (const DraftObject& item : draft_.objects) {
            if (item.placing != Placing::whole_line) continue;
            width = std::max(width, std::min(width_need(item, definition_).natural, page_width));
        }
        return width;
    }

    void place_table_columns() {
        const std::vector<int> widths = fitted(shown_table_needs(), width_);
        auto next_width = widths.begin();
        int x = 0;
        for (DraftObject* column : table_) {
            ReportObject& object = column->object;
            object.at.width = object.is_hidden() ? table_need(*column).natural : *next_width++;
            object.at.x = x;
            if (!object.is_hidden()) x += object.at.width;
            object.collapsed = object.is_hidden() && definition_.style == ReportStyle::grid;
        }
    }

    void place_cell_columns(std::vector<CellColumn>& columns) const {
        const std::vector<int> widths = fitted(field_needs(columns), width_ - overhead(columns));
        int x = gap;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            columns[i].left = x;
            columns[i].right = columns[i].field_left() + widths[i];
            x = columns[i].right + gap;
        }
    }

    void place_under(ReportObject& object) const {
        const Rect first = find(object.under_first, object.line).object.at;
        const Rect last = find(object.under_last, object.line).object.at;
        object.at.x = std::min(first.x, last.x);
        object.at.width = std::max(first.x + first.width, last.x + last.width) - object.at.x;
    }

    /// Lets an object that is as wide as the table stay so when a column changes.
    void span_table(ReportObject& object) const {
        object.at.x = 0;
        object.at.width = width_;
        if (table_.empty()) return;
        object.under_first = table_.front()->object.name;
        object.under_last = table_.back()->object.name;
    }

    void place_across(DraftObject& item, int column_count) const {
        Rect& at = item.object.at;
        if (item.placing == Placing::whole_line && !item.has_width) span_table(item.object);
        if (item.placing != Placing::cell) return;

        const std::vector<CellColumn>& columns = cell_columns_.at(column_count);
        const CellColumn& first = columns[item.col - 1];
        const bool is_entry = item.object.is_field() || item.object.kind == ObjectKind::button;
        at.x = item.label || is_entry ? first.field_left() : first.left;
        const int room = columns[item.col + item.span - 2].right - at.x;
        if (item.object.kind == ObjectKind::button)
            at.width = width_need(item, definition_).natural;
        else if (!item.has_width)
            at.width = room;
        if (item.label) item.label->at = {first.left, 0, first.label_width, 0};
    }

    // Down

    int line_height(const ReportObject& object) const {
        const int needed = text_height(object, object.at.width);
        if (draft_.line_height == 0) return needed;
        // Larger type and further lines still get what they need beyond the usual.
        return draft_.line_height + std::max(0, needed - text_height(plain_text(), farthest));
    }

    ReportObject plain_text() const {
        ReportObject text;
        text.font = draft_.font;
        return text;
    }

    static bool has_gaps(const DraftObject& item) { return item.placing == Placing::cell; }

    int height_need(const DraftObject& item) const {
        if (item.object.kind == ObjectKind::line) return rule_line_height;
        if (item.has_height) return item.object.at.height + (has_gaps(item) ? gap : 0);
        const bool is_loose = has_gaps(item) && draft_.line_height == 0;
        return line_height(item.object) + (is_loose ? cell_leading : 0);
    }

    void place_line(const std::vector<DraftObject*>& line, int& y) const {
        int height = 0;
        for (const DraftObject* item : line) height = std::max(height, height_need(*item));
        for (DraftObject* item : line) {
            Rect& at = item->object.at;
            const int inset = has_gaps(*item) ? gap / 2 : 0;
            const bool is_rule = item->object.kind == ObjectKind::line;
            const int own_height = has_gaps(*item) ? height_need(*item) : height;
            at.y = y + (is_rule ? height / 2 : inset);
            if (!item->has_height) at.height = is_rule ? 0 : own_height - 2 * inset;
            if (item->label) align_label(*item);
        }
        y += height;
        if (y > farthest) throw Mistake("the band is too high", line.front()->object.line);
    }

    /// A label stays with the first line of a high field.
    void align_label(DraftObject& item) const {
        item.label->at.y = item.object.at.y;
        item.label->at.height = std::min(item.object.at.height, line_height(*item.label));
    }

    int& bottom_of(BandId band) { return bottoms_[band.name()]; }

    void stack(const Block& block) {
        const Section& section = draft_.sections[block.section];
        int& y = bottom_of(block.band);
        if (definition_.style == ReportStyle::form && y == 0 && !section.frame) y = form_top_margin;
        y += section.space;
        if (section.frame) y += frame_spacing;
        const int top = y;
        if (section.frame && !section.frame->empty()) add_frame_caption(block.band, *section.frame, y);

        std::map<int, std::vector<DraftObject*>> lines;
        for (DraftObject* item : block.items) {
            place_across(*item, block.columns);
            lines[item->row].push_back(item);
        }
        for (const auto& [row, line] : lines) place_line(line, y);

        if (!section.frame) return;
        add_stroke(ObjectKind::rectangle, block.band, top, y + gap - top);
        y += frame_spacing;
    }

    void add_frame_caption(BandId band, const std::string& caption, int& y) {
        ReportObject& text = additions_.emplace_back(plain_text());
        text.band = band;
        text.text.value = caption;
        text.font.weight.value = 700;
        text.at = {gap, y, std::max(width_ - 2 * gap, 0), 0};
        text.at.height = line_height(text);
        y += text.at.height;
    }

    void add_stroke(ObjectKind kind, BandId band, int y, int height) {
        ReportObject& stroke = additions_.emplace_back();
        stroke.kind = kind;
        stroke.band = band;
        stroke.pen.color.value = rule_color;
        stroke.at = {0, y, 0, height};
        span_table(stroke);
    }

    void place_free(DraftObject& item) const {
        ReportObject& object = item.object;
        const bool is_line = object.kind == ObjectKind::line;
        if (!item.has_width) object.at.width = is_line ? 0 : table_need(item).natural;
        if (!item.has_height) object.at.height = is_line ? 0 : line_height(object);
        if (!item.label) return;
        item.label->at.width = label_width(*item.label);
        item.label->at.x = object.at.x - gap - item.label->at.width;
        align_label(item);
    }

    void place_beside(DraftObject& item) const {
        DraftObject& other = find(item.beside, item.object.line);
        Rect& room = other.object.at;
        const int width = width_need(item, definition_).natural;
        const bool gives_way = other.placing == Placing::cell && !other.has_width;
        if (gives_way) room.width = std::max(room.width - width, 0);
        item.object.band = other.object.band;
        item.object.at = {room.x + room.width, room.y, width,
                          item.has_height ? item.object.at.height : room.height};
    }

    /// The headings are the last line of the header.
    void place_headings() {
        int height = 0;
        for (DraftObject& item : draft_.objects) {
            if (!item.heading) continue;
            item.heading->at = {item.object.at.x, 0, item.object.at.width, item.heading->at.height};
            item.heading->under_first = item.object.under_first;
            item.heading->under_last = item.object.under_last;
            const int given = item.heading->at.height;
            height = std::max(height, given > 0 ? given : line_height(*item.heading) + heading_leading);
        }
        int& y = bottom_of({BandKind::header});
        for (DraftObject& item : draft_.objects) {
            if (!item.heading) continue;
            item.heading->at.y = y;
            item.heading->at.height = height;
        }
        y += height;

        if (table_.empty() || (draft_.rules != Rules::heading && draft_.rules != Rules::rows)) return;
        const int pen = ReportPen{}.width;
        if (height > 0) add_stroke(ObjectKind::line, {BandKind::header}, y - pen, 0);
        if (draft_.rules == Rules::rows) add_stroke(ObjectKind::line, {}, bottom_of({}) - pen, 0);
    }

    // The result

    void hand_over() {
        std::vector<ReportObject>& objects = definition_.objects;
        for (const DraftObject& item : draft_.objects) {
            if (item.heading) objects.push_back(*item.heading);
        }
        for (const DraftObject& item : draft_.objects) {
            if (item.label) objects.push_back(*item.label);
            objects.push_back(item.object);
        }
        objects.insert(objects.end(), additions_.begin(), additions_.end());

        for (const ReportObject& object : objects) {
            Band* band = definition_.find_band(object.band);
            if (!band) continue;
            const int bottom = object.at.y + std::max(object.at.height, 0);
            band->height = std::min(std::max({band->height, bottom_of(object.band), bottom}), farthest);
            band->auto_height = band->auto_height || object.auto_height;
        }
        if (definition_.detail.height == 0) definition_.detail.height = line_height(plain_text());
    }

    Draft& draft_;
    Definition& definition_;
    std::vector<DraftObject*> table_;
    std::vector<Block> blocks_;
    /// By their number.
    std::map<int, std::vector<CellColumn>> cell_columns_;
    int width_ = 0;
    /// How far each band is filled, by its name.
    std::map<std::string, int> bottoms_;
    /// Rules, frames and their captions.
    std::vector<ReportObject> additions_;
};

}  // namespace

void lay_out(Draft& draft) {
    Layout{draft}.run();
}

}  // namespace rt::syntax
