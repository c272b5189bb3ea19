/*
 * Splits text into lines with their line ends removed and answers every look-up by scanning those
 * lines. A header is found by name, its section runs up to the next header, and the entries inside
 * it are matched by trimmed key, ignoring case. Edits change the line vector in place and set
 * modified when they add, remove or change a line. Line indexes and returned views are only good
 * until the next edit, so each edit looks its section up again.
 */
#include "config/ini_document.h"

#include "core/text.h"

namespace orlo {

namespace {

// Line index meaning "not found", returned by find_section and find_key.
constexpr std::size_t npos = std::string::npos;

bool is_blank_char(char c) { return c == ' ' || c == '\t'; }

// Key of an entry line, or nullopt for a line without '='.
std::optional<std::string_view> entry_key(std::string_view line) {
    // The split is at the first '=', so "a=b=c" has key "a" and value "b=c".
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return ini_trim(line.substr(0, eq));
}

// The value is not trimmed, so "k= x" gives " x". Callers pass only lines that entry_key accepted.
std::string_view entry_value(std::string_view line) {
    return line.substr(line.find('=') + 1);
}

bool has_line_break(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A ']' would end the name early on reading, and an '=' would make the header read back as an
// entry.
bool valid_section_name(std::string_view name) {
    return !name.empty() && !has_line_break(name) && name.find_first_of("]=") == std::string_view::npos;
}

// An '=' in a key would move the split point, so the key read back would differ from the one
// written.
bool valid_key(std::string_view key) {
    return !key.empty() && !has_line_break(key) && key.find('=') == std::string_view::npos;
}

// A value never spans lines: a line break would forge entries.
std::string_view single_line(std::string_view value) {
    // "a\nb" keeps "a".
    return value.substr(0, value.find_first_of("\r\n"));
}

} // namespace

// Only spaces and tabs are trimmed; the constructor has already removed '\r'.
std::string_view ini_trim(std::string_view text) {
    while (!text.empty() && is_blank_char(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank_char(text.back())) text.remove_suffix(1);
    return text;
}

bool ini_is_blank(std::string_view line) { return ini_trim(line).empty(); }

// "[a]=1" is an entry with key "[a]". Without a ']' the rest of the line is the name, so "[abc"
// names "abc", and text after ']' is ignored. "[]" still counts as a header and ends the section
// before it.
std::optional<std::string_view> ini_section_name(std::string_view line) {
    const auto t = ini_trim(line);
    if (t.empty() || t.front() != '[' || t.find('=') != std::string_view::npos) return std::nullopt;
    auto name = t.substr(1);
    if (const auto close = name.find(']'); close != std::string_view::npos) name = name.substr(0, close);
    return ini_trim(name);
}

// CRLF and LF files read alike, since one trailing '\r' is dropped from each line. Text ending in
// '\n' gives no extra empty line: "a\nb\n" gives two lines, "a\n\n" gives "a" and "".
IniDocument::IniDocument(std::string_view text) {
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
}

// Every line gets '\n', so a rewrite turns CRLF into LF and adds a final newline where there was
// none.
std::string IniDocument::text() const {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

// from is inclusive; erase_section restarts at the index of a header it just erased, because the
// later lines shift down to it.
std::size_t IniDocument::find_section(std::string_view section, std::size_t from) const {
    section = ini_trim(section);
    for (std::size_t i = from; i < lines.size(); ++i) {
        const auto name = ini_section_name(lines[i]);
        if (name && equals_nocase(*name, section)) return i;
    }
    return npos;
}

// One past the last line of the section: the next header or the end of the file. Blank and unknown
// lines before that header belong to the section.
std::size_t IniDocument::section_end(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines.size() && !ini_section_name(lines[i])) ++i;
    return i;
}

// True when some header comes before line, so the line is not in the part above the first section.
bool IniDocument::follows_section(std::size_t line) const {
    for (std::size_t i = 0; i < line; ++i)
        if (ini_section_name(lines[i])) return true;
    return false;
}

// Only the header's own section is searched, and the first match wins among duplicate keys.
std::size_t IniDocument::find_key(std::size_t header, std::string_view key) const {
    key = ini_trim(key);
    const auto end = section_end(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto k = entry_key(lines[i]);
        if (k && equals_nocase(*k, key)) return i;
    }
    return npos;
}

std::optional<std::string_view> IniDocument::value(std::string_view section, std::string_view key) const {
    const auto header = find_section(section);
    if (header == npos) return std::nullopt;
    const auto at = find_key(header, key);
    if (at == npos) return std::nullopt;
    return entry_value(lines[at]);
}

bool IniDocument::has_section(std::string_view section) const { return find_section(section) != npos; }

// A section holding only blank or unknown lines counts as having no entries.
bool IniDocument::section_has_entries(std::string_view section) const {
    return !entries(section).empty();
}

std::vector<std::pair<std::string_view, std::string_view>> IniDocument::entries(std::string_view section) const {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    const auto header = find_section(section);
    if (header == npos) return out;
    const auto end = section_end(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (const auto k = entry_key(lines[i])) out.emplace_back(*k, entry_value(lines[i]));
    return out;
}

std::vector<std::pair<std::string_view, std::string_view>> IniDocument::leading_entries() const {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    for (const auto& line : lines) {
        if (ini_section_name(line)) break;
        if (const auto k = entry_key(line)) out.emplace_back(*k, entry_value(line));
    }
    return out;
}

// Names are trimmed before they are checked, so " a " is written as "a".
bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    section = ini_trim(section);
    key = ini_trim(key);
    if (!valid_section_name(section) || !valid_key(key)) return false;
    value = single_line(value);

    const auto header = find_section(section);
    if (header == npos) {
        // Keeps one blank line between the last content and the new header, and adds none to an
        // empty file.
        if (!lines.empty() && !ini_is_blank(lines.back())) lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::string(key) + "=" + std::string(value));
        modified = true;
        return true;
    }
    if (const auto at = find_key(header, key); at != npos) {
        // Keep the key as the file spells it.
        const auto& old = lines[at];
        // The old spelling and spacing up to '=' stay: "Nick = old" set to "new" becomes "Nick
        // =new".
        std::string line = old.substr(0, old.find('=') + 1) + std::string(value);
        if (line != old) {
            lines[at] = std::move(line);
            modified = true;
        }
        return true;
    }
    std::size_t insert_at = section_end(header);
    while (insert_at > header + 1 && ini_is_blank(lines[insert_at - 1])) --insert_at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), std::string(key) + "=" + std::string(value));
    modified = true;
    return true;
}

// Removes only the first matching line; later duplicates remain and then become the value that is
// read.
bool IniDocument::erase_key(std::string_view section, std::string_view key) {
    const auto header = find_section(section);
    if (header == npos) return false;
    const auto at = find_key(header, key);
    if (at == npos) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    modified = true;
    return true;
}

bool IniDocument::erase_section(std::string_view section) {
    bool erased = false;
    for (auto header = find_section(section); header != npos; header = find_section(section, header)) {
        auto end = section_end(header);
        // The blank lines closing the section separate the section before it
        // from the next one; keep them when nothing else does.
        if (header > 0 && !ini_is_blank(lines[header - 1]) && end < lines.size() && follows_section(header))
            while (end > header + 1 && ini_is_blank(lines[end - 1])) --end;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header), lines.begin() + static_cast<std::ptrdiff_t>(end));
        erased = true;
    }
    if (erased) {
        while (!lines.empty() && ini_is_blank(lines.back())) lines.pop_back();
        modified = true;
    }
    return erased;
}

void IniDocument::collapse_blank_lines() {
    // This copy is kept only to compare against, so modified is set only when something changed.
    const auto before = lines;
    std::vector<std::string> out;
    out.reserve(lines.size());
    bool pending_blank = false;
    for (auto& line : lines) {
        if (ini_is_blank(line)) {
            // A blank line becomes pending only after some content, so leading blanks vanish, and
            // trailing ones are never written. ["", "a", "", "", "b", ""] becomes ["a", "", "b"].
            pending_blank = !out.empty();
            continue;
        }
        if (pending_blank) out.emplace_back();
        pending_blank = false;
        out.push_back(std::move(line));
    }
    lines = std::move(out);
    if (lines != before) modified = true;
}

// Every key is checked before any line is added, so a refusal leaves the document unchanged. An
// existing section of that name is not looked at, so callers erase it first, because the first of
// two same-named sections is the one read.
bool IniDocument::append_section(std::string_view section,
                                 const std::vector<std::pair<std::string, std::string>>& entries) {
    section = ini_trim(section);
    if (!valid_section_name(section)) return false;
    for (const auto& [key, value] : entries)
        if (!valid_key(ini_trim(key))) return false;
    if (!lines.empty() && !ini_is_blank(lines.back())) lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    for (const auto& [key, value] : entries)
        lines.push_back(std::string(ini_trim(key)) + "=" + std::string(single_line(value)));
    modified = true;
    return true;
}

} // namespace orlo
