/*
 * Provides faulty, watched and very small disks for tests of code that writes files. FailingDisk
 * and RecordingDisk make themselves the current disk through rt::set_disk and put the earlier one
 * back at their end, so nested ones must end in the reverse order of their making. SmallFileSystem
 * leaves that disk alone and mounts a real tmpfs.
 */
#include "tests/support/disk_faults.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace support {
namespace {

bool is_folder(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

// before_ is initialized last, so the counters are ready when set_disk makes this object current.
FailingDisk::FailingDisk(Call call, int error, int nth)
    : call_(call), error_(error), nth_(nth), before_(rt::set_disk(this)) {}

FailingDisk::~FailingDisk() {
    rt::set_disk(before_);
}

// Counts only calls of the chosen kind. With nth = 2 the first passes, the second fails and the
// third passes again.
bool FailingDisk::strikes(Call call) {
    if (call != call_) return false;
    ++count_;
    if (nth_ != 0 && count_ != nth_) return false;
    failed_ = true;
    errno = error_;
    return true;
}

ssize_t FailingDisk::write(int descriptor, const void* bytes, std::size_t size) {
    return strikes(Call::write) ? -1 : rt::Disk::write(descriptor, bytes, size);
}

int FailingDisk::sync(int descriptor) {
    // Asking twice counts a call at most once, since strikes ignores a kind that was not chosen.
    const bool fails = strikes(Call::sync) || (is_folder(descriptor) && strikes(Call::folder_sync));
    return fails ? -1 : rt::Disk::sync(descriptor);
}

int FailingDisk::rename(const char* from, const char* to) {
    return strikes(Call::rename) ? -1 : rt::Disk::rename(from, to);
}

RecordingDisk::RecordingDisk() : before_(rt::set_disk(this)) {}

RecordingDisk::~RecordingDisk() {
    rt::set_disk(before_);
}

ssize_t RecordingDisk::write(int descriptor, const void* bytes, std::size_t size) {
    if (at_write) at_write();
    return rt::Disk::write(descriptor, bytes, size);
}

int RecordingDisk::sync(int descriptor) {
    if (is_folder(descriptor)) {
        std::error_code unknown;
        // Linux keeps the descriptor's path as a link here; if it cannot be read, an empty path is
        // listed and nothing is thrown.
        synced_folders.push_back(
            std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), unknown));
    }
    return rt::Disk::sync(descriptor);
}

SmallFileSystem::SmallFileSystem(Mode mode, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
        // Kept instead of thrown, so that a test can skip itself where mounting is not allowed.
        refusal_ = std::strerror(errno);
        return;
    }
    if (mode == Mode::read_only) make_read_only();
}

SmallFileSystem::~SmallFileSystem() {
    // Detaches even while files are open; mount_ removes the folder only after this body.
    if (refusal_.empty()) ::umount2(path().c_str(), MNT_DETACH);
}

void SmallFileSystem::fill() {
    const int filler = ::open((path() / ".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (filler < 0) throw std::runtime_error("cannot fill " + path().string());
    const std::string block(4096, 'x');
    // Repeats each size until a write fails or falls short, then halves it, down to single bytes.
    for (std::size_t size = block.size(); size > 0; size /= 2) {
        while (::write(filler, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    ::close(filler);
}

void SmallFileSystem::make_read_only() {
    // The system refuses this while a file there is open for writing.
    if (::mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        throw std::runtime_error("cannot make " + path().string() + " read-only: " + std::strerror(errno));
}

}  // namespace support
