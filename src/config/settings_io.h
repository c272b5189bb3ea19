#pragma once
// Loading every setting at start-up and writing sections back.
#include <string>
#include <vector>

#include "config/file_paths.h"
#include "config/settings.h"
#include "config/text_file.h"

namespace orlo {

class ProfileStore;

// Creates the Orlo directory (mode 0700) when it is missing. Empty on
// success, else a message.
[[nodiscard]] std::string prepare_orlo_directory(const ConfigPaths& paths);

struct IniLoadReport {
    std::vector<std::string> messages;  // problems to show in the status window
};

// Loads every section in start-up order. A missing settings file gives all
// defaults. The nicks are read only into empty slots, so nicks set from the
// command line stay. Old sections are migrated and the settings file saved
// when that changed it.
IniLoadReport loadini(Settings& s, ProfileStore& store, const ConfigPaths& paths);

// Each routine rewrites its sections whole and saves the file; a failure
// leaves the change pending in the store and says why.
WriteResult saveini(const Settings& s, ProfileStore& store, const ConfigPaths& paths);  // [windows] main, [Local]
WriteResult saveorlo(const Settings& s, ProfileStore& store, const ConfigPaths& paths);  // [Orlo], [Ident]
WriteResult savefiles(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
WriteResult savetext(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
WriteResult savefserve(const Settings& s, ProfileStore& store, const ConfigPaths& paths);  // [fileserver], [wizard]
WriteResult savedirs(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
WriteResult savewaves(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
WriteResult saveclicks(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
WriteResult savemserver(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
WriteResult savesocks(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
WriteResult savecolours(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
// Every numbered-key list of the settings file, and the URL list file.
WriteResult savelists(const Settings& s, ProfileStore& store, const ConfigPaths& paths);
// All of the above and the option lines, as at shut-down.
WriteResult saveall(const Settings& s, ProfileStore& store, const ConfigPaths& paths);

} // namespace orlo
