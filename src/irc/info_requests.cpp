/*
 * Bookkeeping for replies that feed dialogs. start_channel_info and channel_info_wait track one
 * pending ban-list request against kChannelInfoWait. channel_dialog_data builds the channel dialog
 * from the window's topic and modes. start_user_info claims the whois replies for one nick.
 */
#include "irc/info_requests.h"

#include "core/client.h"

namespace orlo {

void start_channel_info(Client& c, const std::string& channel) {
    ChannelInfoRequest& r = c.numerics.chaninfo;
    r.collecting = true;
    r.channel = channel;
    r.started = c.clock().monotonic();
    // Bans from an earlier request are dropped, so only this channel's replies collect.
    r.bans.clear();
}

int channel_info_wait(const Client& c) {
    const ChannelInfoRequest& r = c.numerics.chaninfo;
    if (!r.collecting) return 0;
    const MonoTime left = r.started + kChannelInfoWait - c.clock().monotonic();
    if (left.count() <= 0) return 0;
    // The result rounds up to whole seconds, so 1500 ms left gives 2.
    return static_cast<int>((left.count() + 999) / 1000);
}

ChannelDialogData channel_dialog_data(Client& c, const std::string& channel, const std::vector<std::string>& bans) {
    ChannelDialogData d;
    d.channel = channel;
    d.bans = bans;
    const WindowRecord* w = c.windows.exists(channel);
    // Without a window, the dialog gets only the channel name and the bans.
    if (w == nullptr) return d;
    d.topic = w->topic;
    // The mode text reads "[+letters limit key]".
    std::string letters = w->modes;
    if (letters.rfind("[+", 0) == 0) letters.erase(0, 2);
    // For example, "[+ntlk 50 key]" gives letters "ntlk": l and k take the window's limit and key,
    // and flags becomes "nt".
    letters = letters.substr(0, letters.find_first_of(" ]"));
    for (const char ch : letters) {
        if (ch == 'l') d.limit = w->limit;
        else if (ch == 'k') d.key = w->key;
        else d.flags += ch;
    }
    return d;
}

void start_user_info(Client& c, const std::string& nick) {
    UserInfoLookup& l = c.numerics.abook;
    l.active = true;
    l.info = UserInfo{};
    l.info.nick = nick;
}

} // namespace orlo
