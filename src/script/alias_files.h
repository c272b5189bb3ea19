#pragma once
// Alias files: user-defined commands kept as the lines of plain or INI
// files, several loaded at once and searched in load order.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/text_file.h"

namespace orlo {

struct Client;

inline constexpr char kOneWordLine = 1; // key of a one-word line

// One line of an alias file with the marks markalias gives it.
struct AliasLine {
    std::string text;
    // The lower-cased first character of the name on a definition line,
    // kOneWordLine on a one-word line, 0 on every other line.
    char key = 0;
    std::size_t name_length = 0; // on a definition line
    // On the first line and on every definition line: the index of the next
    // definition line, npos at the last.
    std::size_t next_definition = std::string::npos;
};

struct AliasFile {
    std::string path;                  // as given (file names are case-sensitive here)
    std::string section = "[aliases]"; // the section of an ".ini" file
    int kind = 0;
    bool modified = false;
    bool editing = false;
    // Lines are held by pointer so a definition keeps its identity (the
    // alias being run) while lines are added or removed around it.
    std::vector<std::unique_ptr<AliasLine>> lines;
};

// The remote-script side of alias look-up, installed by the remote scripts.
enum class RemoteAliasScope { RunningFile, OtherFiles };
struct AliasBody;
using RemoteAliasFinder =
    std::function<std::optional<AliasBody>(Client&, std::string_view name, RemoteAliasScope)>;

struct AliasState {
    std::list<AliasFile> files; // szal, in load order
    RemoteAliasFinder remote;   // empty until the remote scripts exist
};

// Loads every file of the [afiles] list (settings.afiles); when none could
// be loaded, aliases.ini of the Orlo directory.
void loadaliases(Client& c);
// Loads one file (unloading an earlier load of the same file first) and
// appends it; null when it cannot be read.
AliasFile* loadalias(Client& c, std::string_view path);
// Reads the lines of an alias file as they are stored: an ".ini" file
// gives its [aliases] section, any other file its lines.
std::optional<std::vector<std::string>> read_alias_lines(Client& c, const std::string& path);
// Unlinks and frees a file; returns the file before it, else the one after
// it, else null.
AliasFile* unloadalias(Client& c, AliasFile& file);
void freealiases(Client& c);
// Reloads every modified file from disk.
void resetaliases(Client& c);
// Writes one file (to a new path when given) and the [afiles] list.
[[nodiscard]] WriteResult savealias(Client& c, std::optional<std::string_view> path, AliasFile& file);
// Rewrites the [afiles] list; write_modified also writes every modified file.
[[nodiscard]] WriteResult savealiases(Client& c, bool write_modified);
// Replaces the file's lines (trailing blank lines dropped) and rebuilds
// its marks.
void set_alias_lines(AliasFile& file, std::vector<std::string> lines);
// Rebuilds the per-line marks and the definition chain of a file.
void markalias(AliasFile& file);
bool isalias(const Client& c, const AliasFile* file);
// The file whose path, else whose file name, equals name (case ignored).
AliasFile* getaaddr(Client& c, std::string_view name);
// The file being edited; the first file when none is (it is marked).
AliasFile* getaediting(Client& c);

// The alias name of a definition line ("/" before it skipped).
std::string_view alias_name(std::string_view line);

} // namespace orlo
