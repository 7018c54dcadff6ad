#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "bench/support/measure.h"
#include "bench/word_export/word_export_report.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"
#include "platform/files/temporary_folder.h"
#include "platform/objects/library_loader.h"
#include "platform/widgets/application.h"
#include "platform/word_processor/word_document.h"

extern char** environ;

using namespace rt;

namespace {

class BenchWindow : public Window {
public:
    BenchWindow() : Window({.title = "导出", .size = {3200, 1700}, .kind = WindowKind::popup}) {
        last = this;
    }

    static inline BenchWindow* last = nullptr;

    GridControl dw{*this, "dw", {.at = {40, 40, 3100, 1600}}};
};

GridControl& grid_of(int pages) {
    open_window("w_word_export_bench");
    bench::require(BenchWindow::last != nullptr, "window");
    GridControl& grid = BenchWindow::last->dw;
    bench::require(grid.create(bench::word_export_report).is_empty(), "definition");
    for (int row = 1; to_long(grid.describe("evaluate('pagecount()',1)")).or_zero() <= pages; ++row) {
        const GridRow line = grid.insert_row();
        line.set("cp", "京A" + std::to_string(10000 + row));
        line.set("kh", "客户" + std::to_string(row));
        line.set("je", Decimal{row} / 4);
    }
    grid.delete_row(grid.row_count());
    bench::require(grid.describe("evaluate('pagecount()',1)") == to_text(Long{pages}), "pages");
    return grid;
}

void export_pages(GridControl& grid) {
    word::forget_applications();
    create("nvo_dwtoword")->call("uf_datawindow_to_word", {grid});
    bench::require(word::applications().size() == 1 && word::applications()[0]->visible, "export");
}

/// The exported document, kept under that name.
std::filesystem::path shown_document(GridControl& grid, const std::filesystem::path& path) {
    export_pages(grid);
    std::filesystem::copy_file(word::applications()[0]->files.at(0), path);
    return path;
}

/// The texts of the shown document's boxes as the rows of one table: the boxes of a page that stand at one
/// height are a row, from left to right.
std::filesystem::path as_one_table(const std::filesystem::path& path) {
    const word::Document& shown = word::applications()[0]->documents.at(0);
    std::map<std::pair<int, Decimal>, std::vector<std::pair<Decimal, Text>>> rows;
    for (const word::Shape& shape : shown.shapes) {
        if (shape.kind == word::ShapeKind::text_box)
            rows[{shape.page, shape.top}].emplace_back(shape.left, shape.text);
    }
    word::Document table;
    std::size_t columns = 1;
    for (auto& [where, boxes] : rows) columns = std::max(columns, boxes.size());
    auto& cells = table.tables.emplace_back().cells;
    for (auto& [where, boxes] : rows) {
        std::ranges::sort(boxes);
        auto& row = cells.emplace_back(columns);
        for (std::size_t i = 0; i < boxes.size(); ++i) row[i] = boxes[i].second;
    }
    const std::string failure = write_docx(table, path);
    bench::require(failure.empty(), "the table document: " + failure);
    return path;
}

/// LibreOffice's headless conversion of the document to PDF, as the processor time of the process and those
/// that it starts. The profile is the bench's own, so that the user's settings and a running office do not
/// matter.
class Writer {
public:
    /// The first start makes the profile, which takes longer than any conversion after it.
    Writer() {
        const std::string failure = write_docx(word::Document{}, folder_ / "empty.docx");
        bench::require(failure.empty(), "an empty document: " + failure);
        seconds(folder_ / "empty.docx");
    }

    const std::filesystem::path& folder() const { return folder_.path(); }

    double seconds(const std::filesystem::path& file) {
        const std::string profile = "-env:UserInstallation=file://" + (folder_ / "profile").string();
        std::vector<std::string> words{"soffice",
                                       profile,
                                       "--headless",
                                       "--convert-to",
                                       "pdf",
                                       "--outdir",
                                       (folder_ / "pdf").string(),
                                       file.string()};
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        rusage before{}, after{};
        getrusage(RUSAGE_CHILDREN, &before);
        pid_t child = 0;
        const bool started = posix_spawnp(&child, "soffice", &quiet, nullptr, arguments.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        bench::require(
            started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0,
            "LibreOffice's conversion of " + file.filename().string());
        getrusage(RUSAGE_CHILDREN, &after);
        const auto pdf = folder_ / "pdf" / file.filename().replace_extension(".pdf");
        bench::require(std::filesystem::exists(pdf), "the PDF of " + file.filename().string());
        std::filesystem::remove(pdf);
        const auto seconds = [](const rusage& usage) {
            return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        };
        return seconds(after) - seconds(before);
    }

private:
    TemporaryFolder folder_;
};

bool writer_installed() {
    for (std::string_view folders = getenv("PATH") ? getenv("PATH") : ""; !folders.empty();) {
        const auto colon = folders.find(':');
        const std::filesystem::path folder{folders.substr(0, colon)};
        if (access((folder / "soffice").c_str(), X_OK) == 0) return true;
        folders = colon == folders.npos ? std::string_view{} : folders.substr(colon + 1);
    }
    return false;
}

/// How long LibreOffice Writer takes to open the exports of 10 and 40 pages and a table of the same cells.
void time_opening(GridControl& ten, GridControl& forty) {
    Writer writer;
    const auto short_one = shown_document(ten, writer.folder() / "10 pages.docx");
    const auto long_one = shown_document(forty, writer.folder() / "40 pages.docx");
    const auto table = as_one_table(writer.folder() / "40 pages as a table.docx");
    double short_seconds = std::numeric_limits<double>::infinity(), long_seconds = short_seconds,
           table_seconds = short_seconds;
    // In turns, so that a busy spell of the machine does not fall on one side of a ratio; each conversion is
    // a second or more, so two of each are enough.
    for (int round = 0; round < 2; ++round) {
        short_seconds = std::min(short_seconds, writer.seconds(short_one));
        long_seconds = std::min(long_seconds, writer.seconds(long_one));
        table_seconds = std::min(table_seconds, writer.seconds(table));
    }
    std::clog << "  LibreOffice's conversion of 10 pages: " << short_seconds
              << " s, of 40 pages: " << long_seconds << " s, of their cells as a table: " << table_seconds
              << " s\n";
    bench::report("word_open_growth", long_seconds / short_seconds);
    bench::report("word_open_vs_table", long_seconds / table_seconds);
}

}  // namespace

int main() {
    if (!writer_installed()) {
        std::cerr << "word_open_growth and word_open_vs_table need LibreOffice Writer (soffice), which is "
                     "among the check packages of packages.txt: install them, or run ./run bench\n";
        return EXIT_FAILURE;
    }
    const Application application{"word_export_bench", Application::Display::offscreen};
    load_library("gridkit");
    registry().add_class<BenchWindow>("w_word_export_bench");

    GridControl& ten = grid_of(10);
    GridControl& forty = grid_of(40);
    // In pairs, so that a busy spell of the machine does not fall on one side of the ratio.
    bench::report("word_export_growth", bench::cpu_ratio(
                                            "word export of 40 pages against 10",
                                            [&] { export_pages(forty); }, [&] { export_pages(ten); }));
    time_opening(ten, forty);
}
