#pragma once
// What the channel, channels-list and user-info dialogs show. The front end
// edits a copy and hands it back to the core (commands/channel_dialog.h,
// commands/list_command.h); nothing here knows a widget.
#include <string>
#include <vector>

namespace orlo {

struct ChannelDialogData {
    std::string channel;
    std::string topic;
    std::string flags;             // mode letters without k and l, e.g. "nt"
    std::string key;               // empty: no key
    int limit = 0;                 // 0: no limit
    std::vector<std::string> bans; // "mask\t(setter, date)", or the mask alone

    bool operator==(const ChannelDialogData&) const = default;
};

// The mask of a ban-list entry (the text before its tab).
inline std::string ban_mask(const std::string& entry) { return entry.substr(0, entry.find('\t')); }

struct ListDialogData {
    int min_users = 3;
    int max_users = 999;
    bool match_topics = false;  // include and exclude words are searched in topics too
    bool hide_non_alnum = true; // hide channels whose name starts with a symbol
    bool unsorted = false;      // keep the server's order
    bool list_file = false;     // also write the shown channels to channels.txt
    std::string include;        // blank-separated words; a channel must hold one
    std::string exclude;        // blank-separated words; a channel must hold none

    bool operator==(const ListDialogData&) const = default;
};

// A user's whois entry, gathered for the user-info window.
struct UserInfo {
    std::string nick;
    std::string address;  // user@host
    std::string name;     // full name
    std::string server;   // "server description"
    std::string oper;     // "IRC Operator" when the user is one
    std::string idle;     // idle time and sign-on
    std::string channels;
    std::string away;
    std::string help;
    bool no_such_user = false;

    bool operator==(const UserInfo&) const = default;
};

// The entries of a user-info window as labelled lines ("Address: u@h"),
// empty entries left out; "No such user on IRC" for a nick not found.
std::vector<std::string> user_info_lines(const UserInfo& info);

// One line saying what the channel dialog shows, for front ends that
// report it instead of showing it.
std::string channel_dialog_summary(const ChannelDialogData& d);

// The same for the channels-list options.
std::string list_dialog_summary(const ListDialogData& d);

} // namespace orlo
