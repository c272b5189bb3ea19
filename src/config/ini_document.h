#pragma once
// In-memory model of one sectioned key=value file. Every line is kept as
// read, so a rewrite changes only the entries that were set or deleted;
// comments, unknown lines and other sections survive untouched.
//
// Reading rules: a line whose first non-blank byte is '[' and that holds no
// '=' starts a section named by the text up to ']'; any line with '=' is an
// entry split at its first '='; names compare ignoring ASCII case and are
// trimmed of blanks; of duplicate sections or keys the first one counts.
// '#' and ';' have no special meaning.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orlo {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // The file text: every line followed by '\n'.
    std::string text() const;
    bool empty() const noexcept { return lines.empty(); }

    // The raw text after the first '=' of the key's line, or nullopt.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;

    bool has_section(std::string_view section) const;
    // True when the section exists and holds at least one entry.
    bool section_has_entries(std::string_view section) const;
    // Key (trimmed) and raw value of every entry line of the first section of
    // that name, in file order.
    std::vector<std::pair<std::string_view, std::string_view>> entries(std::string_view section) const;
    // The same for the entries above the first section header.
    std::vector<std::pair<std::string_view, std::string_view>> leading_entries() const;

    // Sets key to value, in place when the key exists, else after the last
    // non-blank line of the section; a new section goes at the end after one
    // blank line. A value is cut at a line break. Returns false (and changes
    // nothing) for a name that cannot be written: empty, or holding a line
    // break, ']' in a section name or '=' in a key.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool erase_key(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines.
    bool erase_section(std::string_view section);

    // Drops leading and trailing blank lines and folds each run of blank lines
    // into one.
    void collapse_blank_lines();
    // Appends a new section after one blank line, holding the entries in
    // order (values cut at a line break). False for an unwritable name.
    bool append_section(std::string_view section,
                        const std::vector<std::pair<std::string, std::string>>& entries);

    bool modified = false;

private:
    std::size_t find_section(std::string_view section, std::size_t from = 0) const;
    std::size_t section_end(std::size_t header) const;
    std::size_t find_key(std::size_t header, std::string_view key) const;
    bool follows_section(std::size_t line) const;

    std::vector<std::string> lines;
};

// Names as the reader sees them: the section name of a header line.
std::optional<std::string_view> ini_section_name(std::string_view line);
bool ini_is_blank(std::string_view line);
std::string_view ini_trim(std::string_view text);

} // namespace orlo
