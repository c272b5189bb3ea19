// list [parameters]: without parameters the list options dialog, whose OK
// starts the listing; with parameters they go to the server's LIST as they
// are. The replies fill the channels list window (irc/channels_list.cpp).
#include "commands/list_command.h"

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "config/options.h"
#include "config/settings_io.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "net/send_path.h"

namespace orlo {

namespace {

// [ChannelsList] lines: "include words...", "exclude words...", "file 1".
constexpr std::string_view kInclude = "include";
constexpr std::string_view kExclude = "exclude";
constexpr std::string_view kFile = "file";

// Splits on whitespace and lower-cases each word, so "Foo  #Bar" gives {"foo", "#bar"} and blank
// text gives an empty vector.
std::vector<std::string> lower_words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        for (char& ch : w) ch = to_lower_ascii(ch);
        out.push_back(std::move(w));
    }
    return out;
}

// The text after the line's first word when that word is `key`.
bool entry_value(const std::string& line, std::string_view key, std::string& value) {
    // The first word is compared without regard to case, so "Include #a #b" gives "#a #b" for
    // kInclude, while "includes x" does not match; a line holding only the key gives an empty
    // value.
    const std::size_t blank = line.find(' ');
    if (!equals_nocase(std::string_view(line).substr(0, blank), key)) return false;
    value = blank == std::string::npos ? "" : line.substr(blank + 1);
    return true;
}

void report_save(Client& c, const WriteResult& r) {
    // Success prints nothing; a failure goes to the status window and the caller carries on.
    if (!r.ok()) Pp(c, c.status_window(), "* Unable to save the channels list options: " + r.error, c.colours.INFO);
}

} // namespace

ListDialogData list_dialog_data(const Client& c) {
    const Settings& s = c.settings;
    ListDialogData d;
    d.min_users = s.listmin;
    d.max_users = s.listmax;
    d.match_topics = s.matchtext != 0;
    d.hide_non_alnum = s.hnanc != 0;
    d.unsorted = s.dscl != 0;
    // A later line with the same key overwrites an earlier one, and the file flag is set only by a
    // value of exactly "1".
    for (const DisplayLine& line : s.channels_list) {
        std::string value;
        if (entry_value(line.text, kInclude, value)) d.include = value;
        else if (entry_value(line.text, kExclude, value)) d.exclude = value;
        else if (entry_value(line.text, kFile, value)) d.list_file = value == "1";
    }
    return d;
}

void start_channels_list(Client& c, const ListDialogData& d) {
    Settings& s = c.settings;
    s.listmin = d.min_users;
    s.listmax = d.max_users;
    s.matchtext = d.match_topics ? 1 : 0;
    s.hnanc = d.hide_non_alnum ? 1 : 0;
    s.dscl = d.unsorted ? 1 : 0;
    // [ChannelsList] is rebuilt from scratch, and empty values add no line, so an empty include,
    // an empty exclude or an unset file flag leaves nothing behind to read back.
    s.channels_list.freelines();
    const auto add = [&](std::string_view key, const std::string& value) {
        if (value.empty()) return;
        DisplayLine line;
        line.text = std::string(key) + " " + value;
        s.channels_list.push_back(std::move(line));
    };
    add(kInclude, d.include);
    add(kExclude, d.exclude);
    add(kFile, d.list_file ? "1" : "");
    // Both saves are tried and reported separately; neither failure stops the listing.
    report_save(c, saveoptions(s, c.profile, c.paths.szINI));
    report_save(c, savelists(s, c.profile, c.paths));

    ChannelsListOptions& o = c.listing.options;
    // The filters are stored lower-cased word by word, so "#Foo Bar" becomes {"#foo", "bar"}.
    o.include = lower_words(d.include);
    o.exclude = lower_words(d.exclude);
    o.list_file = d.list_file;
    // The options are stored even when not connected; LIST goes out only when require_connection
    // passes.
    if (require_connection(c)) (void)Sendline(c, "LIST\n", 0);
}

int dolistcommand(CommandArgs& a) {
    Client& c = a.c;
    if (!require_connection(c)) return kRunError;
    // Parameters skip the dialog and its stored options and go to the server unchanged.
    if (a.has(1)) {
        send_line(a, "LIST " + a.from(1) + "\n");
        return kRunDone;
    }
    c.ui.list_dialog(list_dialog_data(c));
    return kRunDone;
}

} // namespace orlo
