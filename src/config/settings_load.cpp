/*
 * Reads every setting of the settings file into a Settings object at start-up, through a Reader
 * bound to the store and the settings path. loadini runs a fixed order: identity, files, text and
 * directories, link-helper and server-list migration, packed options, the remaining sections, then
 * the script file lists. Migrations move old keys and sections by editing the cached document, and
 * a single flush at the end saves those edits. Each failure becomes a report message instead of
 * stopping the load.
 */
#include <cstdint>
#include <unistd.h>

#include "config/ini_document.h"
#include "config/list_store.h"
#include "config/options.h"
#include "config/packed_line.h"
#include "config/profile.h"
#include "config/servers_migration.h"
#include "config/settings_io.h"
#include "core/text.h"
#include "platform/paths.h"

namespace orlo {

namespace {

// Buffer sizes the settings were always read with (bytes, terminator included).
constexpr std::size_t name_size = 100;
constexpr std::size_t quit_size = 256;
constexpr std::size_t system_size = 50;
constexpr std::size_t reset_size = 60;
constexpr std::size_t wave_size = 256;

// Every read and edit goes to the settings file; ini() is the cached document that the migrations
// change in place.
struct Reader {
    ProfileStore& store;
    const ConfigPaths& paths;
    std::string get(std::string_view section, std::string_view key, std::string_view def = "",
                    std::size_t size = profile_read_size) {
        return store.gpps(section, key, def, paths.szINI, size);
    }
    IniDocument& ini() { return store.document(paths.szINI); }
    // Tests presence in the document, so a key that is present counts whatever its value.
    bool has(std::string_view section, std::string_view key) { return ini().value(section, key).has_value(); }
    // A file path: foreign values are dropped, relative ones made absolute.
    std::string path(std::string_view section, std::string_view key, std::size_t size = profile_read_size) {
        const std::string v = get(section, key, "", size);
        const auto usable = usable_path(v);
        // An unusable or empty value stays empty, so callers can fall back to their own default.
        return usable.empty() ? std::string() : fullpath(paths, usable);
    }
};

// Keeps only 1..65535; 6667 stays 6667, while 0, -5 or 70000 give the fallback.
int port_or(long long value, int fallback) {
    return (value <= 0 || value > 65535) ? fallback : static_cast<int>(value);
}

void load_identity(Settings& s, Reader& r) {
    s.szUser = r.get("Orlo", "user", "", name_size);
    s.szEmail = r.get("Orlo", "email", "", name_size);
    if (s.szNickName[0].empty()) s.szNickName[0] = r.get("Orlo", "nick", "", name_size);
    if (s.szNickName[1].empty()) s.szNickName[1] = r.get("Orlo", "anick", "", name_size);
    s.host = r.get("Orlo", "host");

    s.szLocalHost = r.get("Local", "local", "", name_size);
    s.szsip = r.get("Local", "localip", "", name_size);
    const long long ip = leading_number(r.get("Local", "longip", "0,0#", name_size));
    // A longip below 0 or above UINT32_MAX gives address 0 instead of wrapping.
    s.sip = (ip < 0 || ip > UINT32_MAX) ? 0 : static_cast<std::uint32_t>(ip);

    const bool active = equals_nocase(r.get("Ident", "active", "no"), "yes");
    s.szUID = r.get("Ident", "userid", "", name_size);
    // The user id is cut at its first space, so "joe smith" gives "joe".
    s.szUID = s.szUID.substr(0, s.szUID.find(' '));
    // Ident runs only with active=yes (case ignored) and a non-empty user id.
    s.identserver = active && !s.szUID.empty();
    s.szSYSTEM = r.get("Ident", "system", "UNIX", system_size);
    s.iport = port_or(leading_number(r.get("Ident", "port", "113,0")), 113);
}

// The new key is set only when absent, so a value already there wins; the old key is erased
// whenever it held a value, and an empty old value leaves both keys alone.
void move_key(Reader& r, std::string_view from_section, std::string_view from_key, std::string_view to_section,
              std::string_view to_key) {
    const std::string old = r.get(from_section, from_key);
    if (old.empty()) return;
    if (!r.has(to_section, to_key)) r.ini().set(to_section, to_key, old);
    r.ini().erase_key(from_section, from_key);
}

void load_files(Settings& s, Reader& r, IniLoadReport& report) {
    s.szServersFile = checkfile(r.paths, r.store, r.get("Files", "servers"), "servers.ini", "servers", true);
    s.urls_file = checkfile(r.paths, r.store, r.get("Files", "urls"), "urls.ini", "urls", true);
    std::string error;
    s.szurl = load(r.paths, r.store, s.urls_file, "[urls]", list_mode_urls, &error);
    if (!error.empty()) report.messages.push_back("* URL list not loaded: " + error);
    // [WWW] is moved only when the URL file gave nothing, and erased only after the URL file
    // saved, so a failed save keeps it for the next start.
    if (s.szurl.empty() && r.ini().section_has_entries("WWW")) {
        LineList old = loadsection(r.store, "WWW", "w", r.paths.szINI);
        if (auto saved = save(r.paths, r.store, s.urls_file, "[urls]", old); saved.ok()) {
            s.szurl = std::move(old);
            r.ini().erase_section("WWW");
        } else {
            report.messages.push_back("* URL list not moved: " + saved.error);
        }
    }

    if (const auto book = r.path("Files", "addrbk"); !book.empty()) {
        s.addrbk_file = book;
    } else {
        // The relative name is written back so the file records the default.
        s.addrbk_file = r.paths.szPATH + "addrbk.ini";
        r.ini().set("Files", "addrbk", "addrbk.ini");
    }

    // These moves run before the reads below, so old [Text] values are read under their new keys.
    move_key(r, "Text", "wwwbrowser", "Files", "browser");
    move_key(r, "Text", "fingerfile", "Files", "finger");
    // The browser is not made absolute, so a bare command name stays as written.
    s.browser = std::string(usable_path(r.get("Files", "browser")));
    s.finger_file = r.path("Files", "finger");
    if (s.finger_file.empty()) s.finger_file = r.paths.szPATH + "finger.txt";
}

void load_text(Settings& s, Reader& r) {
    s.highlight_words = r.get("Text", "highlight");
    s.lastreset = r.get("Text", "lastreset", "", reset_size);
    s.szAptitle = r.get("Text", "aptitle");
    const std::string cc = r.get("Text", "commandchar", "/");
    // Only the first character counts: "!!" gives '!', and an empty value gives '/'.
    s.commandchar = cc.empty() ? '/' : cc.front();
    const std::string sep = r.get("Text", "linesep", "-");
    // "none" gives no separator line, "space" a single space, any other value is used as written.
    s.linesep = equals_nocase(sep, "none") ? "" : equals_nocase(sep, "space") ? " " : sep;
    s.szFingerMsg = r.get("Text", "finger");
    s.szQuitMsg = r.get("Text", "quit", "", quit_size);

    s.homedir = r.path("fileserver", "homedir");
    // One trailing slash is dropped unless the whole path is "/".
    if (s.homedir.size() > 1 && s.homedir.back() == '/') s.homedir.pop_back();
    s.welcome = r.path("fileserver", "welcome");
    s.fserve_warning = !equals_nocase(r.get("fileserver", "warning"), "off");
    s.wizard = static_cast<int>(leading_number(r.get("wizard", "warning", "0")));

    s.senddir = checkdir(r.paths, r.get("Dirs", "senddir"));
    s.szLBF = checkdir(r.paths, r.get("Dirs", "logdir"));
    s.waves = checkdir(r.paths, r.get("Dirs", "waves"));
    const std::string midis = r.get("Dirs", "midis");
    // An empty midis shares the waves directory already checked.
    s.midis = midis.empty() ? s.waves : checkdir(r.paths, midis);
    s.getdir = checkdir(r.paths, r.get("Dirs", "getdir"));
}

// An old link-helper file is folded into [orlolink] and removed.
void migrate_orlolink(Reader& r, IniLoadReport& report) {
    const std::string link = r.paths.szPATH + "orlolink.ini";
    if (!file_exists(link)) return;
    for (const char* key : {"exe", "ini", "dde"}) {
        const std::string v = r.store.gpps("main", key, "", link);
        if (!v.empty()) r.ini().set("orlolink", key, v);
    }
    // The settings file is saved before the helper file is removed, so a failed save leaves the
    // helper to be migrated again at the next start.
    if (auto saved = r.store.flush(r.paths.szINI); !saved.ok()) {
        report.messages.push_back("* " + saved.error);
        return;
    }
    // The cached copy is dropped so no later read sees the removed file's text.
    r.store.forget(link);
    ::unlink(link.c_str());
}

LineList section_list(Reader& r, std::string_view section, std::string_view prefix = "n") {
    return loadsection(r.store, section, prefix, r.paths.szINI);
}

// Old single-file [Files] keys become entries of the numbered file lists.
void migrate_file_keys(Reader& r, LineList& list, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const std::string old = r.get("Files", key);
        if (old.empty()) continue;
        // A key whose value is already listed (case ignored) adds nothing, yet is erased all the
        // same.
        if (list.find_nocase(old) == list.end()) list.aline(old, false, 0);
        r.ini().erase_key("Files", key);
    }
}

void load_file_lists(Settings& s, Reader& r) {
    s.afiles = section_list(r, "afiles");
    migrate_file_keys(r, s.afiles, {"aliases"});
    if (s.afiles.empty()) s.afiles.aline(r.paths.szPATH + "aliases.ini", false, 0);
    s.pfiles.freelines();
    // pfiles is rebuilt by position from n0 to n4 rather than read as a numbered list.
    for (int i = 0; i < 5; ++i) s.pfiles.aline(r.get("pfiles", "n" + std::to_string(i)), false, 0);
    if (const std::string old = r.get("Files", "popups"); !old.empty()) {
        // The old popups key fills the first slot only when that slot is empty; the key is erased
        // either way.
        if (s.pfiles.front().text.empty()) s.pfiles.front().text = old;
        r.ini().erase_key("Files", "popups");
    }
    s.rfiles = section_list(r, "rfiles");
    migrate_file_keys(r, s.rfiles, {"users", "variables", "commands", "events", "raw"});
    if (s.rfiles.empty()) s.rfiles.aline(r.paths.szPATH + "script.ini", false, 0);
}

void load_sections(Settings& s, Reader& r) {
    s.clicks.status = r.get("Clicks", "status", "/lusers");
    s.clicks.query = r.get("Clicks", "query", "/whois $1");
    s.clicks.channel = r.get("Clicks", "channel", "/channel");
    s.clicks.nicklist = r.get("Clicks", "nicklist", "/query $1");
    // The notify default is the query click just read, so a custom query click also applies to
    // notify.
    s.clicks.notify = r.get("Clicks", "notify", s.clicks.query);

    s.dccnicks = section_list(r, "DCCNicks");
    if (const std::string old = r.get("Text", "nicks"); !old.empty()) {
        std::string_view rest = old;
        while (!rest.empty()) {
            const auto cut = rest.find_first_of(", ");
            const auto nick = rest.substr(0, cut);
            // Splitting at commas and spaces skips empty pieces: "a, b" gives "a" and "b";
            // duplicates (case ignored) are skipped.
            if (!nick.empty() && s.dccnicks.find_nocase(nick) == s.dccnicks.end()) s.dccnicks.aline(nick, false, 0);
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
        r.ini().erase_key("Text", "nicks");
    }
    s.channels_list = section_list(r, "ChannelsList");
    s.sznotify = section_list(r, "Notify");

    s.wave_files.query = r.path("Waves", "query", wave_size);
    s.wave_files.notice = r.path("Waves", "notice", wave_size);
    s.wave_files.invite = r.path("Waves", "invite", wave_size);
    s.wave_files.disconnect = r.path("Waves", "disconnect", wave_size);
    s.wave_files.send = r.path("Waves", "send", wave_size);

    const std::string enabled = r.get("Socks", "Enabled", "no");
    // Only the first letter counts: "Yes" or "y" turns SOCKS on.
    s.ufw = !enabled.empty() && (enabled.front() == 'y' || enabled.front() == 'Y');
    s.szSOCKShn = r.get("Socks", "HostName", "", name_size);
    s.socks_port = port_or(leading_number(r.get("Socks", "Port", "1080")), 1080);
    s.szSOCKSuid = r.get("Socks", "UserID", "", name_size);
    s.szSOCKSpw = r.get("Socks", "Password", "", name_size);

    s.szperform = section_list(r, "Perform");
    // Older [Perform] lists used p-keys.
    if (s.szperform.empty()) s.szperform = section_list(r, "Perform", "p");
    // This relies on load_options having run first; run later, it would overwrite this.
    if (s.szperform.empty()) s.perform = 0;

    s.dragdrop = section_list(r, "Dragdrop", "n");
    if (s.dragdrop.empty()) s.dragdrop.aline("*.wav:/sound $1 $2", false, 0);
    s.dragdrop_shift = section_list(r, "Dragdrop", "s");
    if (s.dragdrop_shift.empty()) s.dragdrop_shift.aline("*.*:/dcc send $1 $2", false, 0);
    s.extensions = section_list(r, "extensions");

    s.colours = r.get("colours", "n0");

    const std::string dcc_line = r.get("dccserver", "n0");
    PackedCursor dcc(dcc_line);
    s.mserver = static_cast<int>(nextval(dcc, 0));
    // Fields are read in packed order; a missing or out-of-range port gives 59.
    s.mport = port_or(nextval(dcc, 59), 59);
    s.msend = static_cast<int>(nextval(dcc, 0));
    s.mchat = static_cast<int>(nextval(dcc, 0));
    s.mfserve = static_cast<int>(nextval(dcc, 0));
    s.mlookup = static_cast<int>(nextval(dcc, 0));

    s.szignore = section_list(r, "Ignore");
    s.szop = section_list(r, "AutoOp");
    s.szprotect = section_list(r, "Protect");
    // The newer n-keys are used when n0 exists, else the older f-keys.
    s.szfinger = section_list(r, "Finger", r.has("Finger", "n0") ? "n" : "f");
    s.channels = section_list(r, "Channels");

    const std::string main_line = r.get("windows", "main");
    PackedCursor main(main_line);
    // All seven values are read in order; any that are missing become 0.
    for (auto& v : s.main_window) v = static_cast<int>(nextval(main, 0));
}

} // namespace

std::string prepare_orlo_directory(const ConfigPaths& paths) {
    std::string dir = paths.szPATH;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return ensure_directory(dir, 0700);
}

IniLoadReport loadini(Settings& s, ProfileStore& store, const ConfigPaths& paths) {
    IniLoadReport report;
    Reader r{store, paths};
    // An unreadable file is reported, but loading goes on with defaults.
    if (const auto err = store.read_error(paths.szINI); !err.empty())
        report.messages.push_back("* Settings not read, using defaults: " + err);

    load_identity(s, r);
    load_files(s, r, report);
    load_text(s, r);
    migrate_orlolink(r, report);
    // Runs after load_files, which resolves the server file path it needs.
    if (auto moved = checkservers(store, paths.szINI, s.szServersFile); !moved.ok())
        report.messages.push_back("* Server list not moved: " + moved.error);
    load_options(s, store, paths.szINI);
    load_sections(s, r);
    load_file_lists(s, r);

    // One flush saves every migration edit made above; a failure leaves them pending and is
    // reported.
    if (auto saved = store.flush(paths.szINI); !saved.ok()) report.messages.push_back("* Settings: " + saved.error);
    return report;
}

} // namespace orlo
