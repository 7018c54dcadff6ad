#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "host_interface/windows/grid_control.h"
#include "platform/word_processor/word_document.h"
#include "tests/support/shop_test.h"

namespace support {

/// Exports grids of a window through the loaded library, by name, and reads what the word processor got.
class WordExportTest : public ShopTest {
protected:
    WordExportTest();
    ~WordExportTest() override;

    /// The grid of a new window, with that definition and those rows.
    rt::GridControl& grid_of(const std::string& definition,
                             const std::vector<std::vector<rt::Value>>& rows = {});
    /// Runs one of the export's functions with the grid, as one step.
    rt::Any run(const char* function, rt::Grid& grid);
    void export_pages(rt::Grid& grid) { run("uf_datawindow_to_word", grid); }

    /// The applications that connections made during the test.
    static std::vector<std::shared_ptr<rt::word::Application>> applications();
    /// The one document of the test, which must have been shown.
    static const rt::word::Document& document();
    /// Its text boxes holding that text, in the order in which they were made.
    static std::vector<const rt::word::Shape*> boxes(const rt::Text& text);
    static std::vector<const rt::word::Shape*> shapes(rt::word::ShapeKind kind);

    /// The body of the shown document's .docx, its "word/document.xml".
    static std::string document_xml();
    /// The shown document as LibreOffice prints it: the text of each page.
    static std::vector<std::string> printed_pages();

    /// A word of a PDF file as pdftotext finds it, its edges in points from its page's corner.
    struct PrintedWord {
        std::string text;
        double left = 0, top = 0, right = 0, bottom = 0;
        /// From 1.
        int page = 0;
    };
    static std::vector<PrintedWord> words_of_pdf(const std::filesystem::path& pdf);
    /// The words whose middle lies within the box, in their order, joined without blanks: what the page
    /// shows in the box.
    static std::string words_within(const std::vector<PrintedWord>& words, const rt::word::Shape& box);

    /// Compares the shown document's shapes as LibreOffice Writer places them with the model: within 0.1
    /// point, with the same texts, sizes and weights, and nothing else but empty cells. The document has one
    /// page.
    static void expect_libreoffice_agrees();

    /// After a route, whatever its end: no bar, the usual pointer, a grid that repaints.
    void expect_put_back(const rt::GridControl& grid);

    /// The documents that the word processor shows, and the pictures that go into them, are written under
    /// this folder from now on, until the test ends.
    void documents_under(const std::filesystem::path& folder);

private:
    std::filesystem::path earlier_directory_;
    std::optional<std::string> earlier_temporary_;
};

}  // namespace support
