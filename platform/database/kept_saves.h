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
// a record whole, or that is no plain file at all, is put aside under a name that is no record's, and told of
// once. Each record names the database that the save was sent to, which alone may tell that it was not
// stored (save_outcomes.h).
//
// A record is text, a `key=value` line each, every line ended: `ticket=`, `shop=`, `instance=` and
// `address=` (which the version before left out), `what=`, `window=` and `when=`, written at once, then the
// `asked=` and `told=` lines that its askings add. Every desk has written `when=` last of the first lines, so
// a record is whole where it holds that line and its last line is ended: one cut short anywhere else is not.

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
    /// Of a record read back: `Connection::database_instance` and `Connection::database_address` of the
    /// database that the save was sent to; empty in a record of the version before, which named none.
    std::string instance;
    std::string address;
    /// The name under which the save was first asked after from this record (`KeptSave::asked_as`); empty
    /// until then.
    std::string asked_as;
    /// When the operator was told that the save was not stored, to save it again, as this machine's clock
    /// had it (`KeptSave::told_to_save_again`); empty where nobody was. A record that says so is never told
    /// to save it again.
    std::string told;
};

/// Why a record could not be removed, and what the operator is to do about it, in the operator's words; both
/// empty where it was removed.
struct RecordLeft {
    std::string reason;
    /// Such as the command that makes its folder writable, on a line of its own, ending "再启动。".
    std::string remedy;
    bool empty() const { return reason.empty(); }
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
    /// The name of the asking after this record's save: the one that it holds, or else `given` or a new one,
    /// written to the record and synced before it is given. Throws `DatabaseError` where it cannot be
    /// written, and then the asking must keep no answer.
    const std::string& asked_as(const std::string& given = {});
    /// A name for an asking, from the system's random source.
    static std::string new_asking_name();
    /// Writes to the record, synced, that the operator has been told at `when` to save it again, so that no
    /// later desk that reads this file, or a link to it, tells so again. Gives "" or the disk's reason.
    [[nodiscard]] std::string told_to_save_again(const std::string& when);
    /// Removes the record, once its outcome is known, and syncs its folder. Gives why it could not, if it
    /// could not: a record left behind is asked after again by the next desk, so what it was told must be in
    /// it first.
    [[nodiscard]] RecordLeft remove();
    /// Renames the record `NAME.aside`, which no desk takes up again, once no database can tell its outcome
    /// any more. Where it lies now; empty where it could not be renamed, and `failure` says why.
    std::filesystem::path put_aside(std::string& failure);

private:
    std::filesystem::path file_;
    int descriptor_;
    SaveNote note_;
};

/// A file of the folder that could not be read as a record, such as one cut short or of random bytes, or
/// one named as a record that is no plain file.
struct DamagedRecord {
    std::filesystem::path file;
    /// What it is where it is no plain file, such as "文件夹" or "命名管道", in the operator's words; it is
    /// never opened, and holds no save. Empty for a plain file.
    std::string not_a_file;
    /// Where it is kept now; empty where it could not be renamed, and `failure` says why.
    std::filesystem::path kept_at;
    std::string failure;
    /// What its whole lines say of the save, "" for what they do not; `when` falls back on the file's time:
    /// when it was made or last changed, whichever is earlier, which a cut leaves as it was or moves later.
    std::string what;
    std::string when;
    /// For a record of a desk before the shop's identity: the database that it was made for, as that desk
    /// named it.
    std::string sent_to;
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
    /// (`Connection::shop_identity`), which each record holds too, with the database that it is sent to
    /// (`Connection::database_instance` and `database_address`), where it names one.
    SaveRecords(const std::filesystem::path& folder, std::string shop_identity, std::string instance = {},
                std::string address = {});

    const std::filesystem::path& folder() const { return folder_; }

    /// Writes the record of a save, checked through to the disk, and holds it. Throws `DatabaseError`, in
    /// the operator's words with the disk's reason, when it cannot be written; then there is no record.
    std::unique_ptr<KeptSave> write(const SaveNote& note) const;
    /// Takes and holds every record of the shop's that no live desk holds, whichever of its databases the
    /// save was sent to, oldest first, and puts aside as `NAME.damaged` every file named as a record that
    /// holds none whole, or none whose ticket `is_ticket` takes, and whatever is named so that is no plain
    /// file, unopened. A desk on any database of the shop may so take a record; one that another live desk
    /// holds, or whose whole `shop=` line names another shop, is passed by. Throws `DatabaseError` when the
    /// folder or a file in it cannot be read.
    LeftOver take_left_over(const std::function<bool(const std::string&)>& is_ticket) const;

private:
    std::filesystem::path folder_;
    std::string shop_identity_;
    std::string instance_;
    std::string address_;
};

/// Puts aside as `NAME.damaged`, in every shop's folder under `folder`, the records that desks before the
/// shop's identity left (a `database=` line and no `shop=` line) of the database whose address
/// `names_this` takes, and that no live desk holds: none can be asked after any more. Throws
/// `DatabaseError` when a folder or a file in it cannot be read.
std::vector<DamagedRecord> put_aside_earlier_versions(
    const std::filesystem::path& folder, const std::function<bool(const std::string&)>& names_this);

/// This machine's clock now, as `SaveNote::when` has it.
std::string clock_now();

}  // namespace rt
