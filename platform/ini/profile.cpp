/*
 * Reads and writes single settings of an ini file. Each call loads the file afresh, so no settings
 * are kept between calls. A read gives the caller's fallback where a write that cannot be done
 * gives -1.
 */
#include "host_interface/files/profile.h"

#include <exception>

#include "host_interface/files/files.h"
#include "platform/ini/ini_file.h"

namespace rt {
namespace {

/// A name or value with one of these would break the file's lines.
bool fits_a_line(const Text& text, std::string_view forbidden) {
    // A null text counts as empty here and passes.
    return text.or_empty().str().find_first_of(forbidden) == std::string::npos;
}

}  // namespace

Text profile_string(const Text& file, const Text& section, const Text& key, const Text& fallback) {
    if (!file_exists(file)) return fallback;
    try {
        const IniFile settings{script_path(file)};
        const auto value = settings.get(section.or_empty().str(), key.or_empty().str());
        return value ? Text{*value} : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

int set_profile_string(const Text& file, const Text& section, const Text& key, const Text& value) {
    const auto path = script_path(file);
    // A section may hold `=`, and a value anything but a line break.
    if (section.is_empty() || key.is_empty() || !fits_a_line(section, "[]\r\n") ||
        !fits_a_line(key, "=[]\r\n") || !fits_a_line(value, "\r\n"))
        return -1;
    try {
        // A missing file starts as empty settings, so the first write needs no file.
        IniFile settings = file_exists(file) ? IniFile{path} : IniFile{};
        settings.set(section.str(), key.str(), value.or_empty().str());
        settings.save(path);
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace rt
