/*
 * Installs the callbacks through which lower subsystems reach upper ones, so that a newly made
 * Client can receive lines, run commands, evaluate script text and run its timed jobs. The work is
 * split into four groups: connection, protocol, display and scripting. wire_client calls all four.
 * Most seams are assigned a plain function. A few get small lambdas that adapt the call, for
 * example discarding docommand's result or reading an unset variable as empty text.
 */
#include "core/wiring.h"

#include "commands/command_handlers.h"
#include "commands/dispatcher.h"
#include "dcc/ctcp.h"
#include "irc/channel_events.h"
#include "irc/channel_rejoin.h"
#include "irc/channels_list.h"
#include "irc/connection_reset.h"
#include "irc/parser.h"
#include "irc/protection_lists.h"
#include "script/alias_lookup.h"
#include "script/conditions.h"
#include "script/evaluator.h"
#include "script/variables.h"

namespace orlo {

namespace {

void wire_connection(Client& c) {
    ConnectionHooks& h = c.server.hooks;
    // The full name and the quit message, evaluated as a line typed in that
    // window; text whose evaluation stops goes out as it was written.
    h.evaluate = [](Client& cl, std::uint32_t hwnd, const std::string& text) {
        std::string evaluated = text;
        // evalline rewrites its argument in place, so it gets a copy. When it returns false the
        // untouched original is sent instead.
        return evalline(cl, hwnd, evaluated) ? evaluated : text;
    };
    h.attempt_started = drop_connection_state;
    h.entered_connected = reset_reply_state;
    h.keep_channels = keep_channels_for_rejoin;
    // A connection that ends during a channels listing finishes the list window, so the window is
    // not left waiting for more replies.
    h.connection_ended = [](Client& cl) {
        if (cl.listing.InListing) FinishListWindow(cl);
    };
    c.receive.line_handler = [](Client& cl, std::string line) { parseline(cl, std::move(line)); };
    c.send.add_flood_ignore = ignore_flooding_host;
    c.messages.doctcp = doctcp;
}

void wire_protocol(Client& c) {
    auto& complete = c.uhl.complete;
    complete[static_cast<std::size_t>(UhlKind::Ban)] = complete_ban_lookup;
    // Ignore and AutoOp share one completion function. The UhlKind value picks the slot in the
    // completion table.
    complete[static_cast<std::size_t>(UhlKind::Ignore)] = complete_protection_lookup;
    complete[static_cast<std::size_t>(UhlKind::AutoOp)] = complete_protection_lookup;
    c.frame.jobs.timed_ignores = timed_ignore_tick;
    c.frame.jobs.unbans = unban_tick;
    c.frame.jobs.auto_ops = auto_op_tick;
}

void wire_display(Client& c) {
    DisplayHooks& h = c.hooks;
    h.part_channel = part_closed_channel;
    h.listing_in_progress = [](Client& cl) { return cl.listing.InListing; };
    // A line entered in an edit box runs as a command in the window it was typed in, with the
    // caller's mode. Any result is dropped.
    c.edit.run_line = [](Client& cl, WindowRecord& w, std::string_view line, int mode) {
        (void)docommand(cl, w.hwnd, line, {}, mode);
    };
    // A firing script timer runs its command as a script line (mode 1).
    c.frame.script_timers.run = [](Client& cl, std::uint32_t hwnd, const ScriptTimer& t) {
        (void)docommand(cl, hwnd, t.command, {}, 1);
    };
}

void wire_scripting(Client& c) {
    ScriptHooks& h = c.script;
    h.evaluate = evaluate_command;
    h.find_alias = [](Client& cl, std::string_view name) { return find_alias_body(cl, name); };
    h.find_script_line = [](Client& cl, std::string_view line) { return find_alias_line(cl, line); };
    // An unset variable reads as an empty string rather than an error.
    h.variable = [](Client& cl, std::string_view name) { return getvar(cl, name).value_or(std::string{}); };
    h.condition = if_condition;
}

} // namespace

// The order of the four groups does not matter, because each one writes only its own seams.
void wire_client(Client& c) {
    wire_connection(c);
    wire_protocol(c);
    wire_display(c);
    wire_scripting(c);
}

} // namespace orlo
