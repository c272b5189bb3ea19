/*
 * Caches one parsed IniDocument per file path and keeps it in step with the disk. Each entry keeps
 * a stamp of existence, nanosecond mtime, size and inode, taken at read or write. document()
 * rereads a file only when the path is new to the cache, or the cached copy is unmodified and the
 * stamp differs, so unsaved edits are not replaced by the disk copy. gpps and wpps read and edit
 * the cached document; flush writes it atomically and restamps it.
 */
#include "config/profile.h"

#include <sys/stat.h>

#include "core/text.h"

namespace orlo {

namespace {

struct FileStamp {
    bool exists = false;
    long long mtime_ns = 0;
    long long size = -1;
    unsigned long long inode = 0;
};

FileStamp stamp_of(const std::string& path) {
    FileStamp s;
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.size = static_cast<long long>(st.st_size);
    s.inode = static_cast<unsigned long long>(st.st_ino);
    return s;
}

} // namespace

void ProfileStore::reload(const std::string& path, Entry& entry) {
    const auto stamp = stamp_of(path);
    auto read = read_text_file(path);
    entry.doc = IniDocument(read.content);
    entry.read_error = read.error;
    entry.exists = stamp.exists;
    entry.mtime_ns = stamp.mtime_ns;
    entry.size = stamp.size;
    entry.inode = stamp.inode;
}

bool ProfileStore::changed_on_disk(const std::string& path, const Entry& entry) const {
    const auto s = stamp_of(path);
    return s.exists != entry.exists || s.mtime_ns != entry.mtime_ns || s.size != entry.size ||
           s.inode != entry.inode;
}

IniDocument& ProfileStore::document(const std::string& path) {
    auto [it, inserted] = cache.try_emplace(path);
    Entry& entry = it->second;
    // A modified document is returned as it is, even if the file changed on disk meanwhile.
    if (inserted || (!entry.doc.modified && changed_on_disk(path, entry))) reload(path, entry);
    return entry.doc;
}

std::string ProfileStore::read_error(const std::string& path) {
    document(path);
    // document() has just created or refreshed the entry, so cache[path] finds it and inserts
    // nothing.
    return cache[path].read_error;
}

std::string ProfileStore::gpps(std::string_view section, std::string_view key, std::string_view def,
                               const std::string& file, std::size_t size) {
    const auto raw = document(file).value(section, key);
    std::string_view v = raw ? ini_trim(*raw) : def;
    // The length limit is size - 1, leaving room as for a terminator in a buffer of size bytes;
    // size 0 gives limit 0 and so an empty result.
    const std::size_t max = size > 0 ? size - 1 : 0;
    return std::string(v.substr(0, utf8_safe_cut(v, max)));
}

bool ProfileStore::wpps(std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value, const std::string& file) {
    auto& doc = document(file);
    if (!key) {
        doc.erase_section(section);
        return true;
    }
    if (!value) {
        doc.erase_key(section, *key);
        return true;
    }
    // An empty value reports success yet neither stores an empty entry nor deletes the key.
    if (value->empty()) return true;
    return doc.set(section, *key, *value);
}

WriteResult ProfileStore::flush(const std::string& path) {
    const auto it = cache.find(path);
    if (it == cache.end() || !it->second.doc.modified) return {};
    Entry& entry = it->second;
    // A file that exists but could not be read is not overwritten, since the cached document would
    // lack its content.
    if (!entry.read_error.empty())
        return {"not saved: " + entry.read_error + " (the file could not be read, so it is left as it is)"};
    auto result = write_file_atomic(path, entry.doc.text(), new_file_mode);
    if (!result.ok()) return {"not saved: " + result.error};
    entry.doc.modified = false;
    // Restamping after the write keeps this process's own save from counting as a change on disk
    // at the next document() call.
    const auto s = stamp_of(path);
    entry.exists = s.exists;
    entry.mtime_ns = s.mtime_ns;
    entry.size = s.size;
    entry.inode = s.inode;
    return {};
}

WriteResult ProfileStore::flush_all() {
    std::string errors;
    // Every file is tried even after a failure; the errors are joined with "; ", and an empty text
    // means none failed.
    for (auto& [path, entry] : cache) {
        auto r = flush(path);
        if (!r.ok()) errors += (errors.empty() ? "" : "; ") + r.error;
    }
    return {errors};
}

} // namespace orlo
