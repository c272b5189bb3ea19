/*
 * Keeps the client's alias files in memory and writes them back to disk. A file's text comes
 * either from the [aliases] section of an ".ini" file or from the plain lines of any other file.
 * Lines flow from read_alias_lines through set_alias_lines into markalias, which gives each line
 * the key, name length and next-definition link that the lookup code follows. markalias must
 * therefore run again after any change to a file's lines. The files live in a std::list in load
 * order. The one file flagged as being edited is saved to settings.lastafile as an index and
 * restored from it on load.
 */
#include "script/alias_files.h"

#include <algorithm>

#include "config/list_store.h"
#include "core/client.h"
#include "core/text.h"

namespace orlo {

namespace {

// The text after the last '/', or the whole path when there is none: "a/b/x.ini" gives "x.ini".
std::string_view file_name_part(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool starts_with_word(std::string_view s, std::string_view word) {
    // Needs at least one character after the word, and that character must be a blank. With
    // "alias": "ALIAS x" matches, but "alias" alone and "aliases x" do not.
    return s.size() > word.size() && equals_nocase(s.substr(0, word.size()), word) && s[word.size()] == ' ';
}

} // namespace

// "  /greet hi there" gives "greet".
std::string_view alias_name(std::string_view line) {
    line = skip_blanks(line);
    if (!line.empty() && line.front() == '/') line.remove_prefix(1);
    return line.substr(0, line.find(' '));
}

void markalias(AliasFile& file) {
    int depth = 0;
    std::size_t last_definition = 0; // the first line starts the chain
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        AliasLine& l = *file.lines[i];
        // Every mark is cleared first so marks from an earlier pass cannot survive on a line that
        // changed.
        l.key = 0;
        l.name_length = 0;
        l.next_definition = std::string::npos;
        if (depth > 0) {
            depth = countbrackets(l.text, depth);
            continue;
        }
        std::string_view text = skip_blanks(l.text);
        if (text.empty() || is_comment_line(text)) continue;
        if (starts_with_word(text, "alias")) {
            // Written for the remote scripts' form: only its braces count.
            depth = countbrackets(text, depth);
            continue;
        }
        if (text.front() == '/') text.remove_prefix(1);
        const auto blank = text.find(' ');
        // Rejects a lone "/" and lines such as "/ x" that have no name before the blank.
        if (text.empty() || blank == 0) continue;
        if (blank == std::string_view::npos) {
            // A one-word line gets a nonzero key but no name length and no chain link, so it still
            // ends a brace body.
            l.key = kOneWordLine;
            continue;
        }
        l.key = to_lower_ascii(text.front());
        // Key 0 would make the line read as a body line, and kOneWordLine as a one-word line, so
        // either value is replaced with '?'.
        if (l.key == 0 || l.key == kOneWordLine) l.key = '?'; // a control byte still marks a definition
        l.name_length = blank;
        if (i != last_definition) file.lines[last_definition]->next_definition = i;
        last_definition = i;
        const std::string_view body = skip_blanks(text.substr(blank));
        // A body opens only with "{" as a word of its own. "greet { say hi" leaves depth 1, so
        // later lines stay unmarked until a "}" word closes it; "greet {x" is a one-line body.
        if (body.substr(0, 1) == "{" && (body.size() == 1 || body[1] == ' ')) depth = countbrackets(body, 0);
    }
}

// Returns nullopt when the file is missing or unreadable, rather than an empty list. An empty list
// means the file exists but holds no lines.
std::optional<std::vector<std::string>> read_alias_lines(Client& c, const std::string& path) {
    std::vector<std::string> out;
    if (is_ini_name(path)) {
        if (!file_exists(path)) return std::nullopt;
        std::string error;
        const LineList list = load(c.paths, c.profile, path, "[aliases]", list_mode_values, &error);
        if (!error.empty()) return std::nullopt;
        for (const auto& l : list) out.push_back(l.text);
        return out;
    }
    const FileRead read = read_text_file(path);
    if (!read.exists || !read.error.empty()) return std::nullopt;
    return split_lines(read.content, line_text_max);
}

// Only trailing blank lines go: {"a", "", "b", "", ""} becomes {"a", "", "b"}.
void set_alias_lines(AliasFile& file, std::vector<std::string> lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    file.lines.clear();
    for (auto& text : lines) file.lines.push_back(std::make_unique<AliasLine>(AliasLine{std::move(text)}));
    markalias(file);
}

// getaaddr also matches by file name alone, so a same-named file from another directory is
// unloaded too. The earlier load is gone even when the new read fails and null is returned.
AliasFile* loadalias(Client& c, std::string_view path) {
    if (AliasFile* old = getaaddr(c, path)) (void)unloadalias(c, *old);
    auto lines = read_alias_lines(c, std::string(path));
    if (!lines) return nullptr;
    AliasFile file;
    file.path = path;
    set_alias_lines(file, std::move(*lines));
    // std::list nodes do not move when more files are appended, so the returned pointer stays
    // valid until that file is unloaded or all files are freed.
    c.aliases.files.push_back(std::move(file));
    return &c.aliases.files.back();
}

// The file is found by address; a file not in the list gives null and nothing is erased.
AliasFile* unloadalias(Client& c, AliasFile& file) {
    auto& files = c.aliases.files;
    const auto it = std::find_if(files.begin(), files.end(), [&](const AliasFile& f) { return &f == &file; });
    if (it == files.end()) return nullptr;
    const auto after = files.erase(it);
    if (after != files.begin()) return &*std::prev(after);
    return after != files.end() ? &*after : nullptr;
}

void freealiases(Client& c) { c.aliases.files.clear(); }

void loadaliases(Client& c) {
    freealiases(c);
    for (const auto& entry : c.settings.afiles) {
        // An empty entry ends the list, and any entries after it are ignored.
        if (entry.text.empty()) break;
        const std::string path = fullpath(c.paths, entry.text);
        if (file_exists(path)) (void)loadalias(c, path);
    }
    if (c.aliases.files.empty()) {
        // When the fallback loads, the list is saved so that aliases.ini appears in [afiles] from
        // then on.
        if (loadalias(c, c.paths.szPATH + "aliases.ini") != nullptr) (void)savealiases(c, false);
    }
    // The index counts only files that actually loaded. A negative or out-of-range value leaves no
    // file marked.
    if (c.settings.lastafile >= 0 && static_cast<std::size_t>(c.settings.lastafile) < c.aliases.files.size())
        std::next(c.aliases.files.begin(), c.settings.lastafile)->editing = true;
}

void resetaliases(Client& c) {
    for (auto& file : c.aliases.files) {
        if (!file.modified) continue;
        // A modified file that can no longer be read is left with no lines.
        set_alias_lines(file, read_alias_lines(c, file.path).value_or(std::vector<std::string>{}));
        file.modified = false;
    }
}

namespace {

// A plain file gets every line followed by "\n" and is written atomically; an ".ini" file gets its
// lines saved into file.section.
WriteResult write_alias_file(Client& c, const AliasFile& file) {
    LineList list;
    for (const auto& l : file.lines) list.aline(l->text, false, 0);
    if (!is_ini_name(file.path)) {
        std::string content;
        for (const auto& l : file.lines) content += l->text + "\n";
        c.profile.forget(file.path);
        return write_file_atomic(file.path, content);
    }
    return save(c.paths, c.profile, file.path, file.section, list);
}

} // namespace

// file.modified is cleared only when the write succeeds. The [afiles] list is rewritten either
// way, but a failed file write is the result that is returned.
WriteResult savealias(Client& c, std::optional<std::string_view> path, AliasFile& file) {
    if (path) file.path = *path;
    WriteResult written = write_alias_file(c, file);
    if (written.ok()) file.modified = false;
    WriteResult listed = savealiases(c, false);
    return written.ok() ? listed : written;
}

// When several files are flagged as editing, lastafile ends up as the index of the last one. The
// first failed file write is kept as the result.
WriteResult savealiases(Client& c, bool write_modified) {
    WriteResult result;
    LineList list;
    int index = 0;
    for (auto& file : c.aliases.files) {
        if (file.editing) c.settings.lastafile = index;
        if (write_modified && file.modified) {
            WriteResult w = write_alias_file(c, file);
            if (w.ok()) file.modified = false;
            else if (result.ok()) result = std::move(w);
        }
        list.aline(file.path, false, 0);
        ++index;
    }
    // Memory keeps the full paths; only the stored copy is made relative.
    c.settings.afiles = list;
    LineList stored;
    for (const auto& l : list) stored.aline(relpath(c.paths, l.text), false, 0);
    WriteResult w = savesection(c.profile, stored, "afiles", "n", 0, c.paths.szINI);
    // The section write's result is returned only when every file write succeeded.
    return result.ok() ? w : result;
}

bool isalias(const Client& c, const AliasFile* file) {
    return std::any_of(c.aliases.files.begin(), c.aliases.files.end(),
                       [&](const AliasFile& f) { return &f == file; });
}

// A full-path match anywhere in the list wins over a file-name match. With "x.ini", a file loaded
// as "x.ini" is found before an earlier "/a/x.ini".
AliasFile* getaaddr(Client& c, std::string_view name) {
    for (auto& f : c.aliases.files)
        if (equals_nocase(f.path, name)) return &f;
    for (auto& f : c.aliases.files)
        if (equals_nocase(file_name_part(f.path), name)) return &f;
    return nullptr;
}

// Besides finding the file, this marks the first file as editing when no file is, so later calls
// return the same file.
AliasFile* getaediting(Client& c) {
    for (auto& f : c.aliases.files)
        if (f.editing) return &f;
    if (c.aliases.files.empty()) return nullptr;
    c.aliases.files.front().editing = true;
    return &c.aliases.files.front();
}

} // namespace orlo
