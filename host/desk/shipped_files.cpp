/*
 * Makes the folder of the default database the place for the desk's pictures, and fills in the
 * built-in setup picture where none of that name exists. The bytes go through a partial file that
 * is then renamed into place.
 */
#include "host/desk/shipped_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <span>
#include <string>

#include "host/desk/user_files.h"
#include "host_interface/files/files.h"

namespace host {

std::span<const unsigned char> setup_picture();

namespace {

namespace fs = std::filesystem;

/// Written beside the target, synced and renamed, so that a desk that stops halfway leaves no broken picture.
bool write_whole(const fs::path& file, std::span<const unsigned char> bytes) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return false;
    const fs::path partial = file.string() + ".partial";
    const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t step = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        // A write may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated; any other error, or a step of zero, ends the loop.
        written = step > 0 || (step < 0 && errno == EINTR);
        if (step > 0) done += static_cast<std::size_t>(step);
    }
    // The calls stand left of && so that both run even after a failed write; otherwise the
    // descriptor would stay open.
    written = ::fsync(descriptor) == 0 && written;
    written = ::close(descriptor) == 0 && written;
    if (written) fs::rename(partial, file, error);
    if (!written || error) fs::remove(partial, error);
    return written && !error;
}

}  // namespace

fs::path application_folder() {
    return default_database().parent_path();
}

bool lay_out_shipped_files(const fs::path& folder) {
    // Set before the picture is dealt with, so it holds even when the picture cannot be written.
    rt::set_application_folder(folder);
    // The reminder settings show it down their left edge.
    const fs::path picture = folder / rt::script_path("reskwtpic\\win\\backup.jpg");
    std::error_code error;
    return fs::exists(picture, error) || write_whole(picture, setup_picture());
}

}  // namespace host
