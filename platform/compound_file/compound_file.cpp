#include "host_interface/files/compound_file.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "platform/compound_file/compound_file_maker.h"
#include "platform/files/replacing_file.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

/// The format's limit for the name of a stream.
constexpr std::size_t longest_stream_name = 31;

struct CloseAndRelease {
    void operator()(GsfOutput* output) const {
        if (!gsf_output_is_closed(output)) gsf_output_close(output);
        g_object_unref(output);
    }
};
using Output = std::unique_ptr<GsfOutput, CloseAndRelease>;

/// The paths of the files that are open.
std::set<fs::path>& claimed_paths() {
    static std::set<fs::path> paths;
    return paths;
}

/// libgsf writes into a file beside the target through a stdio stream of ours, so that every write is
/// checked; the file takes the target's place only when all of it is on the disk.
class DiskFile final : public CompoundFile, private OutputStream {
public:
    DiskFile(fs::path path, std::unique_ptr<ReplacingFile> file, Output sink)
        : path_(std::move(path)),
          file_(std::move(file)),
          sink_(std::move(sink)),
          storage_(GSF_OUTPUT(gsf_outfile_msole_new(sink_.get()))) {
        claimed_paths().insert(path_);
    }
    ~DiskFile() override { finish(false); }

    OutputStream* open_stream(std::string_view name) override {
        if (!storage_ || stream_ || name.empty() || name.size() > longest_stream_name) return nullptr;
        stream_.reset(gsf_outfile_new_child(GSF_OUTFILE(storage_.get()), std::string{name}.c_str(), FALSE));
        return stream_ ? this : nullptr;
    }

    bool close_stream() override {
        if (!stream_) return false;
        write_gathered();
        note(gsf_output_close(stream_.get()));
        stream_.reset();
        return !failed_;
    }

    bool close() override { return finish(!failed_ && !stream_); }

    Text failure() const override {
        if (file_->failed()) return file_->failure_text();
        return failed_ ? "文件未能写完" : "";
    }

private:
    /// libgsf passes each write on to the disk as it comes, and a workbook's are a few kilobytes each: so
    /// they are gathered here first.
    static constexpr std::size_t gathered_bytes = std::size_t{1} << 16;

    std::int64_t write(std::string_view bytes) override {
        if (!stream_ || failed_) return -1;
        if (gathered_.size() + bytes.size() > gathered_bytes) write_gathered();
        if (bytes.size() >= gathered_bytes) {
            write_now(bytes);
        } else {
            if (gathered_.capacity() < gathered_bytes) gathered_.reserve(gathered_bytes);
            gathered_ += bytes;
        }
        return failed_ ? -1 : std::ssize(bytes);
    }

    void write_now(std::string_view bytes) {
        if (!bytes.empty())
            note(
                gsf_output_write(stream_.get(), bytes.size(), reinterpret_cast<const guint8*>(bytes.data())));
    }
    void write_gathered() {
        write_now(gathered_);
        gathered_.clear();
    }

    /// A stream reports success even when the disk refused its bytes; only the sink and the file know.
    void note(bool succeeded) {
        failed_ = failed_ || !succeeded || gsf_output_error(sink_.get()) || file_->failed();
    }

    /// Closes everything; true when the file took the target's place.
    bool finish(bool keep) {
        if (!storage_) return false;
        gathered_.clear();
        stream_.reset();
        if (!keep) failed_ = true;
        note(gsf_output_close(storage_.get()));
        if (!gsf_output_is_closed(sink_.get())) note(gsf_output_close(sink_.get()));
        storage_.reset();
        sink_.reset();
        if (!failed_ && !file_->commit()) failed_ = true;
        file_->discard();
        claimed_paths().erase(path_);
        return !failed_;
    }

    fs::path path_;
    std::unique_ptr<ReplacingFile> file_;
    Output sink_;
    Output storage_;
    Output stream_;
    /// What was written to the open stream and has not reached libgsf.
    std::string gathered_;
    bool failed_ = false;
};

std::unique_ptr<CompoundFile> create_on_disk(const Text& name, Text* failure) {
    const auto refuse = [&](const std::string& why) -> std::unique_ptr<CompoundFile> {
        if (failure) *failure = why;
        return nullptr;
    };
    if (name.is_empty() || name.str().find('\0') != std::string::npos) return refuse("没有给出文件名");
    // Absolute, because the working folder may change before the file is renamed.
    std::error_code error;
    const fs::path path = fs::weakly_canonical(fs::absolute(name.str(), error), error);
    if (error) return refuse(write_failure_text(error.value()));
    if (!path.has_filename()) return refuse(write_failure_text(ENOENT));
    if (claimed_paths().contains(path)) return refuse("这个文件正在写入");

    auto file = std::make_unique<ReplacingFile>(path);
    std::FILE* stream = file->stream();
    if (!stream) return refuse(file->failure_text());
    Output sink{gsf_output_stdio_new_FILE(path.c_str(), stream, TRUE)};
    if (!sink) return refuse(write_failure_text(EIO));
    return std::make_unique<DiskFile>(path, std::move(file), std::move(sink));
}

CompoundFileMaker& current_maker() {
    static CompoundFileMaker maker = create_on_disk;
    return maker;
}

}  // namespace

CompoundFileMaker set_compound_file_maker(CompoundFileMaker maker) {
    return std::exchange(current_maker(), std::move(maker));
}

std::unique_ptr<CompoundFile> create_compound_file(const Text& path, Text* failure) {
    if (failure) *failure = "";
    return current_maker()(path, failure);
}

}  // namespace rt
