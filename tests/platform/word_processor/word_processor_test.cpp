// The word processor that stands behind "word.application", as automation drives it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "host_interface/objects/automation.h"
#include "platform/automation/automation_server.h"
#include "platform/files/temporary_folder.h"
#include "platform/word_processor/office_program.h"
#include "platform/word_processor/word_document.h"
#include "tests/support/disk_faults.h"
#include "tests/support/environment.h"
#include "tests/support/file_contents.h"
#include "tests/support/programs.h"

namespace {

using namespace rt;

// Each test starts with one running application, one connection to it and one added document.
// Calls through the connection go the way of automation, while document() reads the model behind
// it, so a test can set a property by name and check what was really stored.
class WordProcessor : public testing::Test {
protected:
    WordProcessor() {
        // The list of applications outlives a test, so it is emptied before and after; tests that
        // count its entries rely on starting from one.
        word::forget_applications();
        EXPECT_EQ(word.connect_to_new_object("Word.Application"), 0);
        word("documents")("add");
    }
    ~WordProcessor() override {
        // The refusal holds for the whole process. Left on by a test, it would make the connection
        // in the next fixture's constructor fail.
        refuse_automation_connections(false);
        word::forget_applications();
    }

    // The last document of the last application: once a test starts another application or adds a
    // document, this answers with the newer one.
    const word::Document& document() const { return word::applications().back()->documents.back(); }
    Automation selection() const { return word("selection"); }

    OleObject word;
};

TEST_F(WordProcessor, ShapesLieOnThePageOfTheSelectionAndTakeItsFormatting) {
    // Two breaks make three pages and the goto leads back to the second, where both shapes must
    // then lie.
    selection()("insertbreak", {1});
    selection()("insertbreak", {1});
    selection()("goto", {1, 1, 2});
    // Selecting the box sends the formatting and typing that follow into it. Decimals are given as
    // units and places: 305 with 1 is 30.5, and 2992 with 3 below is 2.992.
    word("activedocument")("shapes")("addtextbox", {1, 10, 20, Decimal::from_units(305, 1), 40})("select");
    selection()("font").set("size", 9);
    selection()("font").set("bold", true);
    selection()("shaperange")("fill").set("visible", false);
    selection()("typetext", {"京A1"});
    selection()("typebackspace");
    selection()("font").set("scaling", 85);
    selection()("paragraphformat").set("leftindent", Decimal::from_units(2992, 3));
    selection()("paragraphformat").set("rightindent", 3);
    // A refused value must leave the earlier one in force; the scaling is still 85 when it is
    // checked below.
    EXPECT_THROW(selection()("font").set("scaling", 0), Fault);
    // The line runs from (100, 50) back to (10, 5). Its left and top are the smaller coordinates,
    // 10 and 5, so begin_x is needed to tell at which end it starts.
    word("activedocument")("shapes")("addline", {100, 50, 10, 5});

    ASSERT_EQ(document().page_count, 3);
    ASSERT_EQ(document().shapes.size(), 2u);
    const word::Shape& box = document().shapes[0];
    EXPECT_EQ(box.page, 2);
    EXPECT_EQ(box.width, Decimal::from_units(305, 1));
    EXPECT_EQ(box.text, "京A");
    EXPECT_EQ(box.font.size, 9);
    EXPECT_TRUE(box.font.bold);
    EXPECT_FALSE(box.fill.visible);
    EXPECT_EQ(box.font.scaling, 85);
    EXPECT_EQ(box.paragraph.left_indent, Decimal::from_units(2992, 3));
    EXPECT_EQ(box.paragraph.right_indent, 3);
    EXPECT_TRUE(box.line.visible) << "a new shape has a black outline";
    const word::Shape& line = document().shapes[1];
    EXPECT_EQ(line.page, 2);
    EXPECT_EQ(line.left, 10);
    EXPECT_EQ(line.top, 5);
    EXPECT_EQ(line.begin_x, 100) << "a line keeps its direction";
}

TEST_F(WordProcessor, TablesAreTypedCellByCell) {
    word("activedocument")("tables")("add", {selection()("range"), 2, 2});
    for (const char* text : {"a", "b", "c"}) {
        selection()("typetext", {text});
        selection()("moveright", {12});
    }
    // The three moves in the loop have already led to the fourth cell. This one finds no cell
    // after it and must stay there: "d" lands in the fourth cell and the table gets no third row.
    selection()("moveright", {12});
    selection()("typetext", {"d"});
    ASSERT_EQ(document().tables.size(), 1u);
    EXPECT_EQ(document().tables[0].cells, (std::vector<std::vector<Text>>{{"a", "b"}, {"c", "d"}}));
    EXPECT_THROW(word("activedocument")("tables")("add", {selection()("range"), 2, 0}), Fault);
}

TEST_F(WordProcessor, APictureWithoutAPlaceStandsAtTheMarginsInItsOwnSize) {
    const TemporaryFolder folder;
    // A bitmap file header of 14 bytes and an information header of 40 are enough to learn the
    // size. Width stands at offset 18 and height at 22, here 40 by 20 pixels; at three quarters of
    // a point per pixel that gives 30 by 15 points.
    std::string bitmap(54, '\0');
    bitmap[0] = 'B', bitmap[1] = 'M', bitmap[18] = 40, bitmap[22] = 20;
    std::ofstream{folder / "logo.bmp", std::ios::binary} << bitmap;
    // Only the left margin is changed, so the picture's left of 12 shows that the current setting
    // is used, and its top of 72 that the default is.
    word("activedocument")("pagesetup").set("leftmargin", 12);
    word("activedocument")("shapes")("addpicture", {(folder / "logo.bmp").string(), false, true});
    const word::Shape& picture = document().shapes.at(0);
    EXPECT_EQ(picture.left, 12);
    EXPECT_EQ(picture.top, 72);
    EXPECT_EQ(picture.width, 30);
    EXPECT_EQ(picture.height, 15);

    // The name ends like a picture's, but the contents decide.
    std::ofstream{folder / "no.png"} << "no picture";
    EXPECT_THROW(word("activedocument")("shapes")("addpicture", {(folder / "no.png").string(), false, true}),
                 Fault);
}

TEST_F(WordProcessor, APageTurnsAndGrowsUpToTheLongestSideThatWriterTakes) {
    const auto setup = [&] { return word("activedocument")("pagesetup"); };
    const auto sides = [&] {
        return std::vector{setup()("pagewidth").value().decimal(), setup()("pageheight").value().decimal()};
    };
    EXPECT_EQ(sides(), (std::vector{Decimal::from_units(5953, 1), Decimal::from_units(8419, 1)})) << "A4";
    setup().set("orientation", 1);
    EXPECT_EQ(sides(), (std::vector{Decimal::from_units(8419, 1), Decimal::from_units(5953, 1)}));
    // Setting the orientation that the page already has must not swap the sides back.
    setup().set("orientation", 1);
    EXPECT_EQ(sides(), (std::vector{Decimal::from_units(8419, 1), Decimal::from_units(5953, 1)}));
    EXPECT_EQ(setup()("orientation").value().whole(), 1);

    setup().set("pagewidth", 1200);
    EXPECT_EQ(document().page_setup.page_width, 1200);
    // Too long a side is cut to the limit without a fault, while a side of 0 is refused and the
    // height stays at 595.3, which it got from the turn.
    setup().set("pagewidth", 20000);
    EXPECT_EQ(document().page_setup.page_width, word::longest_page_side);
    EXPECT_THROW(setup().set("pageheight", 0), Fault);
    EXPECT_EQ(document().page_setup.page_height, Decimal::from_units(5953, 1));
}

TEST_F(WordProcessor, ShowingWritesTheDocumentAndConnectionsCanFail) {
    EXPECT_THROW(selection()("typetext", {"nowhere"}), Fault) << "no shape or cell is selected";
    EXPECT_THROW(word("activedocument")("nothing"), Fault);
    const TemporaryFolder folder;
    EXPECT_THROW(word("activedocument")("shapes")("addpicture", {Text{folder.path().string()}}), Fault)
        << "a folder is no picture";
    // Setting visible is what writes the document to a file. "PK" is how a ZIP archive begins, and
    // a .docx is one.
    word.application().set("visible", true);
    const auto& shown = word::applications().back()->files;
    ASSERT_EQ(shown.size(), 1u);
    std::ifstream file{shown[0], std::ios::binary};
    std::string start(2, '\0');
    file.read(start.data(), 2);
    EXPECT_EQ(start, "PK");
    EXPECT_EQ(word.disconnect_object(), 0);
    EXPECT_THROW(word("documents"), Fault);

    OleObject other;
    EXPECT_EQ(other.connect_to_new_object("word.application"), 0);
    // The first application still counts although its connection has let go, hence two.
    EXPECT_EQ(word::applications().size(), 2u) << "a new connection starts an application of its own";
    // The return codes tell the failures apart: -6 when a file is named along with the class, -2
    // for a class that is not served, -3 while connections are refused, and -5, in the next test,
    // when no application runs to attach to.
    EXPECT_EQ(other.connect_to_object("report.docx", "word.application"), -6);
    EXPECT_EQ(other.connect_to_new_object("sheet.application"), -2);
    refuse_automation_connections(true);
    EXPECT_EQ(other.connect_to_object("", "word.application"), -3);
    EXPECT_EQ(other.connect_to_new_object("word.application"), -3);
}

TEST_F(WordProcessor, AConnectionAttachesToTheApplicationThatRunsAndBuildsADocumentOfItsOwnThere) {
    const auto box_with = [](const OleObject& connection, const char* text) {
        connection("activedocument")("shapes")("addtextbox", {1, 10, 20, 100, 40})("select");
        connection("selection")("typetext", {text});
    };
    box_with(word, "first");
    OleObject second;
    ASSERT_EQ(second.connect_to_object("", "word.application"), 0);
    ASSERT_EQ(word::applications().size(), 1u);
    // Stays in use while further applications are started, but not past forget_applications()
    // below, which drops the application it refers to.
    const word::Application& shared = *word::applications().front();
    second.application().set("visible", false);
    second("documents")("add");
    box_with(second, "second");
    // The second connection has added a newer document and selected a box there, yet this text
    // continues the box of the first.
    word("selection")("typetext", {" goes on"});
    ASSERT_EQ(shared.documents.size(), 2u);
    ASSERT_EQ(shared.documents[0].shapes.size(), 1u);
    ASSERT_EQ(shared.documents[1].shapes.size(), 1u);
    EXPECT_EQ(shared.documents[0].shapes[0].text, "first goes on") << "each connection keeps its selection";
    EXPECT_EQ(shared.documents[1].shapes[0].text, "second");

    // The document that the first connection still builds is written when that one shows it.
    second.application().set("visible", true);
    // Visibility belongs to the application, so the first connection reads what the second one
    // set. The files do not: only the document of the connection that set it is written.
    EXPECT_TRUE(word.application()("visible").value().boolean());
    EXPECT_EQ(shared.files, std::vector{shared.documents[1].file});
    // The property is already true. The assignment itself writes this connection's document, so it
    // must not be skipped as no change.
    word.application().set("visible", true);
    ASSERT_EQ(shared.files.size(), 2u);
    EXPECT_EQ(shared.files[1], shared.documents[0].file);
    EXPECT_TRUE(std::filesystem::exists(shared.documents[0].file));

    // It runs on after its connections let go, and one that attaches then finds the last document active.
    EXPECT_EQ(word.disconnect_object(), 0);
    EXPECT_EQ(second.disconnect_object(), 0);
    OleObject third;
    ASSERT_EQ(third.connect_to_object("", "word.application"), 0);
    EXPECT_EQ(third("activedocument")("pagesetup")("pagewidth").value().decimal(),
              shared.documents[1].page_setup.page_width);
    third.application().set("visible", true);
    EXPECT_EQ(shared.files.size(), 2u) << "a document is written once";

    // A new connection starts another, and those that attach later get that one.
    OleObject fourth, fifth;
    ASSERT_EQ(fourth.connect_to_new_object("word.application"), 0);
    ASSERT_EQ(fifth.connect_to_object("", "word.application"), 0);
    // The fifth connection attached to the newer application, so its document is the only one
    // there and the older application still has two.
    fifth("documents")("add");
    ASSERT_EQ(word::applications().size(), 2u);
    EXPECT_EQ(word::applications()[1]->documents.size(), 1u);
    EXPECT_EQ(shared.documents.size(), 2u);

    word::forget_applications();
    OleObject none;
    EXPECT_EQ(none.connect_to_object("", "word.application"), -5) << "none runs";
    EXPECT_FALSE(none.is_connected());
}

using support::VariableFor;

TEST_F(WordProcessor, OnADesktopADocumentIsOpenedWithoutTheDesksFacesWhereAFolderHoldsTheirFilesName) {
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    // A folder stands where the file with the desk's faces would go, so that file cannot be
    // written. The document must be opened all the same.
    fs::create_directories(folder / "office" / "fonts.conf");
    // An office suite that tells what it was started with.
    fs::create_directories(folder / "bin");
    const fs::path started = folder / "started";
    // The script writes under another name and then renames, so the loop that waits for the file
    // below cannot find it half written.
    std::ofstream{folder / "bin" / "soffice"} << "#!/bin/sh\necho \"faces=$FONTCONFIG_FILE $*\" > \""
                                              << started.string() << ".new\"\nmv \"" << started.string()
                                              << ".new\" \"" << started.string() << "\"\n";
    fs::permissions(folder / "bin" / "soffice", fs::perms::owner_all);
    const std::string path = (folder / "bin").string() + ":" + std::getenv("PATH");
    // An inherited FONTCONFIG_FILE would show up in the recorded words, so it is cleared along
    // with setting up the desktop.
    const VariableFor on_path{"PATH", path.c_str()}, desktop{"QT_QPA_PLATFORM", "xcb"},
        display{"DISPLAY", ":0"}, no_faces{"FONTCONFIG_FILE", nullptr};
    word::set_office_folder(folder / "office");

    word.application().set("visible", true);
    // Reset before the first assertion that can leave the test, since the folder is a setting of
    // the whole process.
    word::set_office_folder({});
    ASSERT_EQ(word::applications().back()->files.size(), 1u);
    // The suite runs as a process of its own and may still be starting when the assignment
    // returns; this waits up to 200 times 50 ms, that is 10 seconds.
    for (int wait = 0; wait < 200 && !fs::exists(started); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds{50});
    ASSERT_TRUE(fs::exists(started)) << "the suite is started";
    const std::string words = support::content_of(started);
    // The space right after the equals sign shows that the variable was empty; the suite's
    // arguments follow it.
    EXPECT_TRUE(words.starts_with("faces= ")) << words;
    EXPECT_NE(words.find(" -n " + word::applications().back()->files[0].string()), std::string::npos)
        << words;
    EXPECT_TRUE(fs::is_directory(folder / "office" / "fonts.conf"));
}

TEST_F(WordProcessor, ADocumentThatCannotBeWrittenIsNotShownAndSaysWhy) {
    // Space may run out while the bytes are written or only when they are synced to the disk; both
    // must end in the same message and leave the application as it was.
    for (const auto call : {support::FailingDisk::Call::write, support::FailingDisk::Call::sync}) {
        const support::FailingDisk disk{call};
        try {
            word.application().set("visible", true);
            ADD_FAILURE() << "a document that cannot be written is shown";
        } catch (const AutomationFailure& failure) {
            const std::string words = failure.what();
            EXPECT_TRUE(words.starts_with("文档不能保存到 ") && words.ends_with(".docx：磁盘空间已满"))
                << words;
        }
        // No file is listed and the application stays hidden, to the model and to automation
        // alike, so the second round and the attempt after the loop start from a clean state.
        EXPECT_TRUE(word::applications().back()->files.empty());
        EXPECT_FALSE(word::applications().back()->visible);
        EXPECT_FALSE(word.application()("visible").value().boolean());
    }
    // The failing disk ended with the loop's scope, and the very same assignment now succeeds.
    word.application().set("visible", true);
    EXPECT_TRUE(word::applications().back()->visible);
    ASSERT_EQ(word::applications().back()->files.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(word::applications().back()->files[0]));
}

TEST_F(WordProcessor, ADocumentIsWrittenWhereALinkLeadsToAFileNotYetThereAndTheLinkStays) {
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    fs::create_directories(folder / "A");
    fs::create_directories(folder / "B");
    const fs::path link = folder / "A" / "report.docx";
    // The target is relative to the link's own folder A, not to the working directory, and does
    // not exist yet. Writing must create it in B and must not replace the link with a file.
    fs::create_symlink("../B/new.docx", link);
    word("activedocument")("shapes")("addtextbox", {1, 10, 20, 100, 40})("select");
    selection()("typetext", {"京A1"});
    ASSERT_EQ(word::write_docx(document(), link), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../B/new.docx");
    const fs::path written = folder / "B" / "new.docx";
    // One entry in B means that no temporary file is left beside the document.
    ASSERT_EQ(std::distance(fs::directory_iterator{folder / "B"}, {}), 1);
    const std::string document_xml =
        support::output_of({support::system_python, "-c",
                            "import sys, zipfile; "
                            "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('word/document.xml'))",
                            written});
    EXPECT_NE(document_xml.find("京A1"), std::string::npos);
}

TEST_F(WordProcessor, ADocumentOnAFullDiskKeepsTheEarlierFile) {
    support::SmallFileSystem disk{support::SmallFileSystem::Mode::writable, 256 * 1024};
    SKIP_WITHOUT_MOUNT(disk);
    const std::filesystem::path file = disk / "report.docx";
    ASSERT_EQ(word::write_docx(document(), file), "");
    // Known bytes take the place of the valid document, so that the comparison below shows that
    // the failed write did not touch the file.
    std::ofstream{file, std::ios::binary} << "earlier contents!";
    disk.fill();
    EXPECT_EQ(word::write_docx(document(), file), "磁盘空间已满");
    std::ifstream in{file, std::ios::binary};
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>{in}, {}), "earlier contents!");
    // The earlier file and the one that fills the disk: the failed attempt leaves no partial file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{disk.path()}, {}), 2) << "with the filler";
}

}  // namespace
