// channel [#channel]: asks the server for the ban list and opens the channel
// dialog once the list is complete (irc/number_info.cpp); the dialog's
// changes go back to the server from here.
#include "commands/channel_dialog.h"

#include <algorithm>
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/client.h"
#include "display/print.h"
#include "irc/info_requests.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// Bans removed with one MODE line: servers take three mode parameters at least.
constexpr std::size_t kMasksPerLine = 3;

// Returns each character of `from` that is missing from `in`, once, in order of first appearance.
// For example, from "ntk" in "nt" gives "k", and from "nnm" in "" gives "nm".
std::string letters_missing(const std::string& from, const std::string& in) {
    std::string out;
    for (const char ch : from)
        if (in.find(ch) == std::string::npos && out.find(ch) == std::string::npos) out += ch;
    return out;
}

} // namespace

std::vector<std::string> channel_changes(const ChannelDialogData& before, const ChannelDialogData& after) {
    std::vector<std::string> lines;
    const std::string& ch = before.channel;
    if (after.topic != before.topic) lines.push_back("TOPIC " + ch + " :" + after.topic + "\n");
    // If flags go from "ns" to "nt", added is "t" and removed is "s", giving the single line "MODE
    // #c +t-s".
    const std::string added = letters_missing(after.flags, before.flags);
    const std::string removed = letters_missing(before.flags, after.flags);
    if (!added.empty() || !removed.empty()) {
        std::string modes;
        if (!added.empty()) modes += "+" + added;
        if (!removed.empty()) modes += "-" + removed;
        lines.push_back("MODE " + ch + " " + modes + "\n");
    }
    // When the key changes, the old key is removed with -k before the new one is set with +k.
    if (after.key != before.key) {
        if (!before.key.empty()) lines.push_back("MODE " + ch + " -k " + before.key + "\n");
        if (!after.key.empty()) lines.push_back("MODE " + ch + " +k " + after.key + "\n");
    }
    // A limit of zero or below clears the limit with -l.
    if (after.limit != before.limit) {
        lines.push_back(after.limit > 0 ? "MODE " + ch + " +l " + std::to_string(after.limit) + "\n"
                                        : "MODE " + ch + " -l\n");
    }
    // Bans are compared by ban_mask, so an entry whose mask is still in the list counts as kept. A
    // mask listed twice is removed only once.
    std::vector<std::string> gone;
    for (const std::string& entry : before.bans) {
        const std::string mask = ban_mask(entry);
        const bool kept = std::any_of(after.bans.begin(), after.bans.end(),
                                      [&](const std::string& e) { return ban_mask(e) == mask; });
        if (!kept && std::find(gone.begin(), gone.end(), mask) == gone.end()) gone.push_back(mask);
    }
    // Removed masks go out in chunks of kMasksPerLine. For example, five masks give "-bbb m1 m2
    // m3" and then "-bb m4 m5".
    for (std::size_t i = 0; i < gone.size(); i += kMasksPerLine) {
        const std::size_t n = std::min(kMasksPerLine, gone.size() - i);
        std::string line = "MODE " + ch + " -" + std::string(n, 'b');
        for (std::size_t j = i; j < i + n; ++j) line += " " + gone[j];
        lines.push_back(line + "\n");
    }
    return lines;
}

void apply_channel_dialog(Client& c, const ChannelDialogData& before, const ChannelDialogData& after) {
    const std::vector<std::string> lines = channel_changes(before, after);
    // When nothing changed, the function returns before require_connection, so no "not connected"
    // line appears. Lines are sent with flood flag 0.
    if (lines.empty() || !require_connection(c)) return;
    for (const std::string& line : lines) (void)Sendline(c, line, 0);
}

int dochannelcommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    // Without an argument, the channel is the window the command runs in.
    const WindowRecord* w = a.has(1) ? c.windows.exists(a.words[1]) : a.window();
    if (w == nullptr || w->kind != WindowKind::Channel)
        return command_error(a, "* /channel: you're not on a channel");
    // While an earlier request is still waited on, only the remaining wait is shown and nothing is
    // sent.
    if (const int wait = channel_info_wait(c); wait > 0) {
        Pp(c, a.window(), "*** Waiting " + std::to_string(wait) + "s for reply to previous request...",
           c.colours.INFO);
        return kRunDone;
    }
    const std::string channel = w->name;
    // Records which channel the coming ban list belongs to. The MODE +b sent after it is the
    // request for that list.
    start_channel_info(c, channel);
    if (!a.quiet) Pp(c, a.window(), "*** Retrieving " + channel + " channel info...", c.colours.INFO);
    send_line(a, "MODE " + channel + " +b\n");
    return kRunDone;
}

} // namespace orlo
