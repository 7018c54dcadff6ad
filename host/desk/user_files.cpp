/*
 * Works out where the desk keeps a user's files, and reads and writes its settings through one
 * table. The path functions read the environment on each call and create nothing themselves. The
 * table ties a section and key of the settings file to a field of Settings; the first start writes
 * the file from it and later starts read the file by it, so a new setting needs a field and a row.
 */
#include "host/desk/user_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/ini/ini_file.h"

namespace host {
namespace {

using namespace rt;
namespace fs = std::filesystem;

// A relative or empty value of the variable is ignored. With HOME=/home/desk and
// XDG_DATA_HOME=data, the data folder is /home/desk/.local/share.
fs::path xdg_folder(const char* variable, const char* under_home) {
    const char* chosen = std::getenv(variable);
    if (chosen && fs::path{chosen}.is_absolute()) return chosen;
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw Fault(std::string{"neither "} + variable + " nor HOME is set");
    return fs::path{home} / under_home;
}

fs::path user_folder(const char* variable, const char* under_home) {
    return xdg_folder(variable, under_home) / "shop-desk";
}

bool is_sector_key(const Text& key) {
    // The size counts bytes, and either case of the letters passes. The unsigned parameter
    // matters, as std::isxdigit is undefined for negative values.
    return key.str().size() == 12 &&
           std::ranges::all_of(key.str(), [](unsigned char c) { return std::isxdigit(c); });
}

bool is_switch(const Text& value) {
    return value == "0" || value == "1";
}

struct Entry {
    const char* section;
    const char* key;
    Text Settings::*setting;
    // Worded to complete the fault's "must be ...", and also handed to the file along with the
    // key.
    const char* meaning;
    // Null where any text will do, as for the two header lines.
    bool (*is_usable)(const Text&);
};

constexpr Entry entries[] = {
    {"desk", "operator", &Settings::operator_code, "the operator's code: 1 to 8 letters or digits",
     is_operator_code},
    {"card_device", "sector_key", &Settings::sector_key,
     "the key of the cards' data sector: 12 hexadecimal digits", is_sector_key},
    {"card_device", "print_operator", &Settings::print_operator,
     "the code of the operator who may adjust the print position: 1 to 8 letters or digits",
     is_operator_code},
    {"printing", "company", &Settings::company, "the first header line of printed documents"},
    {"printing", "shop", &Settings::shop, "the second header line"},
    {"parts", "pinyin_search", &Settings::pinyin_search,
     "1 to search part names by their pinyin initials as they are typed, 0 not to", is_switch},
};

void try_to_write(const Settings& settings, const fs::path& file) {
    IniFile ini;
    for (const Entry& entry : entries) {
        ini.set(entry.section, entry.key, (settings.*entry.setting).str(), entry.meaning);
    }
    try {
        // A folder that cannot be made throws filesystem_error, which is a runtime_error and so
        // ends in the handler below.
        fs::create_directories(file.parent_path());
        ini.save(file);
    } catch (const std::runtime_error&) {
        // The desk works as well without the file.
    }
}

}  // namespace

fs::path default_database() {
    return user_folder("XDG_DATA_HOME", ".local/share") / "shop.db";
}

fs::path save_records_folder() {
    return user_folder("XDG_DATA_HOME", ".local/share") / "unsettled-saves";
}

fs::path settings_file() {
    return user_folder("XDG_CONFIG_HOME", ".config") / "settings.ini";
}

fs::path office_folder() {
    return user_folder("XDG_CACHE_HOME", ".cache") / "office";
}

fs::path search_file() {
    return user_folder("XDG_CONFIG_HOME", ".config") / "search.ini";
}

Settings load_settings(const fs::path& file) {
    Settings settings;
    // On the first start the defaults are written out, which gives the user a file to edit, and
    // are returned whether or not that worked.
    if (!exists(file)) {
        try_to_write(settings, file);
        return settings;
    }
    const IniFile ini{file};
    for (const Entry& entry : entries) {
        const auto value = ini.get(entry.section, entry.key);
        // A key that the file lacks keeps its default.
        if (!value) continue;
        // One unusable value ends the whole load: a sector_key of 11 digits throws a Fault naming
        // the file and the key, and no settings are returned.
        if (entry.is_usable && !entry.is_usable(*value)) {
            throw Fault(file.string() + ": " + entry.key + " must be " + entry.meaning);
        }
        settings.*entry.setting = *value;
    }
    return settings;
}

bool is_operator_code(const Text& code) {
    // The limit of 8 counts bytes. The test against 0x80 keeps out the bytes of non-ASCII
    // characters, which std::isalnum might accept in some locales: "OP12" passes, "OP-12" and "张三"
    // do not.
    return !code.is_empty() && code.str().size() <= 8 &&
           std::ranges::all_of(code.str(), [](unsigned char c) { return c < 0x80 && std::isalnum(c); });
}

}  // namespace host
