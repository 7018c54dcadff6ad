/*
 * Finds a library by name in a list of folders and hands the process-wide registry to its entry
 * point.
 */
#include "platform/objects/library_loader.h"

#include <dlfcn.h>

#include "host_interface/objects/registry.h"

namespace rt {

std::filesystem::path runtime_folder() {
    // `dladdr` names the module that an address lies in; this static lies in the one that holds
    // this code.
    static const char marker = 0;
    Dl_info self{};
    dladdr(&marker, &self);
    return std::filesystem::absolute(self.dli_fname).parent_path();
}

void load_library(std::string_view name, const std::vector<std::filesystem::path>& search_list) {
    const std::string file = "lib" + std::string{name} + ".so";
    std::string searched;
    for (const auto& folder : search_list) {
        const auto path = std::filesystem::absolute(folder / file);
        if (std::error_code ignored; !std::filesystem::exists(path, ignored)) {
            searched += ' ' + folder.string();
            continue;
        }
        // The first folder with the file decides: if loading fails there, later folders are not
        // tried. `RTLD_NOW` brings unresolved symbols out here, not in a running script.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* entry = library ? dlsym(library, "register_library") : nullptr;
        if (!entry) throw Fault("cannot load " + file + ": " + dlerror());
        return reinterpret_cast<decltype(&register_library)>(entry)(registry());
    }
    throw Fault("cannot find " + file + " in:" + searched);
}

}  // namespace rt
