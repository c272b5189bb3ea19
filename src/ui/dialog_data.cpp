/*
 * Turns the dialog data into plain text for front ends that report rather than show a dialog.
 * user_info_lines makes one labelled line for each non-empty whois field, and the two summary
 * functions each build a single line. Each function reads only its argument and keeps no state, so
 * they can be called in any order.
 */
#include "ui/dialog_data.h"

namespace orlo {

std::vector<std::string> user_info_lines(const UserInfo& info) {
    // A nick not found gives only this line, whatever the other fields hold.
    if (info.no_such_user) return {"No such user on IRC"};
    std::vector<std::string> lines;
    // Empty values are skipped, so the lines follow the order of the calls below, with gaps closed
    // up.
    const auto add = [&](const char* label, const std::string& value) {
        if (!value.empty()) lines.push_back(std::string(label) + ": " + value);
    };
    add("Address", info.address);
    add("Name", info.name);
    add("Server", info.server);
    add("Status", info.oper);
    add("Idle", info.idle);
    add("Channels", info.channels);
    add("Away", info.away);
    add("Help", info.help);
    return lines;
}

std::string channel_dialog_summary(const ChannelDialogData& d) {
    // For example, channel "#a", topic "hi" and flags "nt" start the line as #a: topic "hi", modes
    // +nt. Empty flags still leave a bare "+".
    std::string text = d.channel + ": topic \"" + d.topic + "\", modes +" + d.flags;
    if (!d.key.empty()) text += ", key " + d.key;
    // Only a positive limit is shown; 0 and negative values are left out.
    if (d.limit > 0) text += ", limit " + std::to_string(d.limit);
    text += ", " + std::to_string(d.bans.size()) + (d.bans.size() == 1 ? " ban" : " bans");
    // With bans "a!*@*\t(x, y)" and "b" the line ends ", 2 bans: a!*@*, b", because ban_mask drops
    // everything from the tab on. With no bans it ends ", 0 bans".
    for (std::size_t i = 0; i < d.bans.size(); ++i) text += (i == 0 ? ": " : ", ") + ban_mask(d.bans[i]);
    return text;
}

std::string list_dialog_summary(const ListDialogData& d) {
    // The defaults give "users 3-999".
    std::string text = "users " + std::to_string(d.min_users) + "-" + std::to_string(d.max_users);
    if (!d.include.empty()) text += ", with \"" + d.include + "\"";
    if (!d.exclude.empty()) text += ", without \"" + d.exclude + "\"";
    if (d.match_topics) text += ", topics searched";
    if (d.hide_non_alnum) text += ", symbol names hidden";
    if (d.unsorted) text += ", unsorted";
    if (d.list_file) text += ", written to channels.txt";
    return text;
}

} // namespace orlo
