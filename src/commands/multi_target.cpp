// Messages to every open channel (amsg, ame) and to a channel's operators
// (omsg, onotice).
#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "commands/message_lines.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"

namespace orlo {

namespace {

// Operators named in one line when the server takes no "@#channel" target.
constexpr std::size_t kOpsPerLine = 10;
// Nick-list status of a channel operator.
constexpr std::uint32_t kOpStatus = 3;

// ASCII-only lower-casing, used to print the command word in messages.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = to_lower_ascii(ch);
    return out;
}

} // namespace

// Handles amsg and ame alike; channel names and window handles are collected in the same order
// from the open channel windows.
int doamecommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    const bool ame = equals_nocase(a.name(), "ame");
    std::vector<std::string> channels;
    std::vector<WindowHandle> windows;
    for (const auto& w : c.windows.szch) {
        if (w.kind != WindowKind::Channel) continue;
        channels.push_back(w.name);
        windows.push_back(w.hwnd);
    }
    // Having no channel is reported as information, and the command still counts as done.
    if (channels.empty()) {
        Pp(c, a.window(), "* /" + lower(a.name()) + ": you're not on a channel", c.colours.INFO);
        return kRunDone;
    }
    // per_line equals the channel count, so only the server's line length splits the channels into
    // several lines.
    const std::vector<std::string> pieces =
        send_message_to_all(c, "PRIVMSG", channels, a.from(1), a.flood, ame ? MessageForm::Action : MessageForm::Text,
                            channels.size());
    if (a.quiet) return kRunDone;
    // Each window is looked up again by its handle and skipped when it is gone; both forms echo in
    // the action colour.
    for (const WindowHandle hwnd : windows) {
        WindowRecord* w = c.windows.findhwnd(hwnd);
        if (w == nullptr) continue;
        for (const std::string& piece : pieces)
            print_own(c, w, ame ? "* " + own_nick(c) + " " + piece : own_message_text(c, piece), action_colour(c), 2);
    }
    return kRunDone;
}

// Handles omsg and onotice; an optional leading channel name picks the channel, otherwise the
// current window must be one.
int doomsgcommand(CommandArgs& a) {
    Client& c = a.c;
    const std::string cmd = lower(a.name());
    const bool notice = cmd == "onotice";
    if (!require_connection(c)) return kRunError;
    if (!a.has(1)) return command_error(a, "* /" + cmd + ": insufficient parameters");
    WindowRecord* w = a.window();
    std::size_t first = 1;
    if (is_channel_name(a.word(1))) {
        w = c.windows.exists(a.word(1));
        first = 2;
    }
    if (w == nullptr || w->kind != WindowKind::Channel) return command_error(a, "* /" + cmd + ": you are not on a channel");
    const std::string text = a.from(first);
    if (text.empty()) return command_error(a, "* /" + cmd + ": insufficient parameters");

    const std::string& me = own_nick(c);
    // A user mode containing 'o' skips the check; otherwise the own nick's nick-list status must
    // equal kOpStatus.
    if (c.server.szUmode.find('o') == std::string::npos) {
        auto self = w->items.find_nocase(me);
        if (self == w->items.end() || self->value != kOpStatus)
            return command_error(a, "* /" + cmd + ": must be an Op on " + w->name);
    }
    const std::string verb = notice ? "NOTICE" : "PRIVMSG";
    const std::string echo = "-> Ops " + w->name + ": ";
    // Servers that take an "@#channel" target get the text once, addressed to that target.
    if (c.numerics.servertype & kServerOpMsg) {
        for (const std::string& piece : send_message(c, verb, "@" + w->name, text, a.flood))
            if (!a.quiet) pp_own(c, a.window(), echo + piece, c.colours.OWN, 2);
        return kRunDone;
    }
    std::vector<std::string> ops;
    // Otherwise every other operator is named directly, excluding the sender, at most kOpsPerLine
    // to a line.
    for (const auto& row : w->items)
        if (row.value == kOpStatus && !equals_nocase(row.text, me)) ops.push_back(row.text);
    // Being the channel's only operator is reported as information, not as an error.
    if (ops.empty()) {
        Pp(c, a.window(), "* /" + cmd + ": no other Ops on " + w->name, c.colours.INFO);
        return kRunDone;
    }
    for (const std::string& piece : send_message_to_all(c, verb, ops, text, a.flood, MessageForm::Text, kOpsPerLine))
        if (!a.quiet) pp_own(c, a.window(), echo + piece, c.colours.OWN, 2);
    return kRunDone;
}

} // namespace orlo
