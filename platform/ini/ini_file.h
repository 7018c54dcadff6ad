#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct _GKeyFile;

namespace rt {

/// A UTF-8 file of `[section]`, `key=value` and `# comment` lines, held in memory.
class IniFile {
public:
    /// Empty.
    IniFile();
    /// Faults, naming the file, when it cannot be read or has a line of another kind.
    explicit IniFile(const std::filesystem::path& file);

    /// The value as it is written, without the blanks around it; nothing when the key is missing.
    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    /// The value is one line; the comment goes above it.
    void set(const std::string& section, const std::string& key, const std::string& value,
             const std::string& comment);
    /// Keeps the comment that the key has.
    void set(const std::string& section, const std::string& key, const std::string& value);

    /// Writes the file whole or not at all, for its owner's eyes only. Faults, naming it, when that fails.
    void save(const std::filesystem::path& file) const;

private:
    std::unique_ptr<_GKeyFile, void (*)(_GKeyFile*)> keys_;
};

}  // namespace rt
