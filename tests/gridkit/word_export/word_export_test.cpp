#include "tests/gridkit/word_export/word_export_test.h"

#include <sstream>

#include "host_interface/objects/registry.h"
#include "host_interface/windows/pointer.h"
#include "host_interface/windows/window.h"
#include "platform/automation/automation_server.h"
#include "tests/sheetwright/read_back/read_back.h"

namespace support {

using namespace rt;

namespace {

class GridWindow : public Window {
public:
    GridWindow() : Window({.title = "导出", .size = {3200, 1700}, .kind = WindowKind::popup}) {}

    GridControl dw{*this, "dw", {.at = {40, 40, 3100, 1600}}};
};

}  // namespace

WordExportTest::WordExportTest() {
    registry().add_class<GridWindow>("w_word_export_test");
    word::forget_applications();
}

WordExportTest::~WordExportTest() {
    refuse_automation_connections(false);
    word::forget_applications();
}

GridControl& WordExportTest::grid_of(const std::string& definition, const std::vector<std::vector<Value>>& rows) {
    open("w_word_export_test");
    auto& grid = control<GridControl>("dw");
    EXPECT_EQ(grid.create(definition), "");
    for (const auto& values : rows) {
        const GridRow row = grid.insert_row();
        for (int column = 1; const Value& value : values) row.set(column++, value);
    }
    return grid;
}

Any WordExportTest::run(const char* function, Grid& grid) {
    Any result;
    step(function, [&] { result = create("nvo_dwtoword")->call(function, {grid}); });
    return result;
}

std::vector<std::shared_ptr<word::Application>> WordExportTest::applications() {
    return word::applications();
}

const word::Document& WordExportTest::document() {
    const auto& made = word::applications();
    if (made.size() != 1 || made.front()->documents.size() != 1) throw std::logic_error("not one document");
    if (!made.front()->visible || made.front()->files.size() != 1) throw std::logic_error("the document was not shown");
    return made.front()->documents.front();
}

std::vector<const word::Shape*> WordExportTest::boxes(const Text& text) {
    std::vector<const word::Shape*> found;
    for (const word::Shape& shape : document().shapes) {
        if (shape.kind == word::ShapeKind::text_box && shape.text == text) found.push_back(&shape);
    }
    return found;
}

std::vector<const word::Shape*> WordExportTest::shapes(word::ShapeKind kind) {
    std::vector<const word::Shape*> found;
    for (const word::Shape& shape : document().shapes) {
        if (shape.kind == kind) found.push_back(&shape);
    }
    return found;
}

std::vector<std::string> WordExportTest::printed_pages() {
    document();
    const std::string text = text_of_pdf(convert_to_pdf(word::applications().front()->files.front()));
    std::vector<std::string> pages;
    std::istringstream in{text};
    // The reader puts a blank between Chinese and Latin letters; the words are what count.
    for (std::string page; std::getline(in, page, '\f');) {
        std::erase(page, ' ');
        pages.push_back(page);
    }
    return pages;
}

void WordExportTest::expect_put_back(const GridControl& grid) {
    EXPECT_EQ(window().find_control("uo_hprogressbar"), nullptr);
    EXPECT_EQ(window().find_control("mle_dwlinecount"), nullptr);
    EXPECT_EQ(pointer(), Pointer::arrow);
    EXPECT_TRUE(grid.redraws());
}

}  // namespace support
