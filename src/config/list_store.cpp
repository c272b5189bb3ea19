/*
 * Resolves a list file name with makeininame and then chooses a format by that name. INI-format
 * files are read and edited through the IniDocument the ProfileStore holds for the path and
 * written with store.flush. Plain files are read and written whole, and the store is told to
 * forget the path before a rewrite. Section writes always erase the old section and append the new
 * one at the end with numbered keys.
 */
#include "config/list_store.h"

#include <unordered_map>

#include "config/ini_document.h"
#include "config/profile.h"
#include "core/text.h"

namespace orlo {

namespace {

// "[urls]" -> "urls"
std::string_view header_name(std::string_view header) {
    // A header given without brackets is taken trimmed as it is; an empty header stays empty,
    // which makes load read the entries above the first section.
    if (const auto name = ini_section_name(header)) return *name;
    return ini_trim(header);
}

// "URL:" is matched case-sensitively. Empty values survive only in list_mode_keep_empty, and load
// drops empty INI values before this check, so that mode affects only plain files.
bool keeps(std::string_view value, int mode) {
    if (mode == list_mode_urls) return value.find("URL:") != std::string_view::npos;
    return !value.empty() || mode == list_mode_keep_empty;
}

void drop_leading_empty(LineList& list) {
    while (!list.empty() && list.front().text.empty()) list.rtopline();
}

// Lower-casing the keys makes the look-ups in loadsection ignore ASCII case, as IniDocument does.
std::string lower_key(std::string_view key) {
    std::string out(key);
    for (auto& c : out) c = to_lower_ascii(c);
    return out;
}

} // namespace

bool is_ini_name(std::string_view path) {
    // ".ini" may appear anywhere in the name: "lists.ini.bak" and "my.INItial" both count as INI
    // format.
    for (std::size_t i = 0; i + 4 <= path.size(); ++i)
        if (equals_nocase(path.substr(i, 4), ".ini")) return true;
    return false;
}

LineList load(const ConfigPaths& paths, ProfileStore& store, std::string_view file,
              std::string_view header, int mode, std::string* error) {
    LineList list;
    const auto path = makeininame(paths, file);
    // An unusable or missing name gives an empty list and leaves error untouched.
    if (!path) return list;

    if (is_ini_name(*path)) {
        const auto& doc = store.document(*path);
        if (error) *error = store.read_error(*path);
        const auto name = header_name(header);
        const auto entries = name.empty() ? doc.leading_entries() : doc.entries(name);
        for (const auto& [key, value] : entries)
            if (!value.empty() && keeps(value, mode)) list.aline(value, false, 0);
    } else {
        const auto read = read_text_file(*path);
        if (error) *error = read.error;
        std::string_view rest = read.content;
        // Splits lines the same way IniDocument does: CRLF reads as LF, and a final '\n' adds no
        // empty entry.
        while (!rest.empty()) {
            const auto nl = rest.find('\n');
            std::string_view line = rest.substr(0, nl);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (keeps(line, mode)) list.aline(line, false, 0);
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
    }
    drop_leading_empty(list);
    return list;
}

WriteResult save(const ConfigPaths& paths, ProfileStore& store, std::string_view file,
                 std::string_view header, const LineList& list) {
    const auto path = makeininame(paths, file);
    if (!path) return {std::string(file) + ": not a usable list file name"};
    // An empty list for a missing file creates no file; for an existing file it still rewrites it.
    if (list.empty() && !file_exists(*path)) return {};

    if (!is_ini_name(*path)) {
        std::string content;
        for (const auto& line : list) {
            content += line.text;
            content += '\n';
        }
        store.forget(*path);
        return write_file_atomic(*path, content);
    }

    const auto name = header_name(header);
    // Entries above the first header cannot be written as a section, so an empty header is refused
    // for INI-format files.
    if (name.empty()) return {*path + ": no section to write the list into"};
    auto& doc = store.document(*path);
    doc.erase_section(name);
    // Collapsing after the erase leaves no run of blank lines in its place, and append_section
    // then adds exactly one blank before the new section.
    doc.collapse_blank_lines();
    std::vector<std::pair<std::string, std::string>> entries;
    std::size_t n = 0;
    // Empty entries keep their numbers here, unlike in savesection, and load drops them again on
    // reading.
    for (const auto& line : list) entries.emplace_back("n" + std::to_string(n++), line.text);
    if (!doc.append_section(name, entries)) return {*path + ": cannot write section " + std::string(header)};
    return store.flush(*path);
}

WriteResult remsection(const ConfigPaths& paths, ProfileStore& store, std::string_view file,
                       std::string_view header) {
    const auto path = makeininame(paths, file);
    // An unusable name is not reported as an error: it returns an empty result.
    if (!path) return {};
    auto& doc = store.document(*path);
    doc.erase_section(header_name(header));
    doc.collapse_blank_lines();
    return store.flush(*path);
}

LineList loadsection(ProfileStore& store, std::string_view section, std::string_view prefix,
                     const std::string& file, int mode) {
    // Index the section once instead of searching it for every key.
    std::unordered_map<std::string, std::string_view> values;
    const auto& doc = store.document(file);
    // try_emplace keeps the first of duplicate keys, as IniDocument does.
    for (const auto& [key, value] : doc.entries(section)) values.try_emplace(lower_key(key), value);

    LineList list;
    const std::string lower_prefix = lower_key(prefix);
    // Reading stops at the first missing or blank index, so with n0, n1 and n3 only two values are
    // read. A value without "URL:" in list_mode_urls is skipped but does not end the scan.
    for (std::size_t i = 0;; ++i) {
        const auto it = values.find(lower_prefix + std::to_string(i));
        if (it == values.end()) break;
        auto value = ini_trim(it->second);
        if (value.empty()) break;
        // Each value is limited to profile_read_size - 1 through utf8_safe_cut.
        value = value.substr(0, utf8_safe_cut(value, profile_read_size - 1));
        if (mode == list_mode_urls && value.find("URL:") == std::string_view::npos) continue;
        list.aline(value, false, 0);
    }
    return list;
}

WriteResult savesection(ProfileStore& store, const LineList& list, std::string_view section,
                        std::string_view prefix, std::size_t max, const std::string& file) {
    auto& doc = store.document(file);
    // The erase happens even for an empty list, so saving an empty list removes the section.
    doc.erase_section(section);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& line : list) {
        if (max != 0 && entries.size() >= max) break;
        if (line.text.empty()) continue;
        // Numbering uses the count already written, so ["a", "", "b"] becomes prefix0=a and
        // prefix1=b; max also counts written entries, not list lines.
        entries.emplace_back(std::string(prefix) + std::to_string(entries.size()), line.text);
    }
    if (!entries.empty() && !doc.append_section(section, entries))
        return {file + ": cannot write section [" + std::string(section) + "]"};
    return store.flush(file);
}

} // namespace orlo
