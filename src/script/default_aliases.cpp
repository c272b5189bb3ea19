/*
 * Supplies the default alias script and writes it out as aliases.ini in the Orlo directory on a
 * first start. The lines are kept in a function-local static vector of views on string literals,
 * built on the first call. write_default_aliases adds them one by one to a LineList and saves the
 * list under an "[aliases]" header, returning the save's error text. Lines starting with ";" are
 * comments inside the written file.
 */
#include "script/default_aliases.h"

#include <filesystem>

#include "config/list_store.h"
#include "core/client.h"

namespace orlo {

const std::vector<std::string_view>& default_alias_lines() {
    // The views point at string literals, so the returned reference stays valid for the life of
    // the program.
    static const std::vector<std::string_view> lines{
        "; Short forms of everyday commands, written when Orlo first started.",
        "; Orlo never writes over this file: change or remove what you like.",
        "j {",
        "  if ($1 == $null) join",
        "  else join #$1 $2-",
        "}",
        "p {",
        "  if ($1 ischan) part $1-",
        "  else part # $1-",
        "}",
        "q query $1-",
        "w whois $1-",
        "n {",
        "  if ($1 == $null) names #",
        "  else names $1-",
        "}",
        "k kick $1-",
        "kick {",
        "  if ($1 == $null) kick",
        "  elseif ($left($1,1) isin #&) kick $1-",
        "  else kick # $1-",
        "}",
        "topic {",
        "  if ($1 == $null) topic #",
        "  elseif ($left($1,1) isin #&) topic $1-",
        "  else topic # $1-",
        "}",
        "op nickmodes + o $1-",
        "deop nickmodes - o $1-",
        "voice nickmodes + v $1-",
        "devoice nickmodes - v $1-",
        "; nickmodes + o nick1 nick2 ...: one mode letter for each nick in this",
        "; channel, four nicks to a line as every server takes that many.",
        "nickmodes {",
        "  if ($3 == $null) mode # $1 $+ $2",
        "  else mode # $1 $+ $str($2,$gettok($3-6,0,32)) $3-6",
        "  if ($7 != $null) mode # $1 $+ $str($2,$gettok($7-10,0,32)) $7-10",
        "  if ($11 != $null) mode # $1 $+ $str($2,$gettok($11-14,0,32)) $11-14",
        "}",
        "ping {",
        "  if ($1 == $null) ctcp # ping",
        "  else ctcp $1 ping",
        "}",
        "version {",
        "  if ($1 == $null) version",
        "  else ctcp $1 version",
        "}",
    };
    return lines;
}

std::string write_default_aliases(Client& c) {
    // The file name is appended to szPATH as is, with no separator added.
    const std::string path = c.paths.szPATH + "aliases.ini";
    std::error_code ignored;
    // Whatever is there (a file, a link, a folder) stays as it is.
    if (std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found) return {};
    LineList list;
    for (std::string_view line : default_alias_lines()) list.aline(line, false, 0);
    const WriteResult written = save(c.paths, c.profile, path, "[aliases]", list);
    // Empty when the save succeeded.
    return written.error;
}

} // namespace orlo
