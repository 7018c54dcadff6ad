// Reports that cannot be laid out object by object reach the document as one picture of their pages.

#include <filesystem>
#include <system_error>

#include "common/scope_exit.h"
#include "gridkit/word_export/cell_values.h"
#include "gridkit/word_export/nvo_dwtoword.h"
#include "gridkit/word_export/progress_bar.h"
#include "gridkit/word_export/route_end.h"
#include "host_interface/files/files.h"
#include "host_interface/objects/automation.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

constexpr int tries = 3;
/// A smaller file holds no pages.
constexpr std::uintmax_t least_size = 4000;

std::uintmax_t size_of(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

}  // namespace

void nvo_dwtoword::picture_route(Grid& grid, bool nested) {
    std::optional<RouteEnd> end;
    if (!nested) {
        end.emplace(*this);
        uf_setposition(grid);
        if (uo_jdt) uo_jdt->set_info("正在导出WORD，可能时间较长，请您耐心等待……");
    }
    // Beside the documents, in the folder that nobody else can write: a fixed name in a folder that others
    // share would let them plant a link there, and the picture would replace whatever it leads to.
    const DocumentsFolder folder = documents_folder();
    if (folder.path.empty()) throw AutomationFailure(folder.failure.str());
    const std::filesystem::path path = folder.path / "temp.wmf";

    int saved = -1, attempt = 1;
    for (; attempt <= tries; ++attempt) {
        saved = grid.save_as(path.string(), SaveAsType::wmf, false);
        if (size_of(path) > least_size) break;
    }
    // The file stays where it is, for whoever looks into the failure, and the operator is told where.
    if (saved != 1 || attempt > tries) {
        Text words = "保存严重错误，请与管理员联系!";
        if (saved != 1 && !is_blank(grid.save_as_failure())) words = words + "\r\n" + grid.save_as_failure();
        std::error_code unknown;
        if (std::filesystem::exists(path, unknown))
            words = words + "\r\n图片文件留在 " + path.string() + "，程序关闭时删除。";
        message_box("保存错误", words);
        // The pages being drawn keep their bar and edit; only the bar goes out of sight.
        if (nested && uo_jdt) uo_jdt->set_visible(false);
        return;
    }

    // A nested report's picture goes into a document of its own, through a connection of its own, so that
    // the pages being drawn keep theirs.
    std::unique_ptr<OleObject> own;
    if (nested) own.swap(ole_object);
    const bool connected = connect(Failure::with_advice);
    if (nested) own.swap(ole_object);
    if (!connected) return;
    OleObject& word = nested ? *own : *ole_object;

    word.application().set("visible", false);
    word("documents")("add");
    for (const char* margin : {"topmargin", "leftmargin", "bottommargin", "rightmargin"}) {
        word("activedocument")("pagesetup").set(margin, 0);
    }
    const Automation picture =
        word("activedocument")("shapes")("addpicture", {Text{path.string()}, false, true});
    // The document holds the picture now; the file goes however the route ends.
    const common::ScopeExit remove_file{[&path] {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }};
    // The picture holds the printed pages, which are no wider than their paper, and the paper is what the
    // page becomes: only a paper wider than the widest page could be cut.
    (void)set_up_page(word, grid, ask(grid, "DataWindow.Units"), picture("width").value().decimal());
    show(word);
    word.disconnect_object();
    if (!nested) ole_object.reset();
}

}  // namespace gridkit
