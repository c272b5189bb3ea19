#pragma once
// Requests whose replies fill a dialog instead of the status window: the
// channel dialog's ban list (367/368) and a user-info look-up (whois).
#include <string>
#include <vector>

#include "platform/clock.h"
#include "ui/dialog_data.h"

namespace orlo {

struct Client;

// How long a ban-list request blocks a new one when its end never comes.
inline constexpr MonoTime kChannelInfoWait{20000};

struct ChannelInfoRequest {
    bool collecting = false;
    std::string channel;
    MonoTime started{0};
    std::vector<std::string> bans; // "mask\t(setter, date)"
};

struct UserInfoLookup {
    bool active = false;
    UserInfo info;
};

// Starts collecting the ban list of a channel for its dialog.
void start_channel_info(Client& c, const std::string& channel);
// Seconds a new request still has to wait for the pending one; 0 when none
// is pending or it has waited long enough.
int channel_info_wait(const Client& c);
// The dialog's data from the channel window and the collected bans.
ChannelDialogData channel_dialog_data(Client& c, const std::string& channel,
                                      const std::vector<std::string>& bans);

// Claims the whois replies for nick until their end, then shows them.
void start_user_info(Client& c, const std::string& nick);

} // namespace orlo
