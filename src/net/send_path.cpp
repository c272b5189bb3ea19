#include "net/send_path.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "net/connection_failure.h"
#include "net/debug_log.h"
#include "platform/ws_error.h"

namespace orlo {

namespace {

constexpr std::string_view kNotConnected = "*** Not connected to IRC server";
constexpr std::string_view kUnableToSend = "*** Unable to send text to IRC server";
constexpr std::string_view kLineCut = "*** Text after a line break or NUL was not sent";

// The line end the caller gave: "\r\n", "\n" or none.
std::size_t line_end_size(std::string_view line) {
    if (line.ends_with("\r\n")) return 2;
    return line.ends_with('\n') ? 1 : 0;
}

// A line carries one command. A CR, LF or NUL before its own end (text built
// by a script with $chr(13), say) would reach the server as a second command,
// so the line is cut there and keeps its end.
std::optional<std::string> cut_at_line_break(std::string_view line) {
    const std::size_t end = line.size() - line_end_size(line);
    const std::size_t at = line.substr(0, end).find_first_of(std::string_view("\r\n\0", 3));
    if (at == std::string_view::npos) return std::nullopt;
    std::string cut(line.substr(0, at));
    cut += line.substr(end);
    return cut;
}

enum class Outcome {
    Sent,     // the socket took the line (perhaps only its start)
    Paused,   // a pacing PING is outstanding
    NeedPong, // the byte allowance is used up: pace before this line
    Blocked,  // the socket is full, or other output must leave first
    Failed,   // the socket failed
};

// Only messages keep their flood flag once queued.
bool is_message(std::string_view line) {
    return has_prefix_nocase(line, "PRIVMSG ") || has_prefix_nocase(line, "NOTICE ");
}

// Hands bytes to the socket. What it does not take goes to the unsent bytes,
// so a line the socket took in part is on its way and counts as sent.
Outcome write_bytes(Client& c, std::string_view bytes) {
    const auto r = c.server.Sock->write(bytes.data(), bytes.size());
    if (r.count > 0) {
        c.send.unsent.append(bytes.substr(static_cast<std::size_t>(r.count)));
        return Outcome::Sent;
    }
    if (r.count == 0 || r.code == kWsWouldBlock || r.code == kWsInProgress) return Outcome::Blocked;
    return Outcome::Failed;
}

// Writes the unsent bytes until the socket is full.
Outcome flush_unsent(Client& c) {
    std::string& unsent = c.send.unsent;
    while (!unsent.empty()) {
        const auto r = c.server.Sock->write(unsent.data(), unsent.size());
        if (r.count > 0) {
            unsent.erase(0, static_cast<std::size_t>(r.count));
            continue;
        }
        if (r.count == 0 || r.code == kWsWouldBlock || r.code == kWsInProgress) return Outcome::Blocked;
        return Outcome::Failed;
    }
    return Outcome::Sent;
}

// The flood rules for an automatic reply.
Outcome pace(Client& c, std::size_t length) {
    SendState& s = c.send;
    if (s.floodpause) return Outcome::Paused;
    const int maxbytes = c.settings.maxbytes;
    const int len = static_cast<int>(std::min<std::size_t>(length, 1 << 20));
    if (s.bytecount != 0 && s.bytecount + len >= maxbytes) return Outcome::NeedPong;
    if (s.avgbytes != 0 && (s.avgbytes + len) / 2 >= maxbytes) {
        s.avgbytes = std::max(0, s.avgbytes - maxbytes / 2);
        return Outcome::NeedPong;
    }
    return Outcome::Sent;
}

void count_sent(Client& c, std::string_view line) {
    SendState& s = c.send;
    const int len = static_cast<int>(std::min<std::size_t>(line.size(), 1 << 20));
    s.avgbytes = s.avgbytes == 0 ? len : (s.avgbytes + len) / 2;
    s.bytecount = std::min(s.bytecount + len, c.settings.maxbytes);
    if (s.dodebuglogging) append_debug_log(c, line);
}

// One attempt to send a line now. behind: other output waits ahead of it.
Outcome try_send(Client& c, std::string_view line, int floodflag, bool behind) {
    if (c.settings.pflood != 0 && floodflag != 0) {
        const Outcome paced = pace(c, line.size());
        if (paced != Outcome::Sent) return paced;
    }
    if (behind || !c.send.unsent.empty()) return Outcome::Blocked;
    const Outcome written = write_bytes(c, line);
    if (written == Outcome::Sent) count_sent(c, line);
    return written;
}

bool has_plain_line(const SendState& s) {
    return std::any_of(s.wsln.begin(), s.wsln.end(), [](const QueuedLine& q) { return q.flag == 0; });
}

// A typed line waits only behind unsent bytes and other typed lines; an
// automatic reply waits behind anything queued.
bool must_wait(const SendState& s, int floodflag) {
    return floodflag == 0 ? has_plain_line(s) : !s.wsln.empty();
}

// Writable events are wanted only while something could leave: level
// triggered, they would otherwise fire without end.
void update_write_watch(Client& c) {
    if (!c.server.has_socket()) return;
    const SendState& s = c.send;
    const bool waiting = !s.unsent.empty() || (s.floodpause ? has_plain_line(s) : !s.wsln.empty());
    c.server.Sock->want_writable(waiting);
}

// The pacing PING: neither counted, queued nor logged. It joins the unsent
// bytes when the socket is full, as the PONG depends on it leaving.
void send_pacing_ping(Client& c) {
    SendState& s = c.send;
    s.floodpause = true;
    if (!c.server.has_socket()) return;
    const std::string ping = "PING :" + c.server.szCHN + "\n";
    if (!s.unsent.empty()) {
        s.unsent += ping;
        return;
    }
    // A hard failure shows up at the reader as a lost connection.
    if (write_bytes(c, ping) == Outcome::Blocked) s.unsent = ping;
}

void trim_queue(Client& c) {
    auto& q = c.send.wsln;
    const auto maxfq = static_cast<std::size_t>(std::max(0, c.settings.maxfq));
    while (q.size() > maxfq) {
        // The last flagged line, never the head.
        auto victim = q.end();
        for (auto it = q.end(); it != std::next(q.begin());) {
            --it;
            if (it->flag != 0) {
                victim = it;
                break;
            }
        }
        if (victim == q.end()) return; // nothing removable remains
        q.erase(victim);
    }
}

} // namespace

int Sendline(Client& c, std::string_view line, int floodflag) {
    if (!c.server.has_socket()) {
        werr(c, kNotConnected);
        return 0;
    }
    const std::optional<std::string> cut = cut_at_line_break(line);
    if (cut) {
        Print(c, c.status_window(), kLineCut, c.colours.INFO);
        line = *cut;
    }
    const Outcome o = try_send(c, line, floodflag, must_wait(c.send, floodflag));
    switch (o) {
    case Outcome::Sent:
        update_write_watch(c);
        return 1;
    case Outcome::Paused:
        AddLineToQueue(c, line, floodflag);
        return 0;
    case Outcome::NeedPong:
        WaitForPong(c, line, floodflag);
        return 0;
    case Outcome::Blocked:
        if (floodflag == 0) {
            c.send.wsln.push_back(QueuedLine{std::string(line), {}, 0});
            update_write_watch(c);
        } else {
            AddLineToQueue(c, line, floodflag);
        }
        return 0;
    case Outcome::Failed:
        werr(c, kUnableToSend);
        return 0;
    }
    return 0;
}

void AddLineToQueue(Client& c, std::string_view line, int floodflag) {
    auto& q = c.send.wsln;
    if (!is_message(line)) floodflag = 0;
    if (floodflag == 0) {
        // Plain lines keep their order among themselves: always at the end.
        q.push_back(QueuedLine{std::string(line), {}, 0});
        trim_queue(c);
        update_write_watch(c);
        return;
    }

    const ReplySender& sender = c.send.reply_to;
    const std::size_t at = sender.has_userhost ? sender.userhost.find('@') : std::string::npos;
    const std::string hostkey = at != std::string::npos ? sender.userhost.substr(at) : std::string("@");

    int count = 0;
    auto last = q.end();
    if (at != std::string::npos) {
        for (auto it = q.begin(); it != q.end(); ++it) {
            if (it->flag == 0 || !equals_nocase(it->hostkey, hostkey)) continue;
            ++count;
            last = it;
        }
    }

    if (count >= c.settings.maxqm) {
        if (c.settings.fqit >= 1 && !sender.nick.empty() && sender.has_userhost && c.send.add_flood_ignore) {
            const std::string mask = at != std::string::npos ? "*!*" + hostkey : "*!" + sender.userhost;
            c.send.add_flood_ignore(c, mask, c.settings.fqit);
        }
        return;
    }

    // Hosts take turns: from just after this host's last queued reply (so
    // one host's replies keep their order), the line joins the end of the
    // first stretch in which no host has two.
    auto stop = q.end();
    for (auto it = last != q.end() ? std::next(last) : q.begin(); it != stop; ++it) {
        if (it->flag == 0 || it->hostkey.empty()) continue;
        for (auto later = std::next(it); later != stop; ++later) {
            if (later->flag != 0 && equals_nocase(later->hostkey, it->hostkey)) {
                stop = later;
                break;
            }
        }
    }
    q.insert(stop, QueuedLine{std::string(line), hostkey, floodflag});
    trim_queue(c);
    update_write_watch(c);
}

void WaitForPong(Client& c, std::string_view line, int floodflag) {
    c.send.floodpause = true;
    AddLineToQueue(c, line, floodflag);
    send_pacing_ping(c);
    update_write_watch(c);
}

void PongReturned(Client& c) {
    c.send.floodpause = false;
    c.send.bytecount = 0;
    SendRemainingLines(c);
}

void SendRemainingLines(Client& c) {
    if (!c.server.has_socket()) return;
    const Outcome flushed = flush_unsent(c);
    if (flushed == Outcome::Failed) {
        werr(c, kUnableToSend);
        return;
    }
    // While a pacing PING is outstanding only typed lines leave; automatic
    // replies keep their places until the PONG.
    auto& q = c.send.wsln;
    for (auto it = q.begin(); flushed == Outcome::Sent && it != q.end();) {
        if (c.send.floodpause && it->flag != 0) {
            ++it;
            continue;
        }
        const Outcome o = try_send(c, it->text, it->flag, false);
        if (o == Outcome::Sent) {
            it = q.erase(it);
        } else if (o == Outcome::NeedPong) {
            send_pacing_ping(c);
        } else if (o == Outcome::Blocked) {
            break;
        } else if (o == Outcome::Failed) {
            werr(c, kUnableToSend); // frees the queue: it must not be touched again
            return;
        } else {
            ++it;
        }
    }
    update_write_watch(c);
}

void reset_flood_counters(SendState& s) {
    s.bytecount = 0;
    s.avgbytes = 0;
    s.floodpause = false;
}

void reset_send_state(SendState& s) {
    reset_flood_counters(s);
    s.wsln.clear();
    s.unsent.clear();
    s.own_address.clear();
}

} // namespace orlo
