#pragma once

#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/replacing_file.h"

namespace rt::word {

/// A zip archive written through libgsf into a file beside the target, which takes the target's place only
/// when all of it is on the disk; parts are named with their folders, "word/document.xml".
class Package {
public:
    explicit Package(const std::filesystem::path& path);

    /// False where the part could not be written whole.
    bool add(const std::string& name, std::string_view bytes);

    /// Gives "" or why the file could not be written; with `keep` false, only gives up.
    std::string close(bool keep);

private:
    struct Unref {
        void operator()(void* object) const { g_object_unref(object); }
    };
    template <class T>
    using Owned = std::unique_ptr<T, Unref>;

    GsfOutfile* folder(GsfOutfile* parent, const std::string& path, const std::string& name);

    ReplacingFile file_;
    Owned<GsfOutput> sink_;
    Owned<GsfOutfile> zip_;
    std::map<std::string, Owned<GsfOutfile>> folders_;
};

}  // namespace rt::word
