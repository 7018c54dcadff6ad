// Every text that the windows of the libraries and the desk write in their sources shows whole in a message
// box.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/widgets/application.h"
#include "platform/widgets/message_dialog.h"

namespace shop {
namespace {

namespace fs = std::filesystem;

// Undoes the escapes of a literal's body. A backslash is taken together with the character after
// it, so an escaped quote gives a plain quote and two backslashes give one. A backslash that ends
// the input has nothing to pair with and is copied.
std::string unescaped(const std::string& literal) {
    std::string text;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        switch (const char next = literal[++i]) {
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            default: text += next;
        }
    }
    return text;
}

/// Each string literal that holds more than ASCII, with the literals that follow it joined on.
std::vector<std::string> texts_of(const fs::path& file) {
    // Takes neighbouring literals with only white space between them as one run, as the compiler
    // joins them, so a text wrapped over several source lines is measured whole.
    static const std::regex literals{R"re("((?:[^"\\\n]|\\.)*)"(?:\s*"((?:[^"\\\n]|\\.)*)")*)re"};
    static const std::regex one{R"re("((?:[^"\\\n]|\\.)*)")re"};
    const std::string source = (std::ostringstream{} << std::ifstream{file}.rdbuf()).str();
    std::vector<std::string> texts;
    // A repeated group keeps only its last repetition, so the second pattern walks each run again
    // to collect every part.
    for (auto run = std::sregex_iterator{source.begin(), source.end(), literals};
         run != std::sregex_iterator{}; ++run) {
        std::string text;
        const std::string whole = run->str();
        for (auto part = std::sregex_iterator{whole.begin(), whole.end(), one};
             part != std::sregex_iterator{}; ++part) {
            text += unescaped((*part)[1]);
        }
        // In UTF-8 each byte of a character beyond ASCII is 0x80 or more. Without the cast a
        // signed char would be negative there and never pass.
        if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            texts.push_back(text);
        }
    }
    return texts;
}

TEST(MessageTexts, NoneIsCut) {
    const rt::Application application{"test", rt::Application::Display::offscreen};
    int checked = 0;
    for (const char* folder : {"cardhall", "ledgerview", "gridkit", "graph", "host"}) {
        const fs::path root = fs::path{SOURCE_FOLDER} / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator{root}) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            for (const std::string& text : texts_of(entry.path())) {
                rt::MessageDialog box{nullptr,
                                      {"提示", rt::Text{text}, rt::Icon::question, rt::Buttons::yes_no},
                                      {},
                                      {{rt::Answer::yes, "是(&Y)"}, {rt::Answer::no, "否(&N)"}}};
                // The box is never shown, so it gets its size here, before it is asked whether its
                // text fits.
                box.adjustSize();
                EXPECT_TRUE(box.shows_whole_text()) << entry.path().filename() << ": " << text;
                ++checked;
            }
        }
    }
    // Missing folders are skipped above, so without this count a wrong SOURCE_FOLDER would pass
    // with nothing checked.
    EXPECT_GT(checked, 300) << "the sources were not found";
}

}  // namespace
}  // namespace shop
