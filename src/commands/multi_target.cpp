// Messages to every open channel (amsg, ame) and to a channel's operators
// (omsg, onotice).
#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"

namespace orlo {

namespace {

// A line to several channels stays under this many characters.
constexpr std::size_t kMultiLineMax = 680;
// Operators named in one line when the server takes no "@#channel" target.
constexpr std::size_t kOpsPerLine = 10;
// Nick-list status of a channel operator.
constexpr std::uint32_t kOpStatus = 3;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = to_lower_ascii(ch);
    return out;
}

} // namespace

int doamecommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    const bool ame = equals_nocase(a.name(), "ame");
    const std::string text = a.from(1);
    const std::string tail = ame ? " :\x01" "ACTION " + text + "\x01\n" : " :" + text + "\n";
    const std::string echo = ame ? "* " + own_nick(c) + " " + text : own_message_text(c, text);
    std::string targets;
    bool any = false;
    for (auto& w : c.windows.szch) {
        if (w.kind != WindowKind::Channel) continue;
        any = true;
        if (!a.quiet) print_own(c, &w, echo, action_colour(c), 2);
        // The whole line, with this channel added, must stay under the limit.
        if (!targets.empty() && 8 + targets.size() + 1 + w.name.size() + tail.size() >= kMultiLineMax) {
            send_line(a, "PRIVMSG " + targets + tail);
            targets.clear();
        }
        if (!targets.empty()) targets += ',';
        targets += w.name;
    }
    if (!targets.empty()) send_line(a, "PRIVMSG " + targets + tail);
    if (!any) Pp(c, a.window(), "* /" + lower(a.name()) + ": you're not on a channel", c.colours.INFO);
    return kRunDone;
}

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
    if (c.server.szUmode.find('o') == std::string::npos) {
        auto self = w->items.find_nocase(me);
        if (self == w->items.end() || self->value != kOpStatus)
            return command_error(a, "* /" + cmd + ": must be an Op on " + w->name);
    }
    const std::string verb = notice ? "NOTICE " : "PRIVMSG ";
    const std::string echo = "-> Ops " + w->name + ": " + text;
    if (c.numerics.servertype & kServerOpMsg) {
        send_line(a, verb + "@" + w->name + " :" + text + "\n");
        if (!a.quiet) pp_own(c, a.window(), echo, c.colours.OWN, 2);
        return kRunDone;
    }
    std::vector<std::string> ops;
    for (const auto& row : w->items)
        if (row.value == kOpStatus && !equals_nocase(row.text, me)) ops.push_back(row.text);
    if (ops.empty()) {
        Pp(c, a.window(), "* /" + cmd + ": no other Ops on " + w->name, c.colours.INFO);
        return kRunDone;
    }
    for (std::size_t i = 0; i < ops.size(); i += kOpsPerLine) {
        std::string nicks;
        for (std::size_t k = i; k < ops.size() && k < i + kOpsPerLine; ++k) nicks += (k == i ? "" : ",") + ops[k];
        send_line(a, verb + nicks + " :" + text + "\n");
    }
    if (!a.quiet) pp_own(c, a.window(), echo, c.colours.OWN, 2);
    return kRunDone;
}

} // namespace orlo
