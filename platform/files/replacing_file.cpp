#include "platform/files/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

namespace rt {
namespace {

namespace fs = std::filesystem;

/// Writes smaller than this are gathered before they go to the disk.
constexpr std::size_t gathered_bytes = std::size_t{1} << 16;

Disk& real_disk() {
    static Disk disk;
    return disk;
}

Disk*& chosen_disk() {
    static Disk* disk = &real_disk();
    return disk;
}

/// The most links followed on the way to the file, as many as the system itself follows.
constexpr int most_links = 40;

/// Where the file really goes: from the folder of now, which may change before the file is committed, and
/// through a link, or a chain of them, to the file that the last one names, there yet or not, so that the
/// links stay links. A link that names a relative path names it from the link's own folder. Gives 0, or the
/// error number that stops the way, ELOOP for links that lead round in a circle.
int resolve(fs::path& path) {
    std::error_code error;
    if (fs::path absolute = fs::absolute(path, error); !error) path = std::move(absolute);
    for (int links = 0;; ++links) {
        struct stat status {};
        // What cannot be looked at here is told by the calls that write the file.
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
        if (links == most_links) return ELOOP;
        const fs::path named = fs::read_symlink(path, error);
        if (error) return error.value();
        path = named.is_absolute() ? named : path.parent_path() / named;
    }
}

/// ".NAME.XXXXXX" beside the target: hidden, and never taken for a finished file.
fs::path temporary_beside(const fs::path& target) {
    static std::mt19937_64 numbers{std::random_device{}()};
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = "." + target.filename().string() + ".";
    for (int i = 0; i < 6; ++i) name += letters[numbers() % letters.size()];
    return target.parent_path() / name;
}

}  // namespace

Disk& disk() {
    return *chosen_disk();
}

ssize_t Disk::write(int descriptor, const void* bytes, std::size_t size) {
    return ::write(descriptor, bytes, size);
}

int Disk::sync(int descriptor) {
    return ::fsync(descriptor);
}

int Disk::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

Disk* set_disk(Disk* replacement) {
    return std::exchange(chosen_disk(), replacement ? replacement : &real_disk());
}

std::string write_failure_text(int error_number) {
    switch (error_number) {
        case 0: return "";
        case ENOSPC:
        case EDQUOT: return "磁盘空间已满";
        case EFBIG: return "文件超出了磁盘允许的大小";
        case EROFS: return "文件所在的磁盘是只读的";
        case EACCES:
        case EPERM: return "没有写入此文件夹的权限";
        case ENOENT:
        case ENOTDIR: return "文件夹不存在";
        case EISDIR: return "已有同名的文件夹";
        case ENAMETOOLONG: return "文件名太长";
        case ELOOP: return "文件的链接太多或绕成了环";
        case EBUSY:
        case ETXTBSY: return "文件正被其他程序使用";
        case EIO: return "磁盘读写出错";
        default: return "写入时出错（错误号 " + std::to_string(error_number) + "）";
    }
}

ReplacingFile::ReplacingFile(fs::path target, Readers readers) : target_(std::move(target)) {
    if (const int error = resolve(target_); error != 0) {
        fail(error);
        return;
    }
    const mode_t mode = readers == Readers::owner ? 0600 : 0666;
    struct stat earlier {};
    const bool has_earlier = ::stat(target_.c_str(), &earlier) == 0;
    if (has_earlier && S_ISDIR(earlier.st_mode)) {
        fail(EISDIR);
        return;
    }
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        temporary_ = temporary_beside(target_);
        descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor_ < 0 && errno != EEXIST) break;
    }
    if (descriptor_ < 0) {
        fail(errno);
        return;
    }
    if (has_earlier && readers == Readers::everyone) (void)::fchmod(descriptor_, earlier.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::write(std::string_view bytes) {
    if (failed() || done_) return false;
    if (buffer_.size() + bytes.size() > gathered_bytes && !flush()) return false;
    if (bytes.size() >= gathered_bytes) {
        buffer_ = bytes;
        return flush();
    }
    buffer_ += bytes;
    return true;
}

bool ReplacingFile::flush() {
    std::size_t written = 0;
    while (!failed() && written < buffer_.size()) {
        const ssize_t now = disk().write(descriptor_, buffer_.data() + written, buffer_.size() - written);
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0) {
            fail(now == 0 ? ENOSPC : errno);
            break;
        }
        written += static_cast<std::size_t>(now);
    }
    buffer_.clear();
    return !failed();
}

std::int64_t ReplacingFile::seek(std::int64_t offset, int whence) {
    if (failed() || done_ || !flush()) return -1;
    const off_t position = ::lseek(descriptor_, offset, whence);
    if (position < 0) fail(errno);
    return position;
}

std::FILE* ReplacingFile::stream() {
    if (stream_ || failed() || done_) return stream_;
    const cookie_io_functions_t calls{
        .read = nullptr,
        .write = [](void* file, const char* bytes, std::size_t size) -> ssize_t {
            return static_cast<ReplacingFile*>(file)->write({bytes, size}) ? static_cast<ssize_t>(size) : 0;
        },
        .seek = [](void* file, off64_t* offset, int whence) -> int {
            const std::int64_t position = static_cast<ReplacingFile*>(file)->seek(*offset, whence);
            if (position < 0) return -1;
            *offset = position;
            return 0;
        },
        .close = nullptr,
    };
    stream_ = ::fopencookie(this, "w", calls);
    if (!stream_) {
        fail(errno);
        return nullptr;
    }
    // The bytes are gathered here already.
    std::setvbuf(stream_, nullptr, _IONBF, 0);
    return stream_;
}

bool ReplacingFile::commit() {
    if (done_) return false;
    if (stream_ && (std::fflush(stream_) != 0 || std::ferror(stream_)) && !failed()) fail(EIO);
    if (!failed() && flush() && disk().sync(descriptor_) != 0) fail(errno);
    if (!failed() && ::close(std::exchange(descriptor_, -1)) != 0) fail(errno);
    if (!failed() && disk().rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
    if (failed()) {
        discard();
        return false;
    }
    done_ = true;
    // The stream holds nothing of its own: every byte went through `write` and was checked there.
    if (stream_) (void)std::fclose(std::exchange(stream_, nullptr));
    // The rename itself reaches the disk with the folder. Some file systems cannot sync a folder; the file is
    // in place by now all the same.
    const int folder = ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)disk().sync(folder);
        ::close(folder);
    }
    return true;
}

void ReplacingFile::discard() {
    if (done_) return;
    done_ = true;
    buffer_.clear();
    // What is given up needs no checking.
    if (stream_) (void)std::fclose(std::exchange(stream_, nullptr));
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void ReplacingFile::fail(int error_number) {
    if (error_ == 0) error_ = error_number != 0 ? error_number : EIO;
}

std::string ReplacingFile::failure_text() const {
    return write_failure_text(error_);
}

int sync_folder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return errno;
    const int failed = disk().sync(descriptor) != 0 && errno != EINVAL ? errno : 0;
    ::close(descriptor);
    return failed;
}

int replace_file(const fs::path& target, std::string_view bytes, ReplacingFile::Readers readers) {
    ReplacingFile file{target, readers};
    if (file.write(bytes) && file.commit()) return 0;
    return file.error();
}

}  // namespace rt
