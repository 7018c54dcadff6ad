// The part of `Grid` that concerns its definition.

#include "platform/grid/definition/describe.h"
#include "platform/grid/definition/syntax.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/layout/pagination.h"
#include "platform/grid/layout/text_lines.h"

namespace rt {
namespace {

// Answers, from the model as it stands, what a description cannot read from the definition alone.
// It holds only a reference, so it must not outlive the model.
class RunningGrid final : public LiveProperties {
public:
    explicit RunningGrid(const GridModel& model) : model_(model) {}

    std::string evaluate(std::string_view text, int row) const override {
        try {
            const Value value = model_.values().evaluate(model_.formulas().compiled(std::string{text}), row);
            const auto* amount = value.get_if<Decimal>();
            // An amount without a fraction is written without decimal places, so 3.00 gives "3",
            // while 3.50 keeps the text of its value.
            return amount && *amount == amount->truncated(0) ? amount->padded(0).str() : value.text().str();
        } catch (const expression::Error&) {
            // Covers compiling as well as evaluating, so a bad expression yields a mark in the
            // answer instead of ending the whole description.
            return "!";
        }
    }

    ColumnType computed_type(int object) const override {
        // A computed object declares no width or number of places, so these stand in. An
        // expression without a type and a boolean one are both reported as text of width 255.
        constexpr int usual_text_width = 255, usual_places = 2;
        switch (const ValueType type = model_.formulas().computed(object).type()) {
            case ValueType::none:
            case ValueType::boolean:
            case ValueType::text: return {ValueType::text, usual_text_width};
            case ValueType::decimal: return {type, usual_places};
            default: return {type};
        }
    }

    std::string filter_text() const override { return model_.filter_text(); }
    std::string sort_text() const override { return model_.sort_text(); }

    int first_row_on_page() const override { return model_.first_row_on_page(); }
    int horizontal_scroll_position() const override {
        return model_.observer() ? model_.observer()->horizontal_scroll() : 0;
    }

private:
    const GridModel& model_;
};

/// Takes all of a modification, or gives what is wrong with it.
std::string take(GridModel& model, Modification change) {
    // All checks come before the first change to the model. If a request alters a colour and also
    // gives a sort that does not parse, the colour stays as it was and the message of the sort is
    // returned. An empty string means that everything was taken.
    if (!model.has_definition()) return "the grid has no report definition";
    if (!change.error.empty()) return change.error;
    std::shared_ptr<const Formulas> formulas;
    try {
        formulas = std::make_shared<Formulas>(std::make_shared<Definition>(std::move(change.definition)));
        if (change.filter && !is_blank(*change.filter)) {
            // Only a trial, whose result is dropped. It uses the new formulas, because the filter
            // may name something that the same modification changes.
            expression::Expression::compile_condition(*change.filter, *formulas);
        }
        if (change.sort) expression::parse_sort_order(*change.sort, *formulas);
    } catch (const Fault& fault) {
        return fault.what();
    }

    // `set_sort` and `set_filter` compile against the model's own formulas, so the new ones must
    // be in place first.
    model.revise(std::move(formulas));
    if (change.horizontal_scroll_position && model.observer()) {
        model.observer()->set_horizontal_scroll(*change.horizontal_scroll_position);
    }
    if (change.sort) model.set_sort(*change.sort);
    // An absent filter leaves the present one alone, whereas a blank one removes it and still goes
    // through `filter()`. A new sort is only kept here; the rows are not sorted.
    if (change.filter) {
        model.set_filter(*change.filter);
        model.grid().filter();
    }
    return "";
}

}  // namespace

void Grid::set_data_object(std::string_view definition_name) {
    // An empty name leaves the grid without a definition, and without rows.
    model_->load(definition_name.empty() ? nullptr : registered_definition(definition_name));
}

const std::string& Grid::data_object() const {
    return model_->definition().name;
}

// An empty text means success, after which the former rows and transaction are gone. A faulty
// definition gives its message and leaves the grid as it was.
Text Grid::create(std::string_view syntax) {
    try {
        model_->load(definition_from_syntax(syntax));
        return "";
    } catch (const DefinitionFault& fault) {
        return fault.what();
    }
}

Text Grid::describe(const Text& request) const {
    if (!model_->has_definition()) return "";
    return rt::describe(model_->definition(), request.str(), RunningGrid{*model_});
}

Text Grid::modify(const Text& request) {
    return take(*model_, modified(model_->definition(), request.str()));
}

void Grid::set_properties(const Text& request) {
    const Text refused = modify(request);
    if (!refused.is_empty()) throw Fault(data_object() + ": " + refused.str());
}

void Grid::set_property(std::string_view object, std::string_view property, const Value& value) {
    // A boolean is passed on as its whole number instead of its own text.
    const Text text = value.type() == ValueType::boolean ? to_text(value.whole()) : value.text();
    const std::string error = take(*model_, modified(model_->definition(), object, property, text.str()));
    if (!error.empty()) throw Fault(data_object() + ": " + error);
}

void Grid::set_read_only(bool read_only) {
    // Revising would compile the formulas again, raise the data version and drop the computed
    // values, so an unchanged setting stops here.
    if (read_only == is_read_only()) return;
    Definition changed = model_->definition();
    changed.read_only = read_only;
    model_->revise(std::move(changed));
}

bool Grid::is_read_only() const {
    return model_->definition().read_only;
}

// Nothing when the text does not compile. The formula owns its compiled expression, made from the
// definition of this moment; a later `modify` does not compile it again.
std::optional<Formula> Grid::compile(std::string_view text) const {
    try {
        return Formula{
            std::make_shared<expression::Expression>(model_->formulas().compiled(std::string{text}))};
    } catch (const expression::Error&) {
        return {};
    }
}

Value Grid::evaluate(const Formula& formula, int row) const {
    // Unlike the evaluation for `describe`, this lets an `expression::Error` reach the caller.
    return model_->values().evaluate(*formula.compiled_, row);
}

int Grid::row_height(int row) const {
    return model_->layout().row_height(row);
}

std::vector<PrintedPart> Grid::printed_parts(int row, std::string_view object) const {
    const ReportObject* found = model_->definition().find_object(object);
    return found ? rt::printed_parts(*model_, row, *found) : std::vector<PrintedPart>{};
}

// Pairs two results by index: where each line of the whole text starts, and the lines placed in
// the box. If the text breaks into five lines and three are placed, the last two carry only their
// source and are marked as not shown. An unknown object gives no lines.
std::vector<BoxLine> Grid::box_lines(std::string_view object, int row, const Text& text, int width,
                                     int height) const {
    const ReportObject* found = model_->definition().find_object(object);
    if (!found) return {};
    const GridValues& values = model_->values();
    const TextFont font = values.font(*found, row);
    const std::string& all = text.str();
    const std::vector<std::size_t> starts = line_starts(all, {width, height}, font);
    std::vector<PlacedLine> placed =
        place_lines(all, {width, height}, font, values.property(found->alignment, row), found->auto_height,
                    measure_with(font));
    std::vector<BoxLine> lines;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        BoxLine& line = lines.emplace_back();
        // A line runs up to the start of the next, and the last one to the end of the text: starts
        // 0 and 6 in 11 characters give sources of 6 and 5, including whatever stands at the
        // break.
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : all.size();
        line.source = Text{all.substr(starts[i], end - starts[i])};
        if (i < placed.size()) {
            line.text = Text{std::move(placed[i].text)};
            line.start = placed[i].start;
            line.end = placed[i].end;
            line.scale = placed[i].scale;
        } else {
            line.shown = false;
        }
    }
    return lines;
}

int Grid::carried_over(int page) const {
    return rt::carried_over(*model_, page);
}

namespace {

/// Those that the page shows again above its body; none for a page that the grid does not print.
RepeatedHeaders shown_again(const GridModel& model, int page) {
    const GridLayout& layout = model.layout();
    // Pages count from 1, and the range is tested first because `layout.page` is asked only for
    // pages that exist.
    if (page < 1 || page > layout.page_count() || !layout.page(page).repeats_headers) return {};
    return repeated_headers(model, layout.page(page).top);
}

}  // namespace

std::vector<RepeatedGroupHeader> Grid::repeated_group_headers(int page) const {
    std::vector<RepeatedGroupHeader> groups;
    // The loop binds to a member of the temporary, which keeps the whole result alive until the
    // loop ends.
    for (const RepeatedHeader& again : shown_again(*model_, page).headers) {
        // Headers of another model are left out, since their level and row would be meaningless in
        // this grid.
        if (again.model == model_.get() && again.strip.band.kind == BandKind::group_header)
            groups.push_back({again.strip.band.level, again.strip.row, again.strip.top});
    }
    return groups;
}

int Grid::repeated_headers_height(int page) const {
    // Taken from the whole set, without the selection that `repeated_group_headers` makes, so it
    // can exceed what the listed group headers account for.
    return shown_again(*model_, page).height;
}

}  // namespace rt
