/*
 * Builds the channels list window from 322 replies. ResetListWindow opens or clears the window and
 * zeroes the counters. add_list_entry counts each reply, filters it with wanted() and inserts kept
 * rows through add_row. FinishListWindow closes the optional channels.txt and ends the listing.
 * All of them share c.listing (InListing, shown, received, file), and a 322 arriving while no
 * listing is running starts one.
 */
#include "irc/channels_list.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/client.h"
#include "core/text.h"
#include "display/window_maker.h"
#include "irc/parser.h"

namespace orlo {

namespace {

constexpr const char* kListWindowName = "Channels List";

// The title only changes while the list window still exists; a missing window is skipped without
// error.
void set_title(Client& c, const std::string& title) {
    if (WindowRecord* w = c.windows.findhwnd(c.windows.listwin)) c.ui.title_changed(*w, title);
}

void set_count_title(Client& c) {
    char buf[64];
    // For example, 12 rows kept out of 340 received gives "12/340 Channels".
    std::snprintf(buf, sizeof buf, "%d/%d Channels", c.listing.shown, c.listing.received);
    set_title(c, buf);
}

// Empty words are skipped, since find of an empty string succeeds at position 0 and would
// otherwise match every entry.
bool contains_any(const std::string& text, const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return !w.empty() && text.find(w) != std::string::npos; });
}

bool alnum(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// Checks run in order. First the user count must lie in [listmin, listmax] inclusive, so with
// listmin 5 a count of 3 is rejected. Next, hnanc rejects names whose character after the prefix
// is not a letter or digit. Last come the word lists. The caller guarantees the name has at least
// 2 characters for channel[1].
bool wanted(const Client& c, const std::string& channel, long users, const char* topic) {
    const Settings& s = c.settings;
    if (users < s.listmin || users > s.listmax) return false;
    if (s.hnanc && !alnum(channel[1])) return false;
    std::string text = channel;
    if (s.matchtext && topic != nullptr) {
        text += ' ';
        text += topic;
    }
    // The text is lower-cased to match the lower-case option words.
    for (char& ch : text) ch = to_lower_ascii(ch);
    const ChannelsListOptions& o = c.listing.options;
    if (contains_any(text, o.exclude)) return false;
    // An exclude hit wins over include; an empty include list keeps everything not excluded.
    return o.include.empty() || contains_any(text, o.include);
}

// With dscl set, rows are appended in arrival order. Otherwise each row goes before the first row
// that compares greater, so it lands after any rows equal to it.
void add_row(Client& c, WindowRecord& w, const std::string& row) {
    LineList& items = w.items;
    auto position = items.end();
    if (!c.settings.dscl) {
        // List-box order: by text ignoring case, equal rows in arrival order.
        position = std::find_if(items.begin(), items.end(),
                                [&](const DisplayLine& n) { return compare_nocase(n.text, row) > 0; });
    }
    DisplayLine line;
    line.text = row;
    line.value = static_cast<std::uint32_t>(c.colours.LBOXTEXT);
    line.flag = items.empty() ? 1 : 0; // the first row shown is selected
    LineList one;
    one.push_back(std::move(line));
    items.iline(position, std::move(one));
}

} // namespace

// If the window is gone, a new one is made and its handle stored in listwin; otherwise its rows
// are freed and the UI told. The previous file is closed before the optional reopen in "w" mode,
// so channels.txt is truncated for each listing. A failed fopen leaves file null, and
// add_list_entry then writes nothing.
void ResetListWindow(Client& c) {
    ChannelsListing& l = c.listing;
    WindowRecord* w = c.windows.findhwnd(c.windows.listwin);
    if (w == nullptr) {
        c.windows.listwin = MakeNewWindow(c, kListWindowName, WindowKind::ChannelsList, 0);
        w = c.windows.findhwnd(c.windows.listwin);
    } else {
        w->items.freelines();
        c.ui.items_changed(*w);
    }
    l.InListing = true;
    l.shown = 0;
    l.received = 0;
    l.file.reset();
    set_title(c, "Listing channels");
    set_count_title(c);
    if (l.options.list_file) l.file.reset(std::fopen((c.paths.szPATH + "channels.txt").c_str(), "w"));
}

// The count title is set here because add_list_entry only refreshes it on every tenth entry.
void FinishListWindow(Client& c) {
    ChannelsListing& l = c.listing;
    l.file.reset();
    set_count_title(c);
    l.InListing = false;
}

void add_list_entry(Client& c, const ParsedLine& p) {
    ChannelsListing& l = c.listing;
    // A 322 without a preceding listing start still opens and resets the window.
    if (!l.InListing) ResetListWindow(c);
    const int trailing = p.trailing;
    // Without a topic the channel and count are the last two parameters.
    int end = trailing;
    if (end == 0) {
        while (end < static_cast<int>(kMaxTokens) && p.tk[end] != nullptr) ++end;
    }
    // For example, if the topic is token 5, the channel is token 3 and the count token 4. An end
    // below 5 leaves no room, and the reply is dropped without being counted.
    if (end - 2 < 3) return;
    const std::string channel = p.tk[end - 2];
    const char* count = p.tk[end - 1];
    // An empty trailing parameter counts as no topic.
    const char* topic = trailing != 0 && *p.tk[trailing] != '\0' ? p.tk[trailing] : nullptr;
    // The received count is raised before the name check, so rejected names still count.
    ++l.received;
    // Kept names have 2 to 25 characters and start with a channel prefix.
    if (channel.size() < 2 || channel.size() > 25 || chanprefix(channel) == 0) return;
    // A count with no leading digits parses as 0 and is then judged against listmin.
    const long users = std::strtol(count, nullptr, 10);
    if (wanted(c, channel, users, topic)) {
        ++l.shown;
        WindowRecord* w = c.windows.findhwnd(c.windows.listwin);
        // The row has a leading blank and tab-separated columns for name, count and optional
        // topic; the file line below uses blanks instead.
        std::string row = " " + channel + "\t" + count;
        if (topic != nullptr) row += std::string("\t") + topic;
        if (w != nullptr) {
            add_row(c, *w, row);
            c.ui.items_changed(*w);
        }
        if (l.file) {
            if (topic != nullptr)
                std::fprintf(l.file.get(), "%s %s %s\n", channel.c_str(), count, topic);
            else
                std::fprintf(l.file.get(), "%s %s\n", channel.c_str(), count);
        }
    }
    // The title is refreshed every tenth received entry rather than on each one.
    if (l.received % 10 == 0) set_count_title(c);
}

} // namespace orlo
