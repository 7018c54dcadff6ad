#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// Every file that the desk writes is written through here: beside its target, checked at each write, synced
// and only then renamed into the target's place, so that a full disk, a folder that cannot be written or a
// crash leaves whatever was there before byte for byte.

namespace rt {

/// The calls through which those files reach the disk. Tests put their own in place to make one of them fail.
/// Each answers as the system call of its name does: -1 with `errno` set on failure.
class Disk {
public:
    virtual ~Disk() = default;
    virtual ssize_t write(int descriptor, const void* bytes, std::size_t size);
    virtual int sync(int descriptor);
    virtual int rename(const char* from, const char* to);
};

/// Gives the disk that it replaces; nullptr puts the real one back.
Disk* set_disk(Disk* disk);
/// The disk in use, for a file written in place rather than replaced.
Disk& disk();

/// Why a file could not be written, from the error number of the call that failed, in words for the operator:
/// "磁盘空间已满" and the like.
std::string write_failure_text(int error_number);

/// A file that takes the place of `target` when it is committed, and otherwise leaves no trace.
class ReplacingFile {
public:
    /// Who may read the file. An existing target's own permissions are kept for `everyone`.
    enum class Readers { everyone, owner };

    /// Creates the temporary file at once in the folder of the file that `target` names, through any links,
    /// which stay as they are; `failed()` tells whether that worked.
    explicit ReplacingFile(std::filesystem::path target, Readers readers = Readers::everyone);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    /// Removes the temporary file unless it was committed.
    ~ReplacingFile();

    /// Appends at the current position. False, and the file can no longer be committed, when not all of it
    /// reached the file.
    [[nodiscard]] bool write(std::string_view bytes);
    /// Moves the position as `lseek` does, for writers that come back to patch a header. -1 on failure.
    [[nodiscard]] std::int64_t seek(std::int64_t offset, int whence);
    /// A stdio stream whose writes and seeks are this file's, for libraries that write through one. It lives
    /// as long as this object, which closes it.
    [[nodiscard]] std::FILE* stream();

    /// Writes what is buffered, syncs the data to the disk, renames the file over the target and syncs the
    /// folder. False after any failure, now or before; the temporary file is gone then and the target is as
    /// it was.
    [[nodiscard]] bool commit();
    /// Gives up: removes the temporary file and leaves the target alone.
    void discard();

    bool failed() const { return error_ != 0; }
    /// The error number of the first call that failed; 0 while none has.
    int error() const { return error_; }
    /// `write_failure_text` of it; "" while nothing has failed.
    std::string failure_text() const;
    /// The file that takes the new one's place: where the links lead.
    const std::filesystem::path& target() const { return target_; }

private:
    bool flush();
    void fail(int error_number);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    int error_ = 0;
    bool done_ = false;
    std::FILE* stream_ = nullptr;
    /// Small writes are gathered here on their way to the disk.
    std::string buffer_;
};

/// Syncs the folder, so that what was made, renamed or removed in it is on the disk. Gives 0, or the error
/// number of the call that failed; 0 too on a file system that cannot sync a folder (EINVAL), where that is
/// as far as anything reaches.
[[nodiscard]] int sync_folder(const std::filesystem::path& folder);

/// Puts `bytes` in place of the file at `target` in one step, as `ReplacingFile` does. Gives 0, or the error
/// number of the call that failed.
[[nodiscard]] int replace_file(const std::filesystem::path& target, std::string_view bytes,
                               ReplacingFile::Readers readers = ReplacingFile::Readers::everyone);

}  // namespace rt
