#include "host_interface/files/profile.h"

#include <glib.h>

#include <memory>
#include <optional>

namespace rt {
namespace {

using KeyFile = std::unique_ptr<GKeyFile, void (*)(GKeyFile*)>;

/// Nothing when the file exists but cannot be read as one.
std::optional<KeyFile> load(const Text& file) {
    KeyFile keys{g_key_file_new(), g_key_file_unref};
    if (!g_file_test(file.str().c_str(), G_FILE_TEST_EXISTS)) return keys;
    if (!g_key_file_load_from_file(keys.get(), file.str().c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
        return std::nullopt;
    }
    return keys;
}

}  // namespace

Text profile_string(const Text& file, const Text& section, const Text& key, const Text& fallback) {
    if (file.is_empty()) return fallback;
    const auto keys = load(file);
    if (!keys) return fallback;
    g_autofree char* value =
        g_key_file_get_value(keys->get(), section.str().c_str(), key.str().c_str(), nullptr);
    return value ? Text{g_strstrip(value)} : fallback;
}

int set_profile_string(const Text& file, const Text& section, const Text& key, const Text& value) {
    if (file.is_empty() || value.is_null() || value.str().find_first_of("\r\n") != std::string::npos) {
        return -1;
    }
    const auto keys = load(file);
    if (!keys) return -1;
    g_key_file_set_value(keys->get(), section.str().c_str(), key.str().c_str(), value.str().c_str());
    g_autofree char* text = g_key_file_to_data(keys->get(), nullptr, nullptr);
    const bool written =
        g_file_set_contents_full(file.str().c_str(), text, -1, G_FILE_SET_CONTENTS_CONSISTENT, 0600, nullptr);
    return written ? 1 : -1;
}

}  // namespace rt
