#pragma once
// Finding an alias by name and the lines its body runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/alias_files.h"
#include "script/script_hooks.h"

namespace orlo {

struct AliasMatch {
    AliasFile* file = nullptr;
    std::size_t line = 0; // the definition line
};

// Looks the command word of `command` up in the alias files ("/" and "."
// before it skipped); `name` receives the word. With `file` null every
// file is searched in load order; with `*file` set only that file is, and
// `*file` receives the file of the match.
std::optional<AliasMatch> findalias(Client& c, std::string_view command, std::string& name,
                                    AliasFile** file = nullptr);

// The lines a definition runs: a one-line body as it stands; a "{" body its
// same-line text (if any) and the lines after the definition up to the next
// marked line.
std::vector<std::string> alias_body_lines(const AliasFile& file, std::size_t line);

// The whole search order: the running remote file, the alias files, the
// other remote files.
std::optional<AliasBody> find_alias_body(Client& c, std::string_view name);

// Where a line stands in the loaded alias files (1-based), for error places.
std::optional<ScriptPlace> find_alias_line(const Client& c, std::string_view line);

} // namespace orlo
