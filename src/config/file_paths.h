#pragma once
// Where settings and list files live and how stored file and directory
// names are resolved. The program directory is the user's Orlo directory;
// names inside it are stored relative so the directory can move as a whole.
// Paths are used exactly as written: never case-folded.
#include <optional>
#include <string>
#include <string_view>

namespace orlo {

class ProfileStore;

struct ConfigPaths {
    std::string szPATH;  // the Orlo directory, ending in '/'
    std::string szINI;   // the settings file
};

// Paths for an Orlo directory: szPATH gets its trailing '/', szINI is
// orlo.ini inside it.
ConfigPaths make_config_paths(std::string_view orlo_dir);

// The settings file named on the command line: a bare file name goes into
// the Orlo directory; no name, or a directory without a file name, gives
// orlo.ini there; a name with a directory is kept.
std::string makeszini(const ConfigPaths& paths, std::string_view name);

// A list-file name: a bare name must exist in the Orlo directory; a name
// with a directory is kept. Nothing for an empty or unusable name.
std::optional<std::string> makeininame(const ConfigPaths& paths, std::string_view name);

// The file that holds one list: see the rules in file_paths.cpp.
std::string checkfile(const ConfigPaths& paths, ProfileStore& store, std::string_view path,
                      std::string_view default_name, std::string_view section, bool strict);

// A usable directory ending in '/': the configured one when it exists, else
// the Orlo directory.
std::string checkdir(const ConfigPaths& paths, std::string_view path);

// A relative path is taken inside the Orlo directory; empty gives the Orlo
// directory itself.
std::string fullpath(const ConfigPaths& paths, std::string_view path);
// A path inside the Orlo directory loses that prefix; others are unchanged.
std::string relpath(const ConfigPaths& paths, std::string_view path);

// A stored path written with another platform's conventions (drive letter,
// backslashes) names nothing here; it reads as empty so the default applies.
std::string_view usable_path(std::string_view stored);

} // namespace orlo
