/*
 * Gives the tests a reader and two ways of making writes fail. Streams are read with libgsf, apart
 * from the writer under test. FailingStorage swaps the maker of compound files for one that wraps
 * each file and fails at a chosen step, while FullDisk lowers the size limit of the process. Both
 * put back what they replaced on destruction, so their lifetime is the span of the failure.
 */
#include "tests/platform/compound_file/support/compound_files.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace support {
namespace {

// Holds one GObject reference. A null pointer is fine, as unique_ptr does not call its deleter for
// null.
template <class T>
auto owned(T* object) {
    return std::unique_ptr<T, void (*)(gpointer)>{object, g_object_unref};
}

// Counts opening, each write and both closings as steps, and fails the one numbered failing_step
// without passing it on. With 2, the stream opens and the first write fails; later steps go
// through again. With 0, no step fails, since the counter moves away from zero.
class FailingFile final : public rt::CompoundFile, private rt::OutputStream {
public:
    FailingFile(std::unique_ptr<rt::CompoundFile> file, int failing_step, bool& has_failed)
        : file_(std::move(file)), steps_left_(failing_step), has_failed_(has_failed) {}

    rt::OutputStream* open_stream(std::string_view name) override {
        stream_ = step() ? file_->open_stream(name) : nullptr;
        // Hands out itself as the stream, so that writes are counted too.
        return stream_ ? this : nullptr;
    }
    bool close_stream() override { return step() && file_->close_stream(); }
    bool close() override { return step() && file_->close(); }
    rt::Text failure() const override {
        const rt::Text real = file_->failure();
        // An error of the real file comes first; the I/O error text stands in when the failure was
        // only simulated.
        return has_failed_ && real.is_empty() ? rt::Text{rt::write_failure_text(EIO)} : real;
    }

private:
    std::int64_t write(std::string_view bytes) override { return step() ? stream_->write(bytes) : -1; }

    bool step() {
        if (--steps_left_ == 0) has_failed_ = true;
        return steps_left_ != 0;
    }

    std::unique_ptr<rt::CompoundFile> file_;
    rt::OutputStream* stream_ = nullptr;
    int steps_left_;
    // Refers to a flag owned by the FailingStorage, which therefore has to outlive the files it
    // makes.
    bool& has_failed_;
};

/// Gives the limit that it replaces.
std::size_t limit_file_size(std::size_t bytes) {
    rlimit limit{};
    // Read first, so that the hard limit goes back unchanged and just the soft one is replaced; a
    // lowered hard limit could not be raised again without privileges.
    getrlimit(RLIMIT_FSIZE, &limit);
    const std::size_t before = std::exchange(limit.rlim_cur, bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    return before;
}

}  // namespace

std::map<std::string, std::string> read_streams(const std::filesystem::path& file) {
    const auto input = owned(gsf_input_stdio_new(file.c_str(), nullptr));
    // A file that cannot be opened ends up as a null storage as well, so the one check below
    // covers both cases.
    const auto storage = owned(input ? gsf_infile_msole_new(input.get(), nullptr) : nullptr);
    if (!storage) throw std::runtime_error(file.string() + " is no compound file");

    std::map<std::string, std::string> streams;
    for (int i = 0; i < gsf_infile_num_children(storage.get()); ++i) {
        const auto stream = owned(gsf_infile_child_by_index(storage.get(), i));
        std::string& bytes = streams[gsf_input_name(stream.get())];
        // Sized beforehand, because the read copies straight into the string.
        bytes.resize(gsf_input_size(stream.get()));
        gsf_input_read(stream.get(), bytes.size(), reinterpret_cast<guint8*>(bytes.data()));
    }
    return streams;
}

std::map<std::string, std::string> folder_content(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator{folder}) {
        std::ostringstream bytes;
        // For an empty file this sets the fail bit of the string stream, yet str() still gives the
        // empty text.
        bytes << std::ifstream{entry.path(), std::ios::binary}.rdbuf();
        files[entry.path().filename()] = std::move(bytes).str();
    }
    return files;
}

FailingStorage::FailingStorage(int failing_step) {
    // The lambda looks up real_maker_ through this when it is called, by which time the assignment
    // has stored the former maker. The object must stay at its address while the lambda is
    // installed.
    real_maker_ = rt::set_compound_file_maker([this, failing_step](const rt::Text& path, rt::Text* failure) {
        auto file = real_maker_(path, failure);
        return file ? std::make_unique<FailingFile>(std::move(file), failing_step, has_failed_) : nullptr;
    });
}

FailingStorage::~FailingStorage() {
    rt::set_compound_file_maker(std::move(real_maker_));
}

// Beyond the limit the system sends SIGXFSZ, which ends the process by default; when it is
// ignored, the write fails with an error instead. The limit holds for every file the process
// writes.
FullDisk::FullDisk(std::size_t bytes)
    : limit_before_(limit_file_size(bytes)), handler_before_(std::signal(SIGXFSZ, SIG_IGN)) {}

FullDisk::~FullDisk() {
    // Raised before the handler returns, so that no write in between can meet the low limit with
    // the signal active.
    limit_file_size(limit_before_);
    std::signal(SIGXFSZ, handler_before_);
}

}  // namespace support
