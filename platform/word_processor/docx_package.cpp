/*
 * Writes named parts into a zip archive through libgsf, on a stream that `file_` provides. If the
 * stream, sink or archive cannot be made, `zip_` stays null, so `add` gives false and `close`
 * reports a failure. After the last part, `close` finishes folders, archive and sink in that
 * order, then commits or discards the file.
 */
#include "platform/word_processor/docx_package.h"

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-output-stdio.h>

#include <cstdio>

namespace rt::word {

Package::Package(const std::filesystem::path& path) : file_(path) {
    std::FILE* stream = file_.stream();
    if (!stream) return;
    // TRUE keeps the stream open when the sink closes, as it belongs to `file_`.
    sink_.reset(gsf_output_stdio_new_FILE(path.c_str(), stream, TRUE));
    if (!sink_) return;
    GError* error = nullptr;
    zip_.reset(gsf_outfile_zip_new(sink_.get(), &error));
    if (error) g_error_free(error);
}

bool Package::add(const std::string& name, std::string_view bytes) {
    if (!zip_) return false;
    GsfOutfile* folder = zip_.get();
    std::size_t start = 0;
    // "word/media/a.png" passes through "word" and "word/media", leaving "a.png" as the part's
    // name.
    for (std::size_t slash = name.find('/'); slash != name.npos; slash = name.find('/', start)) {
        folder = this->folder(folder, name.substr(0, slash), name.substr(start, slash - start));
        start = slash + 1;
    }
    Owned<GsfOutput> part{gsf_outfile_new_child_full(folder, name.substr(start).c_str(), FALSE,
                                                     "compression-level", GSF_ZIP_DEFLATED, nullptr)};
    if (!part) return false;
    const bool written =
        gsf_output_write(part.get(), bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    // Closing comes first, so that a failed write cannot skip it.
    return gsf_output_close(part.get()) && written;
}

std::string Package::close(bool keep) {
    bool closed = zip_ != nullptr;
    if (zip_) {
        for (auto& [path, folder] : folders_) gsf_output_close(GSF_OUTPUT(folder.get()));
        closed = gsf_output_close(GSF_OUTPUT(zip_.get()));
        folders_.clear();
        zip_.reset();
        closed = closed && !gsf_output_error(sink_.get()) && gsf_output_close(sink_.get());
    }
    sink_.reset();
    if (keep && closed && file_.commit()) return {};
    file_.discard();
    return file_.failed() ? file_.failure_text() : "文档未能写完";
}

GsfOutfile* Package::folder(GsfOutfile* parent, const std::string& path, const std::string& name) {
    // Keyed by full path, so that equal names under different parents stay apart.
    auto& made = folders_[path];
    if (!made) made.reset(GSF_OUTFILE(gsf_outfile_new_child(parent, name.c_str(), TRUE)));
    return made.get();
}

}  // namespace rt::word
