#pragma once
// The profile-string calls: key-by-key reads and writes of sectioned
// settings files. Each file path has one cached IniDocument, shared with the
// list-file store, so both always see the same text. Writes change the cached
// document; flush() puts a changed document on disk.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config/ini_document.h"
#include "config/text_file.h"

namespace orlo {

// Default read size of a profile string, in bytes including the terminator
// the size once counted; longer values are cut.
inline constexpr std::size_t profile_read_size = 700;

class ProfileStore {
public:
    // Files this store creates get new_file_mode (they may hold passwords).
    explicit ProfileStore(unsigned new_file_mode = 0600) : new_file_mode(new_file_mode) {}

    // The document of path, read on first use and read again when the file
    // changed on disk while the cached copy holds no unsaved change. A file
    // that is missing or unreadable gives an empty document.
    IniDocument& document(const std::string& path);

    // The value of key trimmed of blanks and cut to size - 1 bytes, or def.
    std::string gpps(std::string_view section, std::string_view key, std::string_view def,
                     const std::string& file, std::size_t size = profile_read_size);

    // Writes one entry. No value deletes the key; no key deletes the whole
    // section; an empty value writes nothing and leaves an earlier entry in
    // place. False when a name cannot be written.
    bool wpps(std::string_view section, std::optional<std::string_view> key,
              std::optional<std::string_view> value, const std::string& file);

    // Writes the document of path when it has unsaved changes. On failure the
    // changes stay pending and the message says why.
    WriteResult flush(const std::string& path);
    WriteResult flush_all();

    // Drops the cached document, for a file rewritten by other means.
    void forget(const std::string& path) { cache.erase(path); }

    // Why the file could not be read at its last load; empty when it could.
    std::string read_error(const std::string& path);

private:
    struct Entry {
        IniDocument doc;
        std::string read_error;
        bool exists = false;
        long long mtime_ns = 0;
        long long size = -1;
        unsigned long long inode = 0;
    };
    void reload(const std::string& path, Entry& entry);
    bool changed_on_disk(const std::string& path, const Entry& entry) const;

    unsigned new_file_mode;
    std::map<std::string, Entry> cache;
};

} // namespace orlo
