/*
 * Drives the export from a window with a single grid and reads the result back from the word
 * processor's model, the written .docx and what LibreOffice makes of it. A test makes its grid,
 * runs a route by name and then asks for shapes, XML, pages or a full comparison. Those readers go
 * through document(), which throws unless exactly one document was made and shown. The current
 * directory, TMPDIR and the list of applications belong to the whole process, so the constructor
 * sets them up and the destructor puts them back.
 */
#include "tests/gridkit/word_export/word_export_test.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

#include "host_interface/objects/registry.h"
#include "host_interface/windows/window.h"
#include "platform/automation/automation_server.h"
#include "platform/grid/grid_model.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/office.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace support {

using namespace rt;

namespace {

// The name "dw" is what grid_of() looks the control up by, so the two must change together.
class GridWindow : public Window {
public:
    GridWindow() : Window({.title = "导出", .size = {3200, 1700}, .kind = WindowKind::popup}) {}

    GridControl dw{*this, "dw", {.at = {40, 40, 3100, 1600}}};
};

}  // namespace

// The picture route writes "temp.wmf" in the current directory: each test has one of its own, so that tests
// that run side by side do not see each other's.
WordExportTest::WordExportTest() : earlier_directory_(std::filesystem::current_path()) {
    // The value is copied, since a later setenv() may overwrite what getenv() points to. An unset
    // variable leaves the optional empty, which is how the destructor tells "unset" from "set to
    // nothing".
    if (const char* earlier = std::getenv("TMPDIR")) earlier_temporary_ = earlier;
    std::filesystem::current_path(file(""));
    registry().add_class<GridWindow>("w_word_export_test");
    // An application left by an earlier test in the same process would make document() count one
    // too many.
    word::forget_applications();
}

WordExportTest::~WordExportTest() {
    // Done whether or not the test refused connections, so that one which ends early cannot leave
    // the refusal to the next.
    refuse_automation_connections(false);
    word::forget_applications();
    // A derived destructor runs before its base's, so the process has left the test's folder by
    // the time ShopTest is torn down.
    std::filesystem::current_path(earlier_directory_);
    if (earlier_temporary_) {
        setenv("TMPDIR", earlier_temporary_->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

void WordExportTest::documents_under(const std::filesystem::path& folder) {
    // The last argument replaces a value already set, so a test may move its documents several
    // times. The value from before the test is kept since the constructor.
    setenv("TMPDIR", folder.c_str(), 1);
}

GridControl& WordExportTest::grid_of(const std::string& definition,
                                     const std::vector<std::vector<Value>>& rows) {
    open("w_word_export_test");
    auto& grid = control<GridControl>("dw");
    // create() answers with an empty text when the definition is accepted; otherwise the failed
    // check prints its answer.
    EXPECT_EQ(grid.create(definition), "");
    for (const auto& values : rows) {
        const GridRow row = grid.insert_row();
        // Columns count from 1. A row with fewer values than the grid has columns leaves the rest
        // as insert_row() made them.
        for (int column = 1; const Value& value : values) row.set(column++, value);
    }
    return grid;
}

Any WordExportTest::run(const char* function, Grid& grid) {
    Any result;
    // Each call makes a new nvo_dwtoword, so no state in that object carries over from one export
    // to the next.
    step(function, [&] { result = create("nvo_dwtoword")->call(function, {grid}); });
    return result;
}

std::vector<std::shared_ptr<word::Application>> WordExportTest::applications() {
    return word::applications();
}

// It throws instead of using an ASSERT because it has to return a reference. That reference points
// into the application's list, so it must not be relied on after forget_applications() or another
// export.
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

std::string WordExportTest::document_xml() {
    // The result is not used: the call makes sure that there is one application with one file
    // before front() is taken below. The script writes bytes to sys.stdout.buffer, which leaves
    // the XML's encoding as it is in the archive.
    document();
    return output_of({system_python, "-c",
                      "import sys, zipfile; "
                      "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('word/document.xml'))",
                      word::applications().front()->files.front()});
}

std::vector<std::string> WordExportTest::printed_pages() {
    document();
    const std::string text = text_of_pdf(convert_to_pdf(word::applications().front()->files.front()));
    std::vector<std::string> pages;
    // Pages are split at form feeds. "A\fB\f" gives two pages and not three, because getline()
    // finds nothing more behind the last one.
    std::istringstream in{text};
    // The reader puts a blank between Chinese and Latin letters; the words are what count.
    for (std::string page; std::getline(in, page, '\f');) {
        std::erase(page, ' ');
        pages.push_back(page);
    }
    return pages;
}

std::vector<WordExportTest::PrintedWord> WordExportTest::words_of_pdf(const std::filesystem::path& pdf) {
    const std::string xml = output_of({"pdftotext", "-bbox", pdf, "-"});
    // Groups 1 to 5 are a word's edges and text, group 6 the start of a page. One pattern for both
    // keeps them in the order of the file.
    static const std::regex part{
        "<word xMin=\"([-.0-9]+)\" yMin=\"([-.0-9]+)\" xMax=\"([-.0-9]+)\" "
        "yMax=\"([-.0-9]+)\">([^<]*)</word>|"
        "(<page )"};
    std::vector<PrintedWord> words;
    int page = 0;
    for (std::sregex_iterator match{xml.begin(), xml.end(), part}, end; match != end; ++match) {
        const std::smatch& found = *match;
        // A word's element does not name its page, so the pages are counted as they go by; the
        // first makes it 1.
        if (found[6].matched) {
            ++page;
            continue;
        }
        std::string text = found[5];
        // "&amp;" comes last: replaced first, "&amp;lt;", which stands for the text "&lt;", would
        // turn into "<".
        for (const auto& [entity, character] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
            for (std::size_t at; (at = text.find(entity)) != text.npos;)
                text.replace(at, std::string{entity}.size(), character);
        }
        words.push_back(
            {text, std::stod(found[1]), std::stod(found[2]), std::stod(found[3]), std::stod(found[4]), page});
    }
    return words;
}

std::string WordExportTest::words_within(const std::vector<PrintedWord>& words, const word::Shape& box) {
    const double left = box.left.to_double().or_zero(), top = box.top.to_double().or_zero();
    const double right = left + box.width.to_double().or_zero(),
                 bottom = top + box.height.to_double().or_zero();
    std::string within;
    for (const PrintedWord& word : words) {
        // The middle of a word decides. One from 90 to 110 has its middle at 100 and belongs to a
        // box that ends at 105, though it reaches beyond the edge.
        const double x = (word.left + word.right) / 2, y = (word.top + word.bottom) / 2;
        if (word.page == box.page && x > left && x < right && y > top && y < bottom) within += word.text;
    }
    return within;
}

void WordExportTest::expect_libreoffice_agrees() {
    const TemporaryFolder folder;
    const std::string listed =
        output_of({system_python, READER_SCRIPT,
                   read_with_office(word::applications().front()->files.front(), "fodt", folder.path())});
    struct Read {
        std::string kind;
        double a = 0, b = 0, c = 0, d = 0;
        std::string size, bold, fill, line, text;
        bool matched = false;
    };
    std::vector<Read> read;
    std::istringstream lines{listed};
    // Each line holds a kind and four numbers: the two ends of a line, or left, top, width and
    // height of a box. The same item is filled again and again, so a line still carries the text
    // of the box before it, which no comparison uses.
    for (Read item; lines >> item.kind >> item.a >> item.b >> item.c >> item.d;) {
        if (item.kind == "box") {
            lines >> item.size >> item.bold >> item.fill >> item.line;
            // std::ws skips line ends too, so the listing has to write something for an empty box.
            // That is the "-" which the last loop accepts.
            std::getline(lines >> std::ws, item.text);
        }
        read.push_back(item);
    }
    const auto near = [](double read, const Decimal& made) {
        return std::abs(read - made.to_double().or_zero()) <= 0.1;
    };
    // Each shape of the model once, wherever it stands among what was read.
    for (std::size_t index = 0; const word::Shape& made : document().shapes) {
        const bool line = made.kind == word::ShapeKind::line;
        // What the grid shows: a byte that is no UTF-8 as the replacement character. XML holds neither
        // U+FFFE nor U+FFFF.
        std::string paragraphs =
            QString::fromUtf8(made.text.str()).remove(QChar{0xFFFE}).remove(QChar{0xFFFF}).toStdString();
        for (std::size_t at; (at = paragraphs.find("\r\n")) != paragraphs.npos;)
            paragraphs.replace(at, 2, "|");
        // An item that has been matched is passed over, so two equal shapes need two items. A
        // shape without text is found by its place and size alone.
        const auto found = std::ranges::find_if(read, [&](const Read& item) {
            if (item.matched || item.kind != (line ? "line" : "box")) return false;
            if (line) {
                return near(item.a, made.begin_x) && near(item.b, made.begin_y) && near(item.c, made.end_x) &&
                       near(item.d, made.end_y);
            }
            return near(item.a, made.left) && near(item.b, made.top) && near(item.c, made.width) &&
                   near(item.d, made.height) && (made.text.is_empty() || item.text == paragraphs);
        });
        ASSERT_TRUE(found != read.end())
            << "shape " << index << " (" << made.text << ") at " << made.left << " " << made.top << " "
            << made.width << " " << made.height << "; LibreOffice read:\n"
            << listed;
        found->matched = true;
        if (!line) {
            // The model keeps red in the lowest byte: 0x0000FF becomes "#ff0000". The 8 characters
            // are "#", six digits and the closing zero.
            const auto colour = [](bool visible, long rgb) {
                char text[8];
                std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(rgb & 0xFF),
                              static_cast<unsigned>((rgb >> 8) & 0xFF),
                              static_cast<unsigned>((rgb >> 16) & 0xFF));
                return visible ? std::string{text} : std::string{"none"};
            };
            EXPECT_EQ(found->fill, colour(made.fill.visible, made.fill.color)) << index;
            EXPECT_EQ(found->line, colour(made.line.visible, made.line.color)) << index;
        }
        if (!line && !made.text.is_empty()) {
            EXPECT_EQ(found->size, made.font.size.str()) << index;
            EXPECT_EQ(found->bold == "1", made.font.bold) << index;
        }
        ++index;
    }
    // The rest can only be the empty cells between the boxes.
    for (const Read& item : read) {
        if (!item.matched) {
            EXPECT_TRUE(item.kind == "box" && item.text == "-")
                << item.kind << " " << item.a << " " << item.b << " " << item.text;
        }
    }
}

void WordExportTest::expect_put_back(const GridControl& grid) {
    EXPECT_EQ(window().find_control("uo_hprogressbar"), nullptr);
    EXPECT_EQ(window().find_control("mle_dwlinecount"), nullptr);
    // Qt keeps override cursors on a stack, so a null pointer means that each one set has been
    // taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is the usual one";
    EXPECT_TRUE(grid.model().redraws());
}

}  // namespace support
