#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/replacing_file.h"
#include "tests/support/temporary_folder.h"

// Faults of the disk under the files that the desk writes: one call made to fail, or a real file system
// filled to its last byte.

namespace support {

/// While it lives, the chosen call fails with the chosen error; every other call reaches the disk.
class FailingDisk final : public rt::Disk {
public:
    /// `sync` is any sync, of a file or a folder; `folder_sync` a folder's alone.
    enum class Call { write, sync, rename, folder_sync };

    /// `nth` counts the calls of that kind from 1; 0 fails each one.
    explicit FailingDisk(Call call, int error = ENOSPC, int nth = 1);
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
    ~FailingDisk() override;

    ssize_t write(int descriptor, const void* bytes, std::size_t size) override;
    int sync(int descriptor) override;
    int rename(const char* from, const char* to) override;

    /// Whether the chosen call came, and failed.
    bool has_failed() const { return failed_; }

private:
    /// Whether this call of the kind is the one to fail.
    bool strikes(Call call);

    Call call_;
    int error_;
    int nth_;
    int count_ = 0;
    bool failed_ = false;
    rt::Disk* before_;
};

/// While it lives, every call reaches the disk, and it lists the folders that it synced; a test may also do
/// something at each write, while the file written is open.
class RecordingDisk final : public rt::Disk {
public:
    RecordingDisk();
    RecordingDisk(const RecordingDisk&) = delete;
    RecordingDisk& operator=(const RecordingDisk&) = delete;
    ~RecordingDisk() override;

    ssize_t write(int descriptor, const void* bytes, std::size_t size) override;
    int sync(int descriptor) override;

    /// Each folder synced, in order, by the path that it had then.
    std::vector<std::filesystem::path> synced_folders;
    /// Runs before each write.
    std::function<void()> at_write;

private:
    rt::Disk* before_;
};

/// A file system of its own, small and mounted in a new folder, which goes with it.
class SmallFileSystem {
public:
    enum class Mode { writable, read_only };

    explicit SmallFileSystem(Mode mode = Mode::writable, std::size_t bytes = 1 << 20);
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem();

    /// Why the system would not mount one, such as a container without the right; "" when it did.
    const std::string& refusal() const { return refusal_; }
    const std::filesystem::path& path() const { return mount_.path(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path() / name; }

    /// Fills what is left, to the last byte, with a file of its own.
    void fill();
    /// Mounts it again read-only, keeping what it holds.
    void make_read_only();

private:
    TemporaryFolder mount_;
    std::string refusal_;
};

}  // namespace support

/// Skips the test, saying why, where no file system of its own can be mounted.
#define SKIP_WITHOUT_MOUNT(file_system)   \
    if (!(file_system).refusal().empty()) \
    GTEST_SKIP() << "a small file system of its own cannot be mounted here: " << (file_system).refusal()
