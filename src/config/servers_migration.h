#pragma once
// The server list once lived in the settings file; start-up moves it into
// the server file.
#include <string>

#include "config/text_file.h"

namespace orlo {

class ProfileStore;

// Moves an old [Servers] section of the settings file (keys sv0... or
// n0...) into the server file's [servers] section. The old section is
// deleted only once the server file has been saved.
WriteResult checkservers(ProfileStore& store, const std::string& ini, const std::string& servers_file);

} // namespace orlo
