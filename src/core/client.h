#pragma once
// All state of one client. Subsystems keep their state in plain structs owned
// here and act through free functions taking the Client; tests create as many
// clients as they like.
#include <string>

#include "commands/command_run.h"
#include "config/file_paths.h"
#include "config/profile.h"
#include "config/settings.h"
#include "core/frame.h"
#include "display/colours.h"
#include "display/display_hooks.h"
#include "display/print.h"
#include "display/window_registry.h"
#include "input/edit_line.h"
#include "irc/channel_state.h"
#include "irc/channels_list.h"
#include "irc/messages.h"
#include "irc/numeric_state.h"
#include "irc/parsed_line.h"
#include "irc/protection_lists.h"
#include "irc/userhost_queue.h"
#include "net/receive_state.h"
#include "net/send_path.h"
#include "net/server_link.h"
#include "platform/event_loop.h"
#include "platform/resolver.h"
#include "remote/events.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/script_hooks.h"
#include "ui/host.h"

namespace orlo {

struct Client {
    Client(EventLoop& loop, UiHost& ui, std::string orlo_dir);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    EventLoop& loop;
    UiHost& ui;
    std::string orlo_dir; // the Orlo directory ("program directory")
    ConfigPaths paths;    // szPATH, szINI
    ProfileStore profile; // the settings file and INI list files

    Settings settings;
    WindowRegistry windows;
    DisplayHooks hooks;
    EditState edit;
    PrintState print;
    ColourIndexes colours;
    Palette palette;
    ColourClasses colour_classes;

    FrameState frame;     // frame timers, posted work, menu state
    Resolver resolver{loop};

    ServerLink server;
    ReceiveState receive;
    SendState send;

    ScriptHooks script; // what the dispatcher asks of the scripting language
    AliasState aliases; // loaded alias files (szal)
    RunBudget run_budget; // steps and time of the top-level command run
    NumericState numerics;
    UserhostQueue uhl;
    ChannelsListing listing;
    MessageHooks messages;

    ChannelState chan;
    ProtectionState protection;
    EventHooks events;
    RemoteFiles remote; // loaded remote files: users, variables, scripts

    const Clock& clock() const { return loop.clock(); }
    WindowRecord* status_window() { return windows.status(); }
};

} // namespace orlo
