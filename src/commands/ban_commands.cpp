// Bans and delayed ops on a channel the user is an operator of. A ban of a
// nick whose address is unknown waits for the server's USERHOST reply.
#include <cstdlib>
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/client.h"
#include "irc/address_list.h"
#include "irc/channel_events.h"
#include "irc/event_support.h"
#include "irc/masks.h"
#include "irc/nick_list.h"
#include "irc/userhost_queue.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// *!*@host: the whole host, any nick or user name.
constexpr int kDefaultBanType = 2;
// Seconds before a delayed op when none is given.
constexpr int kDefaultPopDelay = 5;

bool is_digits(std::string_view w, std::size_t most) {
    if (w.empty() || w.size() > most) return false;
    for (char ch : w)
        if (ch < '0' || ch > '9') return false;
    return true;
}

bool is_mask(std::string_view w) { return w.find_first_of("!@*?") != std::string_view::npos; }

// The channel named at word i (then i moves past it), else the window's own
// channel; null when there is none.
WindowRecord* target_channel(CommandArgs& a, std::size_t& i) {
    if (is_channel_name(a.word(i))) return irc::find_channel(a.c, a.word(i++));
    WindowRecord* w = a.window();
    return w->kind == WindowKind::Channel ? w : nullptr;
}

bool opped(Client& c, WindowRecord& channel) { return member_status(c, channel, own_nick(c)) == kOperator; }

void send_ban(Client& c, const std::string& channel, const std::string& mask, int flood) {
    (void)Sendline(c, "MODE " + channel + " +b " + mask + "\n", flood);
}

} // namespace

// ban [channel] nick|mask [type]
int dobancommand(CommandArgs& a) {
    Client& c = a.c;
    std::size_t i = 1;
    WindowRecord* channel = target_channel(a, i);
    if (!a.has(i)) return command_error(a, "* /ban: insufficient parameters");
    const std::string target = a.words[i];
    int type = kDefaultBanType;
    if (a.has(i + 1)) {
        if (!is_digits(a.word(i + 1), 1) || a.has(i + 2)) return command_error(a, "* /ban: invalid parameters");
        type = std::atoi(a.words[i + 1].c_str());
    }
    if (channel == nullptr) return command_error(a, "* /ban: invalid parameters");
    if (!require_connection(c)) return kRunError;
    if (!opped(c, *channel)) return command_error(a, "* /ban: you don't have Ops");

    if (is_mask(target)) {
        send_ban(c, channel->name, target, a.flood);
        return kRunDone;
    }
    std::string address;
    if (c.settings.mil != 0 && findnick(c, target, address)) {
        if (!addrmask(address, type)) return command_error(a, "* /ban: invalid parameters");
        send_ban(c, channel->name, address, a.flood);
        return kRunDone;
    }
    UhlEntry entry;
    entry.nick = target;
    entry.channel = channel->hwnd;
    entry.masktype = type;
    entry.window = a.hwnd;
    entry.kind = UhlKind::Ban;
    return adduhl(c, std::move(entry), a.flood);
}

void complete_ban_lookup(Client& c, const UhlEntry& e, const std::string& address) {
    // The channel may have closed while the server was asked.
    const WindowRecord* channel = c.windows.findhwnd(e.channel);
    std::string mask = address;
    if (channel == nullptr || channel->kind != WindowKind::Channel || !addrmask(mask, e.masktype)) return;
    send_ban(c, channel->name, mask, 0);
}

// pop [delay] [channel] nick
int dopopcommand(CommandArgs& a) {
    Client& c = a.c;
    std::size_t i = 1;
    int delay = kDefaultPopDelay;
    if (is_digits(a.word(i), 3)) delay = std::atoi(a.words[i++].c_str());
    WindowRecord* channel = target_channel(a, i);
    if (channel == nullptr || !a.has(i) || a.has(i + 1)) return command_error(a, "* /pop: invalid parameters");
    if (!require_connection(c)) return kRunError;
    if (!opped(c, *channel)) return command_error(a, "*** You are not an Op on " + channel->name);
    pop(c, delay, channel->name, a.word(i));
    return kRunDone;
}

} // namespace orlo
