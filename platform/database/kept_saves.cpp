#include "platform/database/kept_saves.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

#include "host_interface/database/connection.h"
#include "platform/files/replacing_file.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view record_ending = ".save";
/// How long a desk waits for another that writes or takes up a record in the same folder, which takes the
/// time of a synced write.
constexpr std::chrono::seconds folder_patience{5};

/// The folder of a database: a name that stays the same from one build of the desk to the next (FNV-1a).
std::string folder_name(std::string_view database_name) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char byte : database_name) {
        hash ^= byte;
        hash *= 0x100000001b3;
    }
    constexpr std::string_view digits = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) name[static_cast<std::size_t>(i)] = digits[hash & 0xf];
    return name;
}

/// A ticket as a file name: what is neither a letter nor a digit becomes "-".
std::string file_name(std::string_view ticket) {
    std::string name;
    for (const char c : ticket) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        name += plain ? c : '-';
    }
    return name + std::string{record_ending};
}

/// A value on one line.
std::string one_line(std::string value) {
    std::ranges::replace(value, '\n', ' ');
    std::ranges::replace(value, '\r', ' ');
    return value;
}

DatabaseError cannot_record(int error_number, const fs::path& where) {
    return DatabaseError("本机没能记下这次存盘，所以什么也没有存：" + write_failure_text(error_number) +
                         "（" + where.string() + "）");
}

DatabaseError cannot_read(int error_number, const fs::path& where) {
    return DatabaseError("读不出本机记下的存盘（" + where.string() + "）：" +
                         std::error_code{error_number, std::generic_category()}.message());
}

/// The folder, locked against the other desks of this machine while it lives, so that none takes up a record
/// between its writing and its locking.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor_ < 0) {
            error_ = errno;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + folder_patience;
        while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
                error_ = errno == EWOULDBLOCK ? EBUSY : errno;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{20});
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    /// 0 once it holds the folder.
    int error() const { return error_; }

private:
    int descriptor_;
    int error_ = 0;
};

/// The whole of an open file; false with errno set when it cannot be read.
bool read_whole(int descriptor, std::string& contents) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

/// The value of `key=` in the record, "" where it has none.
std::string value_of(std::string_view record, std::string_view key) {
    for (std::size_t start = 0; start < record.size();) {
        const std::size_t end = std::min(record.find('\n', start), record.size());
        const std::string_view line = record.substr(start, end - start);
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=')
            return std::string{line.substr(key.size() + 1)};
        start = end + 1;
    }
    return {};
}

}  // namespace

KeptSave::KeptSave(fs::path file, int descriptor, SaveNote note)
    : file_(std::move(file)), descriptor_(descriptor), note_(std::move(note)) {}

KeptSave::~KeptSave() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void KeptSave::remove() {
    if (descriptor_ < 0) return;
    // Removed while still locked: a desk that opened it meanwhile finds, once it holds it, that its name is
    // gone.
    (void)::unlink(file_.c_str());
    ::close(descriptor_);
    descriptor_ = -1;
}

SaveRecords::SaveRecords(const fs::path& folder, std::string database_name)
    : folder_(folder / folder_name(database_name)), database_name_(std::move(database_name)) {}

std::unique_ptr<KeptSave> SaveRecords::write(const SaveNote& note) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) throw cannot_record(error.value(), folder_);
    const FolderLock held{folder_};
    if (held.error() != 0) throw cannot_record(held.error(), folder_);

    const fs::path file = folder_ / file_name(note.ticket);
    const std::string record = "ticket=" + one_line(note.ticket) + "\ndatabase=" + one_line(database_name_) +
                               "\nwhat=" + one_line(note.what) + "\nwindow=" + one_line(note.window) +
                               "\nwhen=" + one_line(note.when) + "\n";
    if (const int failed = replace_file(file, record, ReplacingFile::Readers::owner); failed != 0)
        throw cannot_record(failed, file);
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int failed = errno;
        if (descriptor >= 0) ::close(descriptor);
        (void)::unlink(file.c_str());
        throw cannot_record(failed, file);
    }
    return std::make_unique<KeptSave>(file, descriptor, note);
}

std::vector<std::unique_ptr<KeptSave>> SaveRecords::take_left_over() const {
    std::vector<std::unique_ptr<KeptSave>> taken;
    std::error_code error;
    if (!fs::exists(folder_, error)) {
        if (error) throw cannot_read(error.value(), folder_);
        return taken;
    }
    const FolderLock held{folder_};
    if (held.error() != 0) throw cannot_read(held.error(), folder_);
    std::vector<fs::path> files;
    for (fs::directory_iterator entry{folder_, error}, end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // A record half written by a desk that ended starts with a dot, and was never sent.
        if (!name.starts_with('.') && name.ends_with(record_ending)) files.push_back(entry->path());
    }
    if (error) throw cannot_read(error.value(), folder_);

    for (const fs::path& file : files) {
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            if (errno == ENOENT) continue;
            throw cannot_read(errno, file);
        }
        struct stat opened {};
        struct stat named {};
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int failed = errno;
            ::close(descriptor);
            // Held by a desk that lives: its own to ask after.
            if (failed == EWOULDBLOCK) continue;
            throw cannot_read(failed, file);
        }
        // Removed by its desk between the listing and the lock.
        if (::fstat(descriptor, &opened) != 0 || ::stat(file.c_str(), &named) != 0 ||
            opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
            ::close(descriptor);
            continue;
        }
        std::string record;
        if (!read_whole(descriptor, record)) {
            const int failed = errno;
            ::close(descriptor);
            throw cannot_read(failed, file);
        }
        SaveNote note{value_of(record, "ticket"), value_of(record, "what"), value_of(record, "window"),
                      value_of(record, "when")};
        if (note.ticket.empty()) {
            ::close(descriptor);
            throw DatabaseError("本机记下的存盘（" + file.string() + "）不完整，无法向数据库查问。");
        }
        // Another database whose name comes to the same folder.
        if (value_of(record, "database") != database_name_) {
            ::close(descriptor);
            continue;
        }
        taken.push_back(std::make_unique<KeptSave>(file, descriptor, std::move(note)));
    }
    std::ranges::sort(taken, {}, [](const auto& kept) { return kept->note().when; });
    return taken;
}

std::string clock_now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    (void)::localtime_r(&now, &local);
    char written[32];
    const std::size_t size = std::strftime(written, sizeof written, "%Y-%m-%d %H:%M:%S", &local);
    return {written, size};
}

}  // namespace rt
