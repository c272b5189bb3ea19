/*
 * Every end of a server attempt or connection passes through end_connection: werr calls it
 * directly, and lost_connection calls it after choosing a reconnect, help topic 5 or a connect
 * command. It notes what was ending, cancels look-ups, closes or drains the socket, resets the
 * send state and the frame, offers help for the topic left in wizit, and then schedules a retry on
 * kTimerRetry. There are two retry kinds: connectretries, bounded by rtct, at a fixed 1.5 s; and a
 * reconnect after a lost logged-on connection, with doubling delays.
 */
#include "net/connection_failure.h"

#include <algorithm>

#include "config/settings_io.h"
#include "core/client.h"
#include "net/connection.h"
#include "net/connection_drain.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// The fixed retry delay, also the first reconnect delay; reconnect delays never go above 60000.
constexpr int kRetryDelayMs = 1500;
constexpr int kLongestReconnectDelayMs = 60000;

// Suppression bit of a help topic in `wizard`.
int wizard_bit(int topic) { return topic <= 2 ? 1 : topic <= 4 ? 2 : 4; }

// The generation bump lets steps that kept the old socket's identity see that it changed. A drain
// happens only after our QUIT, on a socket still connected that the peer did not close.
void close_server_socket(Client& c, bool peer_closed) {
    ServerLink& s = c.server;
    if (!s.Sock) return;
    std::unique_ptr<AsyncSocket> sock = std::move(s.Sock);
    ++s.sock_generation;
    // Our QUIT may still be on its way: let it leave before the close.
    if (s.SentQuit && !peer_closed && sock->is_open() && sock->is_connected())
        drain_and_close(c, std::move(sock), waiting_output(c.send));
    else
        sock->close();
}

// Handles are zeroed so a later ending does not cancel them again.
void cancel_lookups(Client& c) {
    ServerLink& s = c.server;
    if (s.HTaskHandle != 0) (void)c.resolver.cancel(s.HTaskHandle);
    if (s.TaskHandle != 0) (void)c.resolver.cancel(s.TaskHandle);
    s.HTaskHandle = s.TaskHandle = 0;
}

// getnextserver moves s.target on to the next server, with a random port drawn; the entry text is
// not used.
void next_try(Client& c, int milliseconds) {
    ServerLink& s = c.server;
    s.connecttimeout = 0;
    std::string entry;
    getnextserver(s.servers, s.target, entry, c.settings.defport, random_port_draw(c.frame.rng));
    SetTimer(c, kTimerRetry, milliseconds);
}

// `ending` says what ended: 1 an attempt, 2 a connection, 3 both.
void schedule_retry(Client& c, int ending) {
    // ending 0 means nothing ended, so nothing is scheduled. Example with rtc on and rtct 2:
    // retries 1 and 2 wait 1500 ms, retry 3 waits 3000, retry 4 waits 6000, up to 60000.
    ServerLink& s = c.server;
    if (s.reconnecting) {
        // Only a try that ended before logon: the loss that began the
        // sequence has posted its first try.
        if (ending == 0 || s.FirstMOTD == 0) return;
        ++s.reconnect_tries;
        // Keeps connectretries nonzero while the reconnect runs.
        s.connectretries = s.reconnect_tries + 1;
        next_try(c, reconnect_delay_ms(s.reconnect_tries, c.settings.rtc ? c.settings.rtct : 0));
        return;
    }
    // Example with rtct 3 and the counter at 1: tries run with 2, 3 and 4; the next ending finds 4
    // > 3, clears the counter and stops.
    if (!s.Connecting || !c.settings.rtc || s.connectretries == 0) return;
    if (s.connectretries > c.settings.rtct) {
        s.connectretries = 0;
        return;
    }
    ++s.connectretries;
    next_try(c, kRetryDelayMs);
}

// The logged-on connection is gone: keep its channel windows and try again
// once this path has finished.
void begin_reconnect(Client& c) {
    ServerLink& s = c.server;
    s.reconnecting = true;
    s.reconnect_tries = 0;
    run_hook(c, s.hooks.keep_channels);
    // Posted so the attempt starts after the current path returns; it is skipped if the frame is
    // destroyed, the reconnect was cancelled, or a socket or connection exists by then.
    c.loop.post([&c] {
        const ServerLink& link = c.server;
        if (c.frame.destroyed || !link.reconnecting || link.Sock || link.Connected || link.Connecting) return;
        connect_selected(c);
    });
}

bool end_connection(Client& c, std::string_view message, bool peer_closed) {
    ServerLink& s = c.server;
    FrameState& f = c.frame;
    // Computed before the flags are cleared at the end; 1 is an attempt, 2 a connection.
    const int ending = (s.Connecting ? 1 : 0) + (s.Connected ? 2 : 0);
    f.toolbar_connecting = false;
    f.toolbar_online = false;
    if (ending != 0 && !message.empty()) Print(c, c.status_window(), message, c.colours.INFO);

    cancel_lookups(c);
    close_server_socket(c, peer_closed);
    reset_send_state(c.send);

    f.connect_item = "&Connect";
    f.dcc_menu = false;
    set_status_title(c, "Status");
    c.ui.stop_sound();
    s.FirstUserHost = false;
    free_online_timers(f.script_timers);
    if (s.hooks.connection_ended) s.hooks.connection_ended(c);

    // wizit is cleared before the help is shown, so a topic is offered once.
    if (s.wizit != 0) {
        const int topic = s.wizit;
        s.wizit = 0;
        // A server that is down now may be back soon: a reconnect goes on.
        if (!s.reconnecting) {
            offer_connection_help(c, topic);
            s.connectretries = 0;
        }
    }
    // Runs after the help, which may have zeroed connectretries and so ended a plain retry
    // sequence; Connecting is still set here.
    schedule_retry(c, ending);
    // Command-line channels wait for the next try.
    if (!timer_running(c, kTimerRetry)) s.joinstr.clear();
    if (s.reconnecting) {
        // Between tries the connect command cancels the reconnect.
        f.connect_item = "&Cancel Connect";
        f.toolbar_connecting = true;
    }

    // Cleared last, because schedule_retry and the hooks above read them.
    s.ResolvingLocal = false;
    s.Connected = false;
    s.Connecting = false;
    if ((ending & 2) != 0 && s.hooks.disconnected) s.hooks.disconnected(c);
    return ending != 0;
}

} // namespace

std::string_view connection_problem(int topic) {
    switch (topic) {
    case 1: return "\"Unable to get local host\"";
    case 2: return "\"Unable to resolve local host\"";
    case 3: return "\"Unable to resolve IRC server\"";
    case 4: return "\"Unable to connect to IRC server\"";
    case 5: return "\"Closing Link: etc.\"";
    default: return {};
    }
}

void offer_connection_help(Client& c, int topic) {
    const std::string_view problem = connection_problem(topic);
    const int bit = wizard_bit(topic);
    // Topics 1 and 2 use bit 1, topics 3 and 4 bit 2, all others bit 4; help_dialog_open keeps a
    // second help from opening while the first is shown.
    if (problem.empty() || (c.settings.wizard & bit) != 0 || c.frame.help_dialog_open) return;
    c.frame.help_dialog_open = true;
    const bool hide = c.ui.connection_help(topic, problem, topic <= 2 ? "local host problems" : "server problems");
    c.frame.help_dialog_open = false;
    if (!hide) return;
    c.settings.wizard |= bit;
    if (const auto saved = savefserve(c.settings, c.profile, c.paths); !saved.ok())
        Print(c, c.status_window(), "* Settings not saved: " + saved.error, c.colours.INFO);
}

int reconnect_delay_ms(int retry, int quick_retries) {
    int delay = kRetryDelayMs;
    // One doubling for each retry past quick_retries; the loop stops at the cap.
    for (int i = quick_retries; i < retry && delay < kLongestReconnectDelayMs; ++i) delay *= 2;
    return std::min(delay, kLongestReconnectDelayMs);
}

bool werr(Client& c, std::string_view message) { return end_connection(c, message, false); }

void lost_connection(Client& c) {
    ServerLink& s = c.server;
    if (s.Connected) {
        PrintSP(c, c.status_window(), c.colours.INFO);
        Print(c, c.status_window(), "*** Disconnected", c.colours.INFO);
    }
    if (!s.SentQuit) {
        // Bit 4 clear: topic 5 is set so end_connection shows the help and clears the counter. Bit
        // 4 set with no sequence running and rcod on: the connect command is posted instead.
        if (s.FirstMOTD == 0) {
            if (c.settings.rcod) begin_reconnect(c);
        } else if (s.reconnecting) {
            // A try of the reconnect that ended before logon: werr
            // schedules the next one.
        } else if ((c.settings.wizard & 4) == 0) {
            s.wizit = 5;
            s.connectretries = 0;
        } else if (s.connectretries == 0 && c.settings.rcod) {
            post_command(c, kCmdConnect);
        }
        if (c.settings.eeb) {
            // bod 1 starts the beeps and bod 2 plays the disconnect sound when one is set.
            if (c.settings.bod == 1)
                start_beeps(c, c.settings.times);
            else if (c.settings.bod == 2 && !c.settings.wave_files.disconnect.empty())
                (void)c.ui.play_sound(c.settings.wave_files.disconnect);
        }
    }
    (void)end_connection(c, "", true);
    // Reset after end_connection, so the next connection starts without it.
    s.SentQuit = false;
}

} // namespace orlo
