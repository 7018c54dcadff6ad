#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A save whose commit is sent to a database that may lose the answer is first written down on this machine,
// one file a save in a folder of its database's, so that should the desk learn nothing of it, be quit, killed
// or the machine stopped, the next desk started here on that database asks the database before it stores
// anything. A record, its folder and its removal are synced to the disk. The desk that wrote a record, or
// took it up, holds it locked (flock, on a descriptor open for writing, as a home folder on NFS needs) while
// it lives; a record that no live desk locks is left over from one that ended. A file that cannot be read as
// a record is put aside under a name that is no record's, and told of once.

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

/// A file of the folder that could not be read as a record, such as one cut short or of random bytes.
struct DamagedRecord {
    std::filesystem::path file;
    /// Where it is kept now; empty where it could not be renamed, and `failure` says why.
    std::filesystem::path kept_at;
    std::string failure;
    /// What could be read of the save in it, "" for what could not; `when` falls back on the file's time.
    std::string what;
    std::string when;
};

/// What the desks before this one left in the folder.
struct LeftOver {
    std::vector<std::unique_ptr<KeptSave>> records;
    std::vector<DamagedRecord> damaged;
};

/// The records of one database's saves on this machine.
class SaveRecords {
public:
    /// Under `folder`, in a folder of the database's own, named for `shop_identity`
    /// (`Connection::shop_identity`), which each record holds too.
    SaveRecords(const std::filesystem::path& folder, std::string shop_identity);

    const std::filesystem::path& folder() const { return folder_; }

    /// Writes the record of a save, checked through to the disk, and holds it. Throws `DatabaseError`, in
    /// the operator's words with the disk's reason, when it cannot be written; then there is no record.
    std::unique_ptr<KeptSave> write(const SaveNote& note) const;
    /// Takes and holds every record of this database's that no live desk holds, oldest first, and puts aside
    /// as `NAME.damaged` every file named as a record that holds none, or none whose ticket `is_ticket`
    /// takes. Throws `DatabaseError` when the folder or a file in it cannot be read.
    LeftOver take_left_over(const std::function<bool(const std::string&)>& is_ticket) const;

private:
    std::filesystem::path folder_;
    std::string shop_identity_;
};

/// This machine's clock now, as `SaveNote::when` has it.
std::string clock_now();

}  // namespace rt
