/*
 * Merges the old server entries of the settings file into the server file's list, skipping
 * case-insensitive duplicates. The server file is saved first; only then is the old section
 * deleted and the settings file flushed.
 */
#include "config/servers_migration.h"

#include <optional>

#include "config/list_store.h"
#include "config/profile.h"

namespace orlo {

WriteResult checkservers(ProfileStore& store, const std::string& ini, const std::string& servers_file) {
    LineList old = loadsection(store, "Servers", "sv", ini);
    if (old.empty()) {
        // In the server file itself, n-keys of [servers] are already the new form.
        if (ini == servers_file) return {};
        old = loadsection(store, "Servers", "n", ini);
    }
    if (old.empty()) return {};

    LineList merged = ini == servers_file ? LineList{} : loadsection(store, "servers", "n", servers_file);
    for (const auto& line : old)
        if (merged.find_nocase(line.text) == merged.end()) merged.aline(line.text, false, 0);
    if (auto saved = savesection(store, merged, "servers", "n", 0, servers_file); !saved.ok()) return saved;
    if (ini == servers_file) return {};
    // Reached only after the server file saved, so a failed save never loses the old entries.
    store.wpps("Servers", std::nullopt, std::nullopt, ini);
    return store.flush(ini);
}

} // namespace orlo
