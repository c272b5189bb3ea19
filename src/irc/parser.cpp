#include "irc/parser.h"

#include <cstring>
#include <utility>

#include "core/client.h"
#include "core/text.h"
#include "irc/handlers.h"
#include "irc/line_output.h"
#include "irc/link_messages.h"
#include "net/debug_log.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// Leaves the sender of the line being handled where the send path reads it,
// and gives an outer line's sender back when a nested parse ends.
class ReplySenderScope {
public:
    explicit ReplySenderScope(SendState& s) : s_(s), saved_(std::move(s.reply_to)) { s_.reply_to = {}; }
    ~ReplySenderScope() { s_.reply_to = std::move(saved_); }
    ReplySenderScope(const ReplySenderScope&) = delete;
    ReplySenderScope& operator=(const ReplySenderScope&) = delete;

    void take(const ParsedLine& p) {
        s_.reply_to.nick = p.sender();
        s_.reply_to.userhost = p.address();
        s_.reply_to.has_userhost = p.has_address();
    }

private:
    SendState& s_;
    ReplySender saved_;
};

const std::string& current_nick(const Client& c) { return c.settings.szNickName[c.server.wnick != 0 ? 1 : 0]; }

// The host name of the current attempt (`szHostName`).
const std::string& server_host_name(const Client& c) { return c.server.target.szHostName; }

// Prefix-less NOTICE and PONG come from the server we are connected to;
// rewrite them into the prefixed form their handlers expect. Returns false
// for a line that is not one of them.
bool rewrite_from_server(const Client& c, ParsedLine& p) {
    const std::string_view word = p.tk[0];
    const bool notice = equals_nocase(word, "NOTICE");
    if (!notice && !equals_nocase(word, "PONG")) return false;

    const char* text = p.trailing != 0 ? p.tk[p.trailing] : "";
    const char* first_param = p.tk[1] != nullptr ? p.tk[1] : "";
    p.rewritten_sender = server_host_name(c);
    p.tk[0] = p.rewritten_sender.c_str();
    if (notice) {
        p.rewritten_target = current_nick(c);
        p.tk[1] = "NOTICE";
        p.tk[2] = p.rewritten_target.c_str();
    } else {
        p.tk[1] = "PONG";
        p.tk[2] = first_param;
    }
    p.tk[3] = text;
    p.tk[4] = nullptr;
    p.trailing = p.trailing != 0 ? 3 : 0;
    return true;
}

} // namespace

char chanprefix(std::string_view name) {
    if (name.empty()) return 0;
    const char first = name.front();
    return (first == '#' || first == '&' || first == '+') ? first : 0;
}

LineRoute cut_line(const Client& c, ParsedLine& p, std::string line) {
    tokenise(p, std::move(line));
    bool rewritten = false;
    if (!p.prefixed) {
        if (equals_nocase(p.tk[0], "ERROR")) return LineRoute::Error;
        if (equals_nocase(p.tk[0], "PING")) return LineRoute::Ping;
        rewritten = rewrite_from_server(c, p);
    }
    if (p.tk[1] == nullptr) return LineRoute::Drop;

    if (!rewritten) {
        // tk[0] points into the buffer here, so the "!" can become its end.
        char* sender = p.buffer.data() + (p.tk[0] - p.buffer.data());
        if (char* bang = std::strchr(sender, '!')) {
            *bang = '\0';
            p.userhost = bang + 1;
        }
    }
    return LineRoute::Dispatch;
}

void parseline(Client& c, std::string line) {
    if (c.send.dodebuglogging) append_debug_log(c, line);
    ParsedLine p;
    ReplySenderScope reply_to(c.send);
    switch (cut_line(c, p, std::move(line))) {
    case LineRoute::Error: error(c, p); return;
    case LineRoute::Ping: ping(c, p); return;
    case LineRoute::Drop: return;
    case LineRoute::Dispatch:
        reply_to.take(p);
        // Every line of ours that comes back shows the address the server
        // puts before our lines; long messages are split by it.
        if (p.has_address() && equals_nocase(p.sender(), current_nick(c))) c.send.own_address = p.address();
        dispatch_command(c, p);
        return;
    }
}

LineOutput::LineOutput(Client& c) : suc(c.colours.NORMAL), currwin(c.status_window()) {}

void printinfo(Client& c, const ParsedLine& p, LineOutput& out, int first) {
    out.msg += p.words_from(first);
    if (equals_nocase(p.token(1), "NOTICE")) out.style.ABlank = true;
    Print(c, out.currwin, out.msg, out.suc, out.style);
}

} // namespace orlo
