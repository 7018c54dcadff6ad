/*
 * Loads, changes and saves a key file, leaving the parsing and the layout of its text to GLib.
 * Changes stay in memory until `save` hands the whole text to `replace_file`.
 */
#include "platform/ini/ini_file.h"

#include <glib.h>

#include "host_interface/values/fault.h"
#include "platform/files/replacing_file.h"

namespace rt {
namespace {

/// Some editors begin a UTF-8 file with it.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

IniFile::IniFile() : keys_(g_key_file_new(), g_key_file_unref) {}

IniFile::IniFile(const std::filesystem::path& file) : IniFile() {
    g_autofree char* contents = nullptr;
    g_autoptr(GError) error = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(file.c_str(), &contents, &size, &error)) {
        throw Fault("cannot read " + file.string() + ": " + error->message);
    }
    std::string_view text{contents, size};
    // The mark is valid UTF-8 and would pass the check below, but the parser would then not
    // recognise a "[section]" on the first line.
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

    // The parser's own message would quote the line, which may hold a secret.
    if (!g_utf8_validate_len(text.data(), text.size(), nullptr) ||
        !g_key_file_load_from_data(keys_.get(), text.data(), text.size(), G_KEY_FILE_KEEP_COMMENTS,
                                   nullptr)) {
        throw Fault(file.string() + " must be UTF-8 and hold only [section], key=value and # comment lines");
    }
}

std::optional<std::string> IniFile::get(const std::string& section, const std::string& key) const {
    // The raw value is fetched, so escape sequences stay as written. A missing section and a
    // missing key both give nothing.
    g_autofree char* value = g_key_file_get_value(keys_.get(), section.c_str(), key.c_str(), nullptr);
    if (!value) return std::nullopt;
    // Strips in place; the result is copied into the string before the buffer is freed.
    return g_strstrip(value);
}

void IniFile::set(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& comment) {
    // The value goes first, because GLib can only attach a comment to a key that exists.
    g_key_file_set_value(keys_.get(), section.c_str(), key.c_str(), value.c_str());
    // GLib puts "#" directly before the text, so the added blank makes "# comment".
    g_key_file_set_comment(keys_.get(), section.c_str(), key.c_str(), (' ' + comment).c_str(), nullptr);
}

void IniFile::set(const std::string& section, const std::string& key, const std::string& value) {
    g_key_file_set_value(keys_.get(), section.c_str(), key.c_str(), value.c_str());
}

void IniFile::save(const std::filesystem::path& file) const {
    gsize size = 0;
    g_autofree char* text = g_key_file_to_data(keys_.get(), &size, nullptr);
    if (const int error = replace_file(file, {text, size}, ReplacingFile::Readers::owner); error != 0) {
        throw Fault("cannot write " + file.string() + ": " + write_failure_text(error));
    }
}

}  // namespace rt
