/*
 * Finds alias definitions by name and turns a definition into the lines it runs. The search walks
 * the next_definition chain that markalias builds, so the marks must be current. find_alias_body
 * asks the remote finder for the running file first, then searches the local files through
 * findalias, then asks the remote finder about its other files. find_alias_line maps a text line
 * back to a file name and a 1-based line number.
 */
#include "script/alias_lookup.h"

#include "core/client.h"
#include "core/text.h"

namespace orlo {

namespace {

// The cheap length and key tests come before the case-insensitive name comparison. name must not
// be empty: findalias never passes an empty one, because its command starts with a character other
// than " /.".
std::optional<std::size_t> find_in_file(const AliasFile& file, std::string_view name) {
    if (file.lines.empty()) return std::nullopt;
    const char key = to_lower_ascii(name.front());
    // The first line starts the chain whether or not it is a definition.
    for (std::size_t i = 0; i != std::string::npos; i = file.lines[i]->next_definition) {
        const AliasLine& l = *file.lines[i];
        if (l.name_length == name.size() && l.key == key && equals_nocase(alias_name(l.text), name)) return i;
    }
    return std::nullopt;
}

} // namespace

// Any mix of leading blanks, "/" and "." is skipped: "/.greet bob" looks up "greet".
std::optional<AliasMatch> findalias(Client& c, std::string_view command, std::string& name, AliasFile** file) {
    const auto start = command.find_first_not_of(" /.");
    if (start == std::string_view::npos) return std::nullopt;
    command.remove_prefix(start);
    name = std::string(command.substr(0, command.find(' ')));
    for (auto& f : c.aliases.files) {
        if (file != nullptr && *file != nullptr && *file != &f) continue;
        if (auto line = find_in_file(f, name)) {
            if (file != nullptr) *file = &f;
            return AliasMatch{&f, *line};
        }
    }
    return std::nullopt;
}

// For a "{" body, collection stops at the next line with a nonzero key. The closing "}" line and
// any blank lines are therefore included: "greet { a", "b", "}" gives {"a", "b", "}"}.
std::vector<std::string> alias_body_lines(const AliasFile& file, std::size_t line) {
    std::string_view text = skip_blanks(file.lines[line]->text);
    if (!text.empty() && text.front() == '/') text.remove_prefix(1);
    const auto blank = text.find(' ');
    const std::string_view body = blank == std::string_view::npos ? std::string_view{} : skip_blanks(text.substr(blank));
    if (body.empty()) return {};
    // A body starting "{x" is not a block opener, so the whole body is returned as one line.
    if (body.front() != '{' || (body.size() > 1 && body[1] != ' ')) return {std::string(body)};
    std::vector<std::string> lines;
    if (const std::string_view first = skip_blanks(body.substr(1)); !first.empty()) lines.emplace_back(first);
    for (std::size_t i = line + 1; i < file.lines.size() && file.lines[i]->key == 0; ++i)
        lines.push_back(file.lines[i]->text);
    return lines;
}

std::optional<AliasBody> find_alias_body(Client& c, std::string_view name) {
    if (c.aliases.remote) {
        if (auto body = c.aliases.remote(c, name, RemoteAliasScope::RunningFile)) return body;
    }
    std::string found;
    if (auto match = findalias(c, name, found)) {
        AliasBody body;
        // The line's address serves as the id, and it stays the same while other lines are added
        // or removed.
        body.id = match->file->lines[match->line].get();
        body.lines = alias_body_lines(*match->file, match->line);
        return body;
    }
    if (c.aliases.remote) return c.aliases.remote(c, name, RemoteAliasScope::OtherFiles);
    return std::nullopt;
}

// The first line containing the text, in load order, gives the place. For "/a/my.ini", name is
// "my" and extension ".ini"; without a dot, extension is empty.
std::optional<ScriptPlace> find_alias_line(const Client& c, std::string_view line) {
    // Empty or all-blank text is refused, since it would match every line.
    if (line.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    for (const auto& f : c.aliases.files) {
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            if (f.lines[i]->text.find(line) == std::string::npos) continue;
            std::string_view file = f.path;
            if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
            const auto dot = file.find_last_of('.');
            ScriptPlace place;
            place.line = static_cast<int>(i) + 1;
            place.name = std::string(file.substr(0, dot));
            place.extension = dot == std::string_view::npos ? std::string{} : std::string(file.substr(dot));
            return place;
        }
    }
    return std::nullopt;
}

} // namespace orlo
