/*
 * Brings the client up. start_client runs InitializeAll, loads settings through load_settings,
 * starts the frame, marks the sockets ready, posts the listener start messages and loads remote
 * scripts. Finally RunInitialRoutines chooses between connecting and showing setup. load_settings
 * reports whether no settings file existed, in which case the identity is filled from the user's
 * account and default aliases are written.
 */
#include "core/startup.h"

#include <filesystem>

#include "config/identity_defaults.h"
#include "config/settings_io.h"
#include "core/client.h"
#include "core/command_line.h"
#include "display/colour_settings.h"
#include "net/connection.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/default_aliases.h"

namespace orlo {

namespace {

// True on a first run: there was no settings file yet. The identity then
// starts from the user's account.
bool load_settings(Client& c) {
    WindowRecord* status = c.status_window();
    std::error_code ignored;
    // Tested before the directory is prepared and settings load; with the error_code overload, a
    // failed check also counts as a first run.
    const bool first_run = !std::filesystem::exists(c.paths.szINI, ignored);
    if (const std::string error = prepare_orlo_directory(c.paths); !error.empty())
        Print(c, status, "* " + error, c.colours.INFO);
    const IniLoadReport report = loadini(c.settings, c.profile, c.paths);
    // A server named on the command line wins over the stored one.
    if (!c.server.IsServer) (void)take_host_entry(c.settings, c.server.target, random_port_draw(c.frame.rng));
    loadservers(c.server.servers, c.profile, c.settings.szServersFile);
    if (first_run) {
        fill_identity_defaults(c.settings, current_account());
        // Written before loadaliases, so the first run loads them.
        if (const std::string error = write_default_aliases(c); !error.empty())
            Print(c, status, "* Unable to write the default aliases: " + error, c.colours.INFO);
    }
    loadaliases(c);
    loadcolours(c);
    // Load messages print after loadcolours, so they use the loaded INFO colour.
    for (const std::string& message : report.messages) Print(c, c.status_window(), message, c.colours.INFO);
    return first_run;
}

} // namespace

bool take_host_entry(const Settings& s, ServerTarget& target, const PortDraw& draw) {
    // An empty host returns false without calling extractserver.
    return !s.host.empty() && extractserver(target, s.host, s.defport, draw);
}

void InitializeAll(Client& c, const std::vector<std::string>& args) {
    const std::time_t now = c.clock().wall();
    c.frame.rng.seed(static_cast<std::mt19937::result_type>(now));
    c.server.joinstr.clear();
    c.settings.szNickName = {};
    c.settings.homedir.clear();
    c.paths = make_config_paths(c.orlo_dir);
    c.server.IsServer = false;
    ProcessCmdLine(c, args);
    c.edit.lastkp = now;
    // Starting oltimer at now makes the online timer's first tick count only the seconds since
    // start.
    c.frame.oltimer = now;
}

void RunInitialRoutines(Client& c) {
    if (c.settings.cosu || c.server.IsServer) {
        if (!connect_details_complete(c)) {
            ask_for_setup(c, 1, missing_details_reason(c));
            return;
        }
        post_command(c, kCmdConnect);
        return;
    }
    // pusd is consulted only when no connect was due.
    if (c.settings.pusd) post_command(c, kCmdSetup);
}

int start_client(Client& c, const std::vector<std::string>& args, bool* first_run) {
    InitializeAll(c, args);
    const bool fresh = load_settings(c);
    if (first_run != nullptr) *first_run = fresh;
    start_frame(c);
    set_status_title(c, "Status");
    // The sockets need no start-up here; the flag keeps the order visible.
    c.frame.InitializedWS = true;
    run_hook(c, c.frame.hooks.start_ipc);

    if (c.settings.identserver) post_message(c, kMsgIdentStart);
    if (c.settings.fident) post_message(c, kMsgFingerStart);
    if (c.settings.mserver) post_message(c, kMsgMServerStart);
    loadremotes(c);
    RunInitialRoutines(c);
    return 0;
}

} // namespace orlo
