#include "host_interface/files/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <system_error>

#include "platform/files/replacing_file.h"
#include "platform/files/temporary_folder.h"

namespace rt {
namespace {

/// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

/// Whether another process holds a lock of either kind that keeps us from writing.
bool is_locked(int descriptor) {
    struct flock wanted {};
    wanted.l_type = F_WRLCK;
    wanted.l_whence = SEEK_SET;
    // An open file description's lock sees the locks of every other process, and of this one's other
    // descriptors too.
    if (::fcntl(descriptor, F_OFD_GETLK, &wanted) == 0 && wanted.l_type != F_UNLCK) return true;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    ::flock(descriptor, LOCK_UN);
    return false;
}

std::filesystem::path& application_folder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path script_path(const Text& path) {
    std::string text = path.or_empty().str();
    std::ranges::replace(text, '\\', '/');
    return text;
}

void set_application_folder(const std::filesystem::path& folder) {
    application_folder() = folder;
}

std::filesystem::path picture_path(const Text& path) {
    const std::filesystem::path named = script_path(path);
    std::error_code error;
    if (named.empty() || named.is_absolute() || application_folder().empty() ||
        std::filesystem::exists(named, error))
        return named;
    return application_folder() / named;
}

Text current_directory() {
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    return error ? Text{""} : Text{folder.string()};
}

bool change_directory(const Text& folder) {
    std::error_code error;
    std::filesystem::current_path(script_path(folder), error);
    return !error;
}

DocumentsFolder documents_folder() {
    // Removed with the process, and tried again on the next call when one cannot be made.
    static std::map<std::filesystem::path, std::unique_ptr<TemporaryFolder>> made;
    const auto cannot_make = [](const std::string& where, int error_number) {
        return DocumentsFolder{{}, "文档不能保存到 " + where + "：" + write_failure_text(error_number)};
    };
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
    if (error) {
        const char* named = getenv("TMPDIR");
        return cannot_make(named ? named : "/tmp", error.value());
    }
    auto& folder = made[parent];
    if (!folder) {
        try {
            folder = std::make_unique<TemporaryFolder>(parent);
        } catch (const std::system_error& failure) {
            made.erase(parent);
            return cannot_make(parent.string(), failure.code().value());
        }
    }
    return {folder->path(), ""};
}

bool file_exists(const Text& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(script_path(file), error);
}

bool create_file(const Text& file) {
    const Descriptor created{
        ::open(script_path(file).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)};
    return created.get() >= 0;
}

bool delete_file(const Text& file) {
    std::error_code error;
    return std::filesystem::remove(script_path(file), error);
}

long long file_length(const Text& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(script_path(file), error);
    return error ? -1 : static_cast<long long>(size);
}

bool is_file_busy(const Text& file) {
    const auto path = script_path(file);
    if (!file_exists(file)) return false;
    std::error_code error;
    const auto lock_file = path.parent_path() / (".~lock." + path.filename().string() + "#");
    if (std::filesystem::exists(lock_file, error)) return true;
    // Only a lock tells of another program: a file that cannot be opened is no busier for it, and the save
    // that follows says why it cannot be written.
    const Descriptor probe{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    return probe.get() >= 0 && is_locked(probe.get());
}

}  // namespace rt
