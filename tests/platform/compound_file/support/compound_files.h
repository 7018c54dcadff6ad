#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/compound_file/compound_file_maker.h"
#include "platform/files/replacing_file.h"

// For tests of whatever writes compound files. Link `compound_file_support`.

namespace support {

/// The streams in the file's root, by name. Throws when it is no compound file.
std::map<std::string, std::string> read_streams(const std::filesystem::path& file);

/// The bytes of every file in the folder, by name, hidden ones included: to compare before and after.
std::map<std::string, std::string> folder_content(const std::filesystem::path& folder);

/// While it lives, one step of every compound file that is created fails, in loaded libraries too. The steps
/// count from 1: opening the stream, each write, closing the stream, closing the file. The files are real
/// otherwise.
class FailingStorage {
public:
    static constexpr int first_write = 2;

    explicit FailingStorage(int failing_step = first_write);
    FailingStorage(const FailingStorage&) = delete;
    ~FailingStorage();

    /// Whether a file has come as far as that step.
    bool has_failed() const { return has_failed_; }

private:
    rt::CompoundFileMaker real_maker_;
    bool has_failed_ = false;
};

/// While it lives, no file of this process can grow beyond `bytes`.
class FullDisk {
public:
    explicit FullDisk(std::size_t bytes);
    FullDisk(const FullDisk&) = delete;
    ~FullDisk();

private:
    std::size_t limit_before_;
    void (*handler_before_)(int);
};

}  // namespace support
