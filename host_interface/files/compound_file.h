#pragma once

#include <memory>
#include <string_view>

#include "host_interface/files/output_stream.h"
#include "host_interface/values/text.h"

namespace rt {

/// A compound file that is being written: named streams in one root storage, one stream after the other.
///
/// It grows beside its path and takes that path's place only when `close` succeeds. Destroying it before
/// then, or after any failure, leaves no trace: an earlier file at the path stays as it was.
class CompoundFile {
public:
    virtual ~CompoundFile() = default;

    /// Begins a stream, which can be used until `close_stream`. nullptr when the name is refused or another
    /// stream is still open.
    [[nodiscard]] virtual OutputStream* open_stream(std::string_view name) = 0;
    /// False when no stream is open or it is known to be incomplete.
    [[nodiscard]] virtual bool close_stream() = 0;
    /// Completes the file, syncs it to the disk and puts it in place of whatever was at the path. Writes are
    /// buffered, so this may be the first to tell of a full disk. False, too, while a stream is open.
    [[nodiscard]] virtual bool close() = 0;
    /// Why a write failed, in words for the operator ("磁盘空间已满"); "" while none has.
    virtual Text failure() const = 0;
};

/// nullptr when the path cannot be written, or when this process is already writing a compound file to it;
/// `failure`, when given, then says why in words for the operator.
[[nodiscard]] std::unique_ptr<CompoundFile> create_compound_file(const Text& path, Text* failure = nullptr);

}  // namespace rt
