// A client is made fully wired: every seam of a subsystem that exists is
// installed, and the seams still empty are exactly those of subsystems that
// do not exist. Building a subsystem means wiring its seams in
// core/wiring.cpp and deleting its names from the list below.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/wiring.h"
#include "support/test_client.h"

namespace orlo {
namespace {

using Names = std::set<std::string>;

// The seams whose subsystem is missing, grouped by subsystem.
const Names kSeamsOfMissingSubsystems = {
    // Ident responder and SOCKS firewall.
    "server.hooks.ident_check", "server.hooks.ident_reset", "server.hooks.socks_connect",
    "frame.jobs.ident_timer", "frame.hooks.messages.ident_start",
    // The remote event runner, the events that need it, and the remote
    // script a timer was made in.
    "events.run", "server.hooks.disconnected", "hooks.query_closed", "edit.input_event",
    "frame.script_timers.script_loaded", "frame.script_timers.make_current",
    // DCC chat, send and get, the DCC Server and the file server.
    "hooks.chat_closed", "hooks.transfer_closed", "hooks.paint_transfer", "frame.hooks.transfers_in_progress",
    "frame.hooks.release", "frame.jobs.mserver_timer", "frame.jobs.dcc_waits", "frame.jobs.dcc_sends",
    "frame.jobs.dcc_gets", "frame.jobs.file_servers", "frame.hooks.messages.mserver_start",
    "numerics.hooks.local_info",
    // Sound requests and the play queue.
    "messages.dolfwmg", "frame.hooks.play_next",
    // The IPC server and client.
    "frame.hooks.dde_next", "frame.hooks.start_ipc", "frame.hooks.stop_ipc",
    // Popup menus.
    "frame.hooks.free_menus",
    // Notify list.
    "numerics.hooks.start_notify", "frame.jobs.notify_poll",
    // URL catcher.
    "hooks.catch_urls",
    // Finger client and server.
    "hooks.abort_finger", "uhl.clear_finger", "uhl.complete.finger_user", "uhl.complete.finger_host",
    "frame.hooks.messages.finger_start",
    // Host name look-ups.
    "uhl.complete.dns",
    // User list.
    "uhl.complete.add_user", "uhl.complete.remove_user",
    // Address book.
    "messages.fillabctcp",
    // Nick completion in the edit line.
    "messages.add_completion_nick",
    // Perform on connect.
    "numerics.hooks.run_perform",
    // Links window.
    "numerics.hooks.printlinks",
    // Channel information dialog.
    "frame.jobs.chantimer",
    // Saving the lists at shut-down.
    "frame.hooks.save_lists",
};

TEST(Wiring, EverySeamOfABuiltSubsystemIsInstalled) {
    test::TestClient t;
    Names all, empty;
    visit_seams(t.c, [&](const std::string& name, bool installed) {
        EXPECT_TRUE(all.insert(name).second) << "seam named twice: " << name;
        if (!installed) empty.insert(name);
    });
    for (const std::string& name : kSeamsOfMissingSubsystems)
        EXPECT_TRUE(all.count(name)) << "no such seam (renamed or deleted?): " << name;
    for (const std::string& name : empty)
        EXPECT_TRUE(kSeamsOfMissingSubsystems.count(name)) << "seam left empty by the wiring: " << name;
    for (const std::string& name : kSeamsOfMissingSubsystems)
        EXPECT_FALSE(all.count(name) && !empty.count(name))
            << "seam is installed: delete it from the missing subsystems: " << name;
}

} // namespace
} // namespace orlo
