#pragma once
// The single send path to the server, with the flood queue that paces
// automatic replies. Lines are complete, with their own line end.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>

namespace orlo {

struct Client;

// One line waiting in the send queue. The line is kept whole (no length cut):
// it goes out exactly as the caller built it.
struct QueuedLine {
    std::string text;
    // Sender host of an automatic reply: the sender's address from its "@"
    // on ("@host"), or "@" when the address is unknown. Empty for flag 0.
    std::string hostkey;
    int flag = 0; // flood flag: 1 only for queued PRIVMSG/NOTICE replies
};

// The sender of the server line being handled: the flood queue keys the
// automatic replies it causes by the sender's host, and ignores a host that
// floods. Empty while no line is being handled.
struct ReplySender {
    std::string nick;
    std::string userhost;
    bool has_userhost = false;
};

struct SendState {
    // The send queue. A std::list of our own records rather than a LineList:
    // the host key needs its own field, and queued lines must not be cut to
    // a display line's length.
    std::list<QueuedLine> wsln;
    // Bytes of lines the socket took only in part; they leave before
    // anything else.
    std::string unsent;
    int bytecount = 0;       // bytes since the last pacing handshake, <= maxbytes
    int avgbytes = 0;        // running average line length
    bool floodpause = false; // a pacing PING awaits its PONG
    bool dodebuglogging = false;
    ReplySender reply_to; // set by the server line parser
    // user@host that the server shows before our lines, as last seen (the
    // welcome, the own USERHOST reply, any line from the own nick); empty
    // while unknown. Long messages are split by it.
    std::string own_address;

    // Set by the ignore lists: ignore `mask` for `seconds` for every message
    // type (private, channel, notice, ctcp, invite). While unset, a flooding
    // host's extra replies are dropped and the host is not ignored.
    std::function<void(Client&, const std::string& mask, int seconds)> add_flood_ignore;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("add_flood_ignore", bool(add_flood_ignore));
    }
};

// 1 when the line left at once; 0 when queued, dropped or failed.
int Sendline(Client& c, std::string_view line, int floodflag);
void AddLineToQueue(Client& c, std::string_view line, int floodflag);
void WaitForPong(Client& c, std::string_view line, int floodflag);
void PongReturned(Client& c);
// On a write-ready event and after the pacing PONG: the unsent bytes first,
// then the queue until the socket is full.
void SendRemainingLines(Client& c);

// Clears the flood counters and frees the queue and the unsent bytes: the
// state of a connection that is starting or has ended.
void reset_send_state(SendState& s);
// Clears only the counters (entering the connected state).
void reset_flood_counters(SendState& s);

} // namespace orlo
