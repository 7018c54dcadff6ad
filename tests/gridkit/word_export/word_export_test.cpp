#include "tests/gridkit/word_export/word_export_test.h"

#include <QApplication>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host_interface/objects/registry.h"
#include "host_interface/windows/window.h"
#include "platform/automation/automation_server.h"
#include "platform/grid/grid_model.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/temporary_folder.h"

namespace support {

using namespace rt;

namespace {

class GridWindow : public Window {
public:
    GridWindow() : Window({.title = "导出", .size = {3200, 1700}, .kind = WindowKind::popup}) {}

    GridControl dw{*this, "dw", {.at = {40, 40, 3100, 1600}}};
};

}  // namespace

// The picture route writes "temp.wmf" in the current directory: each test has one of its own, so that tests
// that run side by side do not see each other's.
WordExportTest::WordExportTest() : earlier_directory_(std::filesystem::current_path()) {
    std::filesystem::current_path(file(""));
    registry().add_class<GridWindow>("w_word_export_test");
    word::forget_applications();
}

WordExportTest::~WordExportTest() {
    refuse_automation_connections(false);
    word::forget_applications();
    std::filesystem::current_path(earlier_directory_);
}

GridControl& WordExportTest::grid_of(const std::string& definition,
                                     const std::vector<std::vector<Value>>& rows) {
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
    if (!made.front()->visible || made.front()->files.size() != 1)
        throw std::logic_error("the document was not shown");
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

void WordExportTest::expect_libreoffice_agrees() {
    const TemporaryFolder folder, profile;
    const auto docx = word::applications().front()->files.front();
    const std::string command = "env LC_ALL=C.UTF-8 soffice -env:UserInstallation=file://" +
                                profile.path().string() + " --headless --convert-to fodt --outdir '" +
                                folder.path().string() + "' '" + docx.string() +
                                "' >/dev/null 2>&1 && /usr/bin/python3 " READER_SCRIPT " '" +
                                (folder.path() / docx.filename().replace_extension(".fodt")).string() +
                                "' > '" + (folder.path() / "shapes.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream read{folder.path() / "shapes.txt"};
    std::vector<const word::Shape*> expected;
    for (const word::Shape& shape : document().shapes) expected.push_back(&shape);
    std::size_t index = 0;
    const auto near = [](double read, const Decimal& made) {
        return std::abs(read - made.to_double().or_zero()) <= 0.1;
    };
    for (std::string kind; read >> kind; ++index) {
        ASSERT_LT(index, expected.size());
        const word::Shape& made = *expected[index];
        double a = 0, b = 0, c = 0, d = 0;
        read >> a >> b >> c >> d;
        if (kind == "line") {
            EXPECT_EQ(made.kind, word::ShapeKind::line) << index;
            EXPECT_TRUE(near(a, made.begin_x) && near(b, made.begin_y) && near(c, made.end_x) &&
                        near(d, made.end_y))
                << index << ": " << a << " " << b << " " << c << " " << d;
            continue;
        }
        std::string size, bold, text;
        read >> size >> bold;
        std::getline(read >> std::ws, text);
        EXPECT_TRUE(near(a, made.left) && near(b, made.top) && near(c, made.width) && near(d, made.height))
            << index << ": " << a << " " << b << " " << c << " " << d;
        if (made.text.is_empty()) continue;
        std::string paragraphs = made.text.str();
        for (std::size_t at; (at = paragraphs.find("\r\n")) != paragraphs.npos;)
            paragraphs.replace(at, 2, "|");
        EXPECT_EQ(text, paragraphs) << index;
        EXPECT_EQ(size, made.font.size.str()) << index;
        EXPECT_EQ(bold == "1", made.font.bold) << index;
    }
    EXPECT_EQ(index, expected.size());
}

void WordExportTest::expect_put_back(const GridControl& grid) {
    EXPECT_EQ(window().find_control("uo_hprogressbar"), nullptr);
    EXPECT_EQ(window().find_control("mle_dwlinecount"), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is the usual one";
    EXPECT_TRUE(grid.model().redraws());
}

}  // namespace support
