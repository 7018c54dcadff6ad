#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A save whose commit is sent to a database that may lose the answer is first written down on this machine,
// one file a save in a folder of its database's, so that should the desk learn nothing of it, be quit, killed
// or the machine stopped, the next desk started here on that database asks the database before it stores
// anything. The desk that wrote a record, or took it up, holds it locked (flock) while it lives; a record
// that no live desk locks is left over from one that ended.

namespace rt {

/// What the operator and the database know a save by.
struct SaveNote {
    /// What the database asks its outcome after by (`Connection::commit_ticket`).
    std::string ticket;
    /// The save as the window names it to the operator, and the window's class.
    std::string what;
    std::string window;
    /// When it was sent, as this machine's clock had it: "2026-12-30 20:03:18".
    std::string when;
};

/// A record on the disk, held by this desk while the object lives: its lock goes with it, the file stays.
class KeptSave {
public:
    KeptSave(std::filesystem::path file, int descriptor, SaveNote note);
    KeptSave(const KeptSave&) = delete;
    KeptSave& operator=(const KeptSave&) = delete;
    ~KeptSave();

    const SaveNote& note() const { return note_; }
    const std::filesystem::path& file() const { return file_; }
    /// Removes the record, once its outcome is known. A record that cannot be removed is only asked after
    /// again by the next desk.
    void remove();

private:
    std::filesystem::path file_;
    int descriptor_;
    SaveNote note_;
};

/// The records of one database's saves on this machine.
class SaveRecords {
public:
    /// Under `folder`, in a folder of the database's own, named for `database_name`.
    SaveRecords(const std::filesystem::path& folder, std::string database_name);

    const std::filesystem::path& folder() const { return folder_; }

    /// Writes the record of a save, checked through to the disk, and holds it. Throws `DatabaseError`, in
    /// the operator's words with the disk's reason, when it cannot be written; then there is no record.
    std::unique_ptr<KeptSave> write(const SaveNote& note) const;
    /// Takes and holds every record that no live desk holds, oldest first. Throws `DatabaseError` when the
    /// folder cannot be read, or a record's file is not one.
    std::vector<std::unique_ptr<KeptSave>> take_left_over() const;

private:
    std::filesystem::path folder_;
    std::string database_name_;
};

/// This machine's clock now, as `SaveNote::when` has it.
std::string clock_now();

}  // namespace rt
