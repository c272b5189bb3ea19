/*
 * Writes the in-memory Settings back into the settings file through the ProfileStore, one function
 * per group of sections, each returning a WriteResult whose empty error means success. Most
 * sections are cleared and rewritten whole by rewrite, while savefiles only overwrites its own
 * keys in [Files]. Paths go through relpath and numeric tuples through pack_values before being
 * stored. A function writing two sections defers the flush of the first to the second, so one
 * flush covers both. saveall runs every writer and joins their distinct errors with "; ".
 */
#include <string>
#include <utility>
#include <vector>

#include "config/ini_document.h"
#include "config/list_store.h"
#include "config/options.h"
#include "config/packed_line.h"
#include "config/profile.h"
#include "config/settings_io.h"

namespace orlo {

namespace {

// Rewrites one section of the settings file whole: the keys given, in order;
// empty values are left out so that they read back as their defaults.
WriteResult rewrite(ProfileStore& store, const ConfigPaths& paths, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& keys, bool flush = true) {
    // Passing neither key nor value clears the section first, so a key dropped from the list does
    // not survive from an earlier save.
    store.wpps(section, std::nullopt, std::nullopt, paths.szINI);
    for (const auto& [key, value] : keys) store.wpps(section, key, value, paths.szINI);
    // Without a flush the result is always success; the caller must flush later, as saveorlo and
    // savefserve do through their second rewrite.
    return flush ? store.flush(paths.szINI) : WriteResult{};
}

std::string stored(const ConfigPaths& paths, const std::string& path) { return relpath(paths, path); }

std::string packed(std::initializer_list<long long> values) { return pack_values(values); }

} // namespace

WriteResult saveini(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    const auto& w = s.main_window;
    // The main window's seven numbers are stored packed into one value.
    store.wpps("windows", "main", packed({w[0], w[1], w[2], w[3], w[4], w[5], w[6]}), paths.szINI);
    // The Local block is written only when something is known, either a nonzero address or a host
    // name other than empty or "unknown"; with sip 0 and host "unknown" the existing Local keys
    // are left untouched.
    if (s.sip != 0 || (!s.szLocalHost.empty() && s.szLocalHost != "unknown")) {
        store.wpps("Local", "local", s.szLocalHost, paths.szINI);
        store.wpps("Local", "localip", s.szsip, paths.szINI);
        store.wpps("Local", "longip", std::to_string(s.sip), paths.szINI);
    }
    return store.flush(paths.szINI);
}

WriteResult saveorlo(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    (void)rewrite(store, paths, "Orlo",
                  {{"user", s.szUser},
                   {"email", s.szEmail},
                   {"nick", s.szNickName[0]},
                   {"anick", s.szNickName[1]},
                   {"host", s.host}},
                  false);
    // This rewrite's flush also writes the Orlo section set just above, so its result stands for
    // both.
    return rewrite(store, paths, "Ident",
                   {{"active", s.identserver ? "yes" : "no"},
                    {"userid", s.szUID},
                    {"system", s.szSYSTEM},
                    {"port", std::to_string(s.iport)}});
}

WriteResult savefiles(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    // Other Parts keep further keys in [Files]; only ours are rewritten.
    const std::pair<const char*, std::string> keys[] = {
        {"servers", stored(paths, s.szServersFile)}, {"urls", stored(paths, s.urls_file)},
        {"addrbk", stored(paths, s.addrbk_file)},    {"browser", s.browser},
        {"finger", stored(paths, s.finger_file)},
    };
    for (const auto& [key, value] : keys)
        store.wpps("Files", key, value.empty() ? std::nullopt : std::optional<std::string_view>(value), paths.szINI);
    return store.flush(paths.szINI);
}

WriteResult savetext(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    // The separator is stored as a word: an empty one as "none" and a single blank as "space"; any
    // other text is stored unchanged.
    const std::string sep = s.linesep.empty() ? "none" : s.linesep == " " ? "space" : s.linesep;
    return rewrite(store, paths, "Text",
                   {{"highlight", s.highlight_words},
                    {"lastreset", s.lastreset},
                    {"aptitle", s.szAptitle},
                    {"commandchar", std::string(1, s.commandchar)},
                    {"linesep", sep},
                    {"finger", s.szFingerMsg},
                    {"quit", s.szQuitMsg}});
}

WriteResult savefserve(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    (void)rewrite(store, paths, "fileserver",
                  {{"homedir", stored(paths, s.homedir)},
                   {"welcome", stored(paths, s.welcome)},
                   {"warning", s.fserve_warning ? "on" : "off"}},
                  false);
    // The file server section is flushed together with the wizard section by this call.
    return rewrite(store, paths, "wizard", {{"warning", std::to_string(s.wizard)}});
}

WriteResult savedirs(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    return rewrite(store, paths, "Dirs",
                   {{"senddir", stored(paths, s.senddir)},
                    {"logdir", stored(paths, s.szLBF)},
                    {"waves", stored(paths, s.waves)},
                    {"midis", stored(paths, s.midis)},
                    {"getdir", stored(paths, s.getdir)}});
}

WriteResult savewaves(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    const auto& w = s.wave_files;
    return rewrite(store, paths, "Waves",
                   {{"query", stored(paths, w.query)},
                    {"notice", stored(paths, w.notice)},
                    {"invite", stored(paths, w.invite)},
                    {"disconnect", stored(paths, w.disconnect)},
                    {"send", stored(paths, w.send)}});
}

WriteResult saveclicks(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    const auto& c = s.clicks;
    return rewrite(store, paths, "Clicks",
                   {{"status", c.status},
                    {"query", c.query},
                    {"channel", c.channel},
                    {"nicklist", c.nicklist},
                    {"notify", c.notify}});
}

WriteResult savemserver(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    // All six DCC Server numbers go packed into the single key n0.
    return rewrite(store, paths, "dccserver",
                   {{"n0", packed({s.mserver, s.mport, s.msend, s.mchat, s.mfserve, s.mlookup})}});
}

WriteResult savesocks(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    return rewrite(store, paths, "Socks",
                   {{"Enabled", s.ufw ? "yes" : "no"},
                    {"HostName", s.szSOCKShn},
                    {"Port", std::to_string(s.socks_port)},
                    {"UserID", s.szSOCKSuid},
                    {"Password", s.szSOCKSpw}});
}

WriteResult savecolours(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    return rewrite(store, paths, "colours", {{"n0", s.colours}});
}

WriteResult savelists(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    // File lists are stored relative to the Orlo directory, like every path.
    LineList afiles, rfiles;
    // The file lists are rebuilt into temporary LineLists holding relative paths, so the stored
    // text differs from the in-memory one.
    for (const auto& l : s.afiles) afiles.aline(relpath(paths, l.text), false, 0);
    for (const auto& l : s.rfiles) rfiles.aline(relpath(paths, l.text), false, 0);
    // The finger history keeps its 20 most recent addresses.
    const struct {
        const LineList& list;
        const char* section;
        std::size_t max;
    } lists[] = {
        {afiles, "afiles", 0},        {rfiles, "rfiles", 0},        {s.dccnicks, "DCCNicks", 0},
        {s.channels, "Channels", 0},  {s.channels_list, "ChannelsList", 0}, {s.sznotify, "Notify", 0},
        {s.szperform, "Perform", 0},  {s.extensions, "extensions", 0}, {s.szignore, "Ignore", 0},
        {s.szop, "AutoOp", 0},        {s.szprotect, "Protect", 0},    {s.szfinger, "Finger", 20},
    };
    std::string errors;
    // Each distinct error text is kept once; two sections failing with the same error add it a
    // single time.
    auto note = [&errors](const WriteResult& r) {
        if (!r.ok() && errors.find(r.error) == std::string::npos) errors += (errors.empty() ? "" : "; ") + r.error;
    };
    // Each list is saved under keys with the prefix "n"; max is 0 for every list but Finger, which
    // is capped at 20.
    for (const auto& l : lists) note(savesection(store, l.list, l.section, "n", l.max, paths.szINI));

    // Popup files keep a fixed slot per popup kind, empty slots included.
    store.wpps("pfiles", std::nullopt, std::nullopt, paths.szINI);
    int slot = 0;
    // Keys run n0, n1 and so on in the order of s.pfiles, blanks included, so a slot's number
    // keeps matching its popup kind.
    for (const auto& line : s.pfiles) store.wpps("pfiles", "n" + std::to_string(slot++), relpath(paths, line.text), paths.szINI);

    // Both drop lists share one section.
    auto& doc = store.document(paths.szINI);
    // Both drop lists are collected and the section appended once, so the plain and shift entries
    // share one section.
    doc.erase_section("Dragdrop");
    std::vector<std::pair<std::string, std::string>> drops;
    for (const auto* prefix : {"n", "s"}) {
        std::size_t i = 0;
        // Empty lines are skipped and the index counts only kept lines: a plain list of "a", ""
        // and "b" becomes n0=a and n1=b.
        for (const auto& line : prefix[0] == 'n' ? s.dragdrop : s.dragdrop_shift)
            if (!line.text.empty()) drops.emplace_back(prefix + std::to_string(i++), line.text);
    }
    // With both lists empty the section stays erased.
    if (!drops.empty()) doc.append_section("Dragdrop", drops);
    note(store.flush(paths.szINI));
    // The URL list goes to its own file under the "[urls]" heading, not into the settings file.
    note(save(paths, store, s.urls_file, "[urls]", s.szurl));
    return {errors};
}

WriteResult saveall(const Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    std::string errors;
    // The braced list is evaluated left to right, so saveini runs last and its flush writes
    // anything still pending.
    for (const auto& r : {saveorlo(s, store, paths), savefiles(s, store, paths), savetext(s, store, paths),
                          savefserve(s, store, paths), savedirs(s, store, paths), savewaves(s, store, paths),
                          saveclicks(s, store, paths), savemserver(s, store, paths), savesocks(s, store, paths),
                          savecolours(s, store, paths), saveoptions(s, store, paths.szINI), savelists(s, store, paths),
                          saveini(s, store, paths)})
        if (!r.ok() && errors.find(r.error) == std::string::npos) errors += (errors.empty() ? "" : "; ") + r.error;
    return {errors};
}

} // namespace orlo
