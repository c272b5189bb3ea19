/*
 * Stores variables as lines "%name value" in the variables remote file, each line tagged with a
 * key: the lower-cased byte after its first "%". Look-ups compare that key before the
 * case-insensitive name, so loaded lines need markvars to set their keys. setvar rewrites the
 * first matching line in place and deletes later matches, or appends a new line; with no value it
 * unsets instead. dovarid decides whether a "%" token in a command line is read or left for a
 * variable command.
 */
#include "script/variables.h"

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/masks.h"
#include "remote/remote_file.h"

namespace orlo {

namespace {

// The lower-cased byte after the first "%", or 0.
std::uint32_t key_of(std::string_view text) {
    const auto at = text.find('%');
    // With no "%", or "%" as the last byte, the key is 0; "%Foo" and "%foo" both get key 'f'.
    if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
    return static_cast<unsigned char>(to_lower_ascii(text[at + 1]));
}

std::string_view name_of(std::string_view line) { return line.substr(0, line.find(' ')); }

std::string_view value_of(std::string_view line) {
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) return {};
    const std::string_view value = line.substr(blank + 1);
    // A stored value of two double quotes reads as empty.
    return value == "\"\"" ? std::string_view{} : value;
}

bool is_wildcard(char c) { return c == '*' || c == '?'; }

bool matches(std::string_view pattern, std::string_view line, bool wildcard) {
    const std::string_view name = name_of(line);
    return wildcard ? findmatch(pattern, name) : equals_nocase(pattern, name);
}

// Finds the first line matching name and removes every later match.
LineList::iterator first_match_removing_rest(LineList& lines, std::string_view name, bool wildcard) {
    // "%a*" keeps key 'a' and scans only 'a' lines, while "%*x" scans every line.
    const std::uint32_t key = key_of(name);
    // A pattern that starts with a wildcard can match any key byte.
    const bool any_key = wildcard && name.size() > 1 && is_wildcard(name[1]);
    auto first = lines.end();
    for (auto it = lines.begin(); it != lines.end();) {
        if ((any_key || it->value == key) && matches(name, it->text, wildcard)) {
            if (first == lines.end()) {
                first = it++;
                continue;
            }
            // rline returns the next position, so the scan goes on after the removed duplicate.
            it = lines.rline(it);
            continue;
        }
        ++it;
    }
    return first;
}

void show(Client& c, WindowRecord* window, std::string_view text) { Pp(c, window, text, c.colours.INFO); }

std::string_view skip_command_char(std::string_view word) {
    while (!word.empty() && (word.front() == '/' || word.front() == '.')) word.remove_prefix(1);
    return word;
}

bool is_variable_command(std::string_view word) {
    word = skip_command_char(word);
    return equals_nocase(word, "set") || equals_nocase(word, "inc") || equals_nocase(word, "dec") ||
           equals_nocase(word, "unset");
}

} // namespace

std::optional<std::string> getvar(const Client& c, std::string_view name) {
    const RemoteFile* file = getrid(c.remote, kRemoteVariables);
    if (file == nullptr) return std::nullopt;
    const std::uint32_t key = key_of(name);
    for (const auto& line : file->lines)
        if (line.value == key && equals_nocase(name_of(line.text), name)) return std::string(value_of(line.text));
    return std::nullopt;
}

void markvars(LineList& lines) {
    for (auto& line : lines) line.value = key_of(line.text);
}

int setvar(Client& c, WindowRecord* window, std::string_view name, std::optional<std::string_view> value,
           bool show_change, int mode, bool wildcard) {
    RemoteFile* file = getrid(c.remote, kRemoteVariables);
    if (file == nullptr) return 0;
    LineList& lines = file->lines;
    if (value && !value->empty()) {
        auto match = first_match_removing_rest(lines, name, wildcard);
        std::string text = std::string(name) + ' ' + std::string(*value);
        text.resize(utf8_safe_cut(text, line_text_max));
        if (match != lines.end()) {
            match->text = std::move(text);
            match->value = key_of(match->text);
        } else {
            lines.aline(text, false, key_of(text));
        }
        file->modified = true;
        if (show_change) {
            static constexpr std::string_view verbs[] = {"Set", "Inc", "Dec"};
            // A mode outside 0..2 is shown as "Set".
            const std::string_view verb = verbs[mode >= 0 && mode <= 2 ? mode : 0];
            show(c, window, "*** " + std::string(verb) + " " + std::string(name) + " to " + std::string(*value));
        }
        return 1;
    }
    // Later matches are removed silently inside the search and the first one here; a wildcard
    // loops until nothing matches. The result is 1 even when nothing matched.
    for (;;) {
        const auto match = first_match_removing_rest(lines, name, wildcard);
        if (match == lines.end()) return 1;
        lines.rline(match);
        file->modified = true;
        if (show_change) show(c, window, "*** Unset " + std::string(name));
        if (!wildcard) return 1;
    }
}

std::optional<std::string> dovarid(const Client& c, const std::vector<std::string>& tokens, std::size_t index) {
    const std::string_view token = tokens[index];
    // A token is left unread when it is a bare "%", the target of "%x = ...", any word of an unset
    // line, or the word after set, inc, dec or unset (past an optional -s or -q).
    if (token == "%") return std::nullopt;
    if (index == 0 && tokens.size() > 1 && tokens[1] == "=") return std::nullopt;
    if (!tokens.empty() && equals_nocase(skip_command_char(tokens[0]), "unset")) return std::nullopt;
    if (index > 0) {
        std::size_t before = index - 1;
        const std::string_view w = tokens[before];
        if (before > 0 && (equals_nocase(w, "-s") || equals_nocase(w, "-q"))) --before;
        if (is_variable_command(tokens[before])) return std::nullopt;
    }
    // An identifier's argument can hold blanks: the name ends at the first.
    const std::string_view name = name_of(token);
    // The name ends at the first blank: token "%a b" with %a holding 5 gives "5 b".
    return getvar(c, name).value_or(std::string{}) + std::string(token.substr(name.size()));
}

bool rewrite_assignment(std::vector<std::string>& tokens) {
    // "%x = 5" becomes "set %x 5": tokens "%x", "=", "5" turn into "set", "%x", "5".
    if (tokens.size() < 2 || tokens[0].size() < 2 || tokens[0].front() != '%' || tokens[1] != "=") return false;
    tokens[1] = tokens[0];
    tokens[0] = "set";
    return true;
}

} // namespace orlo
