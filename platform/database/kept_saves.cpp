#include "platform/database/kept_saves.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <ranges>
#include <system_error>
#include <thread>

#include "host_interface/database/connection.h"
#include "platform/database/random_digits.h"
#include "platform/files/replacing_file.h"
#include "platform/values/clock.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view record_ending = ".save";
/// What a file that is no record is renamed with, so that no desk takes it for one again.
constexpr std::string_view damaged_ending = ".damaged";
/// What a record is renamed with once no database can tell its outcome any more.
constexpr std::string_view aside_ending = ".aside";
/// The file that the desks of this machine lock the folder by: a lock that excludes needs a descriptor open
/// for writing on NFS, which a folder's cannot be.
constexpr std::string_view lock_file = ".lock";
/// How long a desk waits for another that writes or takes up a record in the same folder, which takes the
/// time of a synced write.
constexpr std::chrono::seconds folder_patience{5};
/// More than any record holds: a file named as a record that is longer is read no further, and is no record.
constexpr std::size_t longest_record = 64 * 1024;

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

/// A file that stands where `folder`, or a folder on the way to it, should be; empty where none does.
fs::path file_in_the_way(const fs::path& folder) {
    std::error_code error;
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        const fs::file_status found = fs::status(at, error);
        if (!error && fs::exists(found) && !fs::is_directory(found)) return at;
        if (at == at.parent_path()) break;
    }
    return {};
}

/// What the operator is to do about a file in the folder's way, which the disk tells only as "not a folder".
std::string file_in_the_way_text(int error_number, const fs::path& where) {
    if (error_number != ENOTDIR && error_number != EEXIST) return {};
    const fs::path file = file_in_the_way(where);
    return file.empty() ? "" : "本该是文件夹的地方有一个文件（" + file.string() + "），请把它移到别处";
}

/// Why `where`, a folder or a file in one, refused to be written, in words for the operator.
std::string refusal_text(int error_number, const fs::path& where) {
    std::error_code error;
    if ((error_number == EACCES || error_number == EPERM) && !fs::is_directory(where, error))
        return "没有写入此文件的权限";
    return write_failure_text(error_number);
}

DatabaseError cannot_record(int error_number, const fs::path& where) {
    const std::string in_the_way = file_in_the_way_text(error_number, where);
    return DatabaseError("本机没能记下这次存盘，所以什么也没有存：" +
                         (in_the_way.empty()
                              ? refusal_text(error_number, where) + "（" + where.string() + "）"
                              : in_the_way + "。"));
}

DatabaseError cannot_record_asking(int error_number, const fs::path& record) {
    return DatabaseError("本机没能在存盘的记录里记下这次查问（" + record.string() + "）：" +
                         write_failure_text(error_number) + "，所以这次没有向数据库服务器查问。");
}

/// A user's name, or its number where the machine names none.
std::string user_name(uid_t user) {
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_name;
    return std::to_string(user);
}

/// What refuses this user `where`: itself, or the folder above it that may not be looked into.
fs::path refusing_access(const fs::path& where) {
    fs::path refusing = where;
    struct stat status {};
    while (::lstat(refusing.c_str(), &status) != 0 && refusing.has_relative_path())
        refusing = refusing.parent_path();
    return refusing;
}

/// What the operator is to do about a folder or a file that this user may not read or write: most often the
/// records moved from another user's desk without `chown -R`.
std::string access_text(const fs::path& refusing) {
    const uid_t me = ::geteuid();
    struct stat status {};
    if (::lstat(refusing.c_str(), &status) != 0 || status.st_uid == me) {
        return "本机的这个用户（" + user_name(me) + "）没有读写它的权限。请运行 chmod -R u+rwX " +
               refusing.string() + "，再启动。";
    }
    return "它属于另一个用户（" + user_name(status.st_uid) + "），本机的这个用户（" + user_name(me) +
           "）不能读写它，比如从另一个用户那里搬来以后没有改过属主。请以 root 运行 chown -R " +
           user_name(me) + " " + refusing.string() + "，再启动。";
}

/// Why a folder refused the removal of a record in it, and what the operator is to do: the command that
/// would make it writable stands on a line of its own, so that it can be read whole however the box breaks
/// its lines.
RecordLeft removal_refused(int error_number, const fs::path& folder) {
    struct stat status {};
    const bool known = ::lstat(folder.c_str(), &status) == 0;
    const uid_t me = ::geteuid();
    if (error_number == EROFS) return {"文件夹所在的磁盘是只读的", "请把这个磁盘重新挂载为可写，再启动。"};
    if (known && status.st_uid != me && (error_number == EACCES || error_number == EPERM)) {
        return {"文件夹属于另一个用户（" + user_name(status.st_uid) + "）",
                "请以 root 运行：\nchown -R " + user_name(me) + " " + folder.string() + "\n再启动。"};
    }
    // The owner's own folder refuses only where it is set unchangeable, which no mode undoes.
    if (error_number == EPERM)
        return {"文件夹被设成了不能改动", "请以 root 运行：\nchattr -i " + folder.string() + "\n再启动。"};
    if (error_number == EACCES)
        return {"没有写入此文件夹的权限", "请运行：\nchmod u+rwX " + folder.string() + "\n再启动。"};
    return {write_failure_text(error_number), "请让这个文件夹可以写入，再启动。"};
}

DatabaseError cannot_read(int error_number, const fs::path& where) {
    if (const std::string in_the_way = file_in_the_way_text(error_number, where); !in_the_way.empty())
        return DatabaseError("读不出本机记下的存盘：" + in_the_way + "，再启动。");
    if (error_number == EACCES || error_number == EPERM) {
        const fs::path refusing = refusing_access(where);
        return DatabaseError("读不出本机记下的存盘（" + refusing.string() + "）：" + access_text(refusing));
    }
    return DatabaseError("读不出本机记下的存盘（" + where.string() + "）：" +
                         std::error_code{error_number, std::generic_category()}.message());
}

/// Makes the folder and those above it that are missing, each synced into its parent. Gives 0, or the error
/// number of the call that failed with the folder that refused: the one that a folder could not be made or
/// synced in.
int make_folder(const fs::path& folder, fs::path& refusing) {
    std::vector<fs::path> missing;
    std::error_code error;
    refusing = folder;
    for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        if (error) return error.value();
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    if (error) return error.value();
    for (const fs::path& made : missing | std::views::reverse) {
        refusing = made.parent_path();
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (const int failed = sync_folder(made.parent_path()); failed != 0) return failed;
    }
    refusing = folder;
    return 0;
}

/// The folder, locked against the other desks of this machine while it lives, so that none takes up a record
/// between its writing and its locking.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        // Never waits at its opening, whatever stands at the lock file's name, such as a named pipe.
        : descriptor_(::open((folder / lock_file).c_str(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600)),
          refusing_(folder) {
        if (descriptor_ < 0) {
            error_ = errno;
            // A lock file that is there but cannot be opened for writing, such as one that another user's
            // desk made, refused; where there is none, the folder refused to have it made.
            struct stat status {};
            if (::lstat((folder / lock_file).c_str(), &status) == 0) refusing_ = folder / lock_file;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + folder_patience;
        while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
                error_ = errno == EWOULDBLOCK ? EBUSY : errno;
                refusing_ = folder / lock_file;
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
    /// What refused the lock, where `error` is not 0: the folder, or the lock file in it.
    const fs::path& refusing() const { return refusing_; }

private:
    int descriptor_;
    int error_ = 0;
    fs::path refusing_;
};

/// An open file, whole, or its first bytes past `longest_record`; false with errno set when it cannot be
/// read.
bool read_record(int descriptor, std::string& contents) {
    char buffer[4096];
    while (contents.size() <= longest_record) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

/// The lines of a record that are ended, and so hold their values whole: a line cut short says nothing.
std::string_view whole_lines(std::string_view record) {
    const std::size_t last_end = record.rfind('\n');
    return last_end == std::string_view::npos ? std::string_view{} : record.substr(0, last_end + 1);
}

/// Whether a record was read whole: its last line ended and its `when=` line there, the last of those that
/// every desk, this one's version and those before it, has written first.
bool is_whole(std::string_view record) {
    return record.size() <= longest_record && record.ends_with('\n') &&
           (record.starts_with("when=") || record.find("\nwhen=") != std::string_view::npos);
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

/// What tells this file from a copy of it: its number on its file system and when it was made. A rename, a
/// change of owner, a link to it, a reboot or a remount keep them; a copy or a restore makes them anew. A
/// file system that keeps no birth time may give a copy elsewhere the same number: what a record was told
/// is then kept in the shop, too, and decides.
std::string file_identity(int descriptor) {
    struct statx status {};
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0) return {};
    std::string identity = std::to_string(status.stx_ino);
    if (status.stx_mask & STATX_BTIME)
        identity +=
            ":" + std::to_string(status.stx_btime.tv_sec) + "." + std::to_string(status.stx_btime.tv_nsec);
    return identity;
}

/// An identity as `file_identity` gives it: the version before wrote the device's numbers first
/// ("major:minor:inode[:birth]"), which a remount changes with no copy made.
std::string_view without_device(std::string_view identity) {
    const auto parts = std::ranges::count(identity, ':');
    if (parts < 2) return identity;
    return identity.substr(identity.find(':', identity.find(':') + 1) + 1);
}

/// The name of the asking that this very file took, from the last of its `asked=` lines written in it: a line
/// copied with the record from another file names that file's asking, which this one never had. A line that
/// names no file, as written before files were told apart, is this file's.
std::string asked_in(std::string_view record, const std::string& identity) {
    std::string name;
    for (std::size_t start = 0; start < record.size();) {
        const std::size_t end = std::min(record.find('\n', start), record.size());
        const std::string_view line = record.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with("asked=")) continue;
        const std::string_view value = line.substr(6);
        const std::size_t blank = value.find(' ');
        if (blank == std::string_view::npos || without_device(value.substr(blank + 1)) == identity)
            name = std::string{value.substr(0, blank)};
    }
    return name;
}

/// Appends `line` to the record open at `descriptor`, synced: in place, so that the record stays the file
/// that this desk holds locked. A line that does not reach the disk is cut off again, so that the record
/// stays whole for the next desk, which would take it for a record cut short; one that a crash cut short
/// anyway is ended first, so that the one after it stands on its own. Gives 0 or the error number.
int append_line(int descriptor, std::string line) {
    const off_t end = ::lseek(descriptor, 0, SEEK_END);
    if (end < 0) return errno;
    char last = '\n';
    if (end > 0 && ::pread(descriptor, &last, 1, end - 1) != 1) return errno == 0 ? EIO : errno;
    if (last != '\n') line.insert(line.begin(), '\n');
    const auto failed = [&](int error_number) {
        // What it names never reached the database: the record is asked or told as it was before.
        (void)::ftruncate(descriptor, end);
        return error_number;
    };
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t more = disk().write(descriptor, line.data() + written, line.size() - written);
        if (more < 0 && errno == EINTR) continue;
        if (more < 0) return failed(errno);
        written += static_cast<std::size_t>(more);
    }
    return disk().sync(descriptor) == 0 ? 0 : failed(errno);
}

/// A record's lines, each value on one line.
std::string record_line(const SaveNote& note, const std::string& shop, const std::string& instance,
                        const std::string& address) {
    std::string record = "ticket=" + one_line(note.ticket) + "\nshop=" + one_line(shop) + "\n";
    if (!instance.empty())
        record += "instance=" + one_line(instance) + "\naddress=" + one_line(address) + "\n";
    return record + "what=" + one_line(note.what) + "\nwindow=" + one_line(note.window) +
           "\nwhen=" + one_line(note.when) + "\n";
}

/// Locks a record open at `descriptor` against the other desks: false, the descriptor closed, where a live
/// desk holds it or its desk removed it between the listing and the lock.
bool lock_record(int descriptor, const fs::path& file) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int failed = errno;
        ::close(descriptor);
        // Held by a desk that lives: its own to ask after.
        if (failed == EWOULDBLOCK) return false;
        throw cannot_read(failed, file);
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor, &opened) != 0 || ::stat(file.c_str(), &named) != 0 ||
        opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
        ::close(descriptor);
        return false;
    }
    return true;
}

/// Renames a file with `ending` so that no desk takes it for a record again, or, with `-2`, `-3`..., where
/// one of that name is there already. Where it lies now, empty where the rename failed, and `failure` says
/// why; a rename that the folder's sync does not confirm is told too.
fs::path rename_aside(const fs::path& file, std::string_view ending, std::string& failure) {
    fs::path kept = file;
    kept += ending;
    for (int other = 2; fs::exists(fs::symlink_status(kept)); ++other) {
        kept = file;
        kept += std::string{ending} + "-" + std::to_string(other);
    }
    if (::rename(file.c_str(), kept.c_str()) != 0) {
        failure = std::error_code{errno, std::generic_category()}.message();
        return {};
    }
    if (const int failed = sync_folder(file.parent_path()); failed != 0)
        failure = std::error_code{failed, std::generic_category()}.message();
    return kept;
}

}  // namespace

KeptSave::KeptSave(fs::path file, int descriptor, SaveNote note)
    : file_(std::move(file)), descriptor_(descriptor), note_(std::move(note)) {}

KeptSave::~KeptSave() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::string KeptSave::told_to_save_again(const std::string& when) {
    if (descriptor_ < 0) return std::error_code{EBADF, std::generic_category()}.message();
    if (const int failed = append_line(descriptor_, "told=" + one_line(when) + "\n"); failed != 0)
        return write_failure_text(failed);
    note_.told = when;
    return {};
}

RecordLeft KeptSave::remove() {
    if (descriptor_ < 0) return {};
    // Removed while still locked: a desk that opened it meanwhile finds, once it holds it, that its name is
    // gone.
    RecordLeft left;
    if (::unlink(file_.c_str()) != 0) {
        left = removal_refused(errno, file_.parent_path());
    } else if (const int failed = sync_folder(file_.parent_path()); failed != 0) {
        left = {write_failure_text(failed), "请查看这个磁盘，再启动。"};
    }
    ::close(descriptor_);
    descriptor_ = -1;
    return left;
}

fs::path KeptSave::put_aside(std::string& failure) {
    if (descriptor_ < 0) return {};
    // Renamed while still locked, as a removal is.
    const fs::path kept = rename_aside(file_, aside_ending, failure);
    ::close(descriptor_);
    descriptor_ = -1;
    return kept;
}

std::string KeptSave::new_asking_name() {
    return random_digits(16, "本机没能为这次查问取得随机的名字：");
}

const std::string& KeptSave::asked_as(const std::string& given) {
    if (!note_.asked_as.empty()) return note_.asked_as;
    if (descriptor_ < 0) throw DatabaseError("本机记下的存盘已经不在了（" + file_.string() + "）。");
    const std::string name = given.empty() ? new_asking_name() : given;
    // The file's identity beside the name: a copy of the record carries the line, and is told by it that the
    // asking was another file's.
    if (const int failed =
            append_line(descriptor_, "asked=" + name + " " + file_identity(descriptor_) + "\n");
        failed != 0)
        throw cannot_record_asking(failed, file_);
    note_.asked_as = name;
    return note_.asked_as;
}

SaveRecords::SaveRecords(const fs::path& folder, std::string shop_identity, std::string instance,
                         std::string address)
    : folder_(folder / folder_name(shop_identity)),
      shop_identity_(std::move(shop_identity)),
      instance_(std::move(instance)),
      address_(std::move(address)) {}

std::unique_ptr<KeptSave> SaveRecords::write(const SaveNote& note) const {
    fs::path refusing;
    if (const int failed = make_folder(folder_, refusing); failed != 0) throw cannot_record(failed, refusing);
    const FolderLock held{folder_};
    if (held.error() != 0) throw cannot_record(held.error(), held.refusing());

    const fs::path file = folder_ / file_name(note.ticket);
    // The file is never made where this fails: the folder it was to be made in is what refused.
    if (const int failed = replace_file(file, record_line(note, shop_identity_, instance_, address_),
                                        ReplacingFile::Readers::owner);
        failed != 0)
        throw cannot_record(failed, folder_);
    // The rename that put it in place reaches the disk with the folder, which the commit must not run ahead
    // of.
    if (const int failed = sync_folder(folder_); failed != 0) {
        (void)::unlink(file.c_str());
        throw cannot_record(failed, folder_);
    }
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int failed = errno;
        if (descriptor >= 0) ::close(descriptor);
        (void)::unlink(file.c_str());
        throw cannot_record(failed, folder_);
    }
    return std::make_unique<KeptSave>(file, descriptor, note);
}

namespace {

/// When a file was made or last changed, whichever is earlier: a record is made whole as its save is sent,
/// and a cut or a copy changes it later. "" where neither is known.
std::string made_at(const fs::path& file) {
    struct statx status {};
    if (::statx(AT_FDCWD, file.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MTIME | STATX_BTIME, &status) != 0 ||
        !(status.stx_mask & STATX_MTIME))
        return {};
    std::time_t made = status.stx_mtime.tv_sec;
    if (status.stx_mask & STATX_BTIME) made = std::min<std::time_t>(made, status.stx_btime.tv_sec);
    return local_time_text(made);
}

/// Renames a file that is no record so that no desk takes it for one again, under the folder's lock.
DamagedRecord put_aside(const fs::path& file, const std::string& what, const std::string& when,
                        std::string not_a_file = {}) {
    DamagedRecord damaged{.file = file, .not_a_file = std::move(not_a_file), .what = what, .when = when};
    if (damaged.when.empty() && damaged.not_a_file.empty()) damaged.when = made_at(file);
    damaged.kept_at = rename_aside(file, damaged_ending, damaged.failure);
    return damaged;
}

/// The files of a folder that are named as records, in the order of their names. A record half written by a
/// desk that ended starts with a dot, and was never sent.
std::vector<fs::path> record_files(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry{folder, error}, end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with('.') && name.ends_with(record_ending)) files.push_back(entry->path());
    }
    if (error) throw cannot_read(error.value(), folder);
    std::ranges::sort(files);
    return files;
}

constexpr int gone = -1;
/// Something named as a record that is no plain file: a folder, a link, a named pipe, a socket, a device.
constexpr int no_file = -2;

/// What a file of this mode is, where it is no plain file, in the operator's words; "" for a plain file.
std::string kind_of_file(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "文件夹";
    if (S_ISLNK(mode)) return "符号链接";
    if (S_ISFIFO(mode)) return "命名管道";
    if (S_ISSOCK(mode)) return "套接字";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "设备文件";
    return "特殊文件";
}

/// Opens a record, and reads it: a record is put in place whole, by a rename. `gone`, or `no_file` with what
/// it is in `not_a_file`, in place of a descriptor. What is no plain file is never opened, for opening or
/// reading a named pipe or a device may wait for ever, and a link is never followed; nor can it wait
/// where something else is put at its name meanwhile.
int open_record(const fs::path& file, std::string& record, std::string& not_a_file) {
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0) {
        if (errno == ENOENT) return gone;
        throw cannot_read(errno, file);
    }
    if (not_a_file = kind_of_file(named.st_mode); !not_a_file.empty()) return no_file;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        if (errno == ENOENT) return gone;
        if (errno == ELOOP) not_a_file = kind_of_file(S_IFLNK);
        if (errno == EISDIR) not_a_file = kind_of_file(S_IFDIR);
        if (errno == ENXIO) not_a_file = kind_of_file(S_IFSOCK);
        if (!not_a_file.empty()) return no_file;
        throw cannot_read(errno, file);
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        not_a_file = kind_of_file(opened.st_mode);
        ::close(descriptor);
        return no_file;
    }
    // A plain file waits for nothing, and its record's lines are appended as to any other.
    if (::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !read_record(descriptor, record)) {
        const int failed = errno;
        ::close(descriptor);
        throw cannot_read(failed, file);
    }
    return descriptor;
}

}  // namespace

LeftOver SaveRecords::take_left_over(const std::function<bool(const std::string&)>& is_ticket) const {
    LeftOver left;
    std::error_code error;
    if (!fs::exists(folder_, error)) {
        if (error) throw cannot_read(error.value(), folder_);
        return left;
    }
    const FolderLock held{folder_};
    if (held.error() != 0) throw cannot_read(held.error(), held.refusing());
    for (const fs::path& file : record_files(folder_)) {
        std::string record, not_a_file;
        const int descriptor = open_record(file, record, not_a_file);
        if (descriptor == no_file) left.damaged.push_back(put_aside(file, "", "", not_a_file));
        if (descriptor < 0) continue;
        const std::string_view lines = whole_lines(record);
        SaveNote note{value_of(lines, "ticket"),
                      value_of(lines, "what"),
                      value_of(lines, "window"),
                      value_of(lines, "when"),
                      value_of(lines, "instance"),
                      value_of(lines, "address"),
                      asked_in(lines, file_identity(descriptor)),
                      value_of(lines, "told")};
        const std::string shop = value_of(lines, "shop");
        // Another database whose identity comes to the same folder: not this one's to ask after, nor to tell
        // of, whole or cut. A `shop=` line cut short names no shop, and the record is this folder's.
        if (!note.ticket.empty() && !shop.empty() && shop != shop_identity_) {
            ::close(descriptor);
            continue;
        }
        if (!lock_record(descriptor, file)) continue;
        // A record cut short may lack what it was told, or the name of its asking: it is never asked.
        if (!is_whole(record) || note.ticket.empty() || shop.empty() || !is_ticket(note.ticket)) {
            left.damaged.push_back(put_aside(file, note.what, note.when));
            ::close(descriptor);
            continue;
        }
        left.records.push_back(std::make_unique<KeptSave>(file, descriptor, std::move(note)));
    }
    std::ranges::stable_sort(left.records, {}, [](const auto& kept) { return kept->note().when; });
    return left;
}

std::vector<DamagedRecord> put_aside_earlier_versions(
    const fs::path& folder, const std::function<bool(const std::string&)>& names_this) {
    std::vector<DamagedRecord> damaged;
    std::error_code error;
    // A file where the folder should be holds no record, and is told when a save is to be recorded.
    if (!fs::is_directory(folder, error)) {
        if (error && error != std::errc::no_such_file_or_directory) throw cannot_read(error.value(), folder);
        return damaged;
    }
    std::vector<fs::path> shops;
    for (fs::directory_iterator entry{folder, error}, end; !error && entry != end; entry.increment(error))
        if (entry->is_directory(error) && !error) shops.push_back(entry->path());
    if (error) throw cannot_read(error.value(), folder);
    std::ranges::sort(shops);
    for (const fs::path& shop : shops) {
        const FolderLock held{shop};
        if (held.error() != 0) throw cannot_read(held.error(), held.refusing());
        for (const fs::path& file : record_files(shop)) {
            std::string record, not_a_file;
            // What is no record at all is told by the desks of the shop whose folder it is in.
            const int descriptor = open_record(file, record, not_a_file);
            if (descriptor < 0) continue;
            const std::string_view lines = whole_lines(record);
            const std::string sent_to = value_of(lines, "database");
            if (!value_of(lines, "shop").empty() || sent_to.empty() || !names_this(sent_to)) {
                ::close(descriptor);
                continue;
            }
            if (!lock_record(descriptor, file)) continue;
            damaged.push_back(put_aside(file, value_of(lines, "what"), value_of(lines, "when")));
            damaged.back().sent_to = sent_to;
            ::close(descriptor);
        }
    }
    return damaged;
}

std::string clock_now() {
    return local_time_text(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

}  // namespace rt
