/*
 * Keeps the ignore, protect and auto-op lists as lines of comma-joined fields, a mask or nick
 * first, and answers look-ups against them. Ignore and auto-op masks match addresses by wildcard.
 * Protect entries match a nick exactly, and a protect or auto-op entry with no channel fields
 * applies on every channel. All three lists are edited through one add/remove walk that merges or
 * removes fields and reports the outcome in each list's own words. Timed ignores are kept as
 * separate mask nodes counted down once per tick by `timed_ignore_tick`, and `arignore` keeps them
 * in step with the permanent entries.
 */
#include "irc/protection_lists.h"

#include <cstdint>

#include "core/client.h"
#include "core/text.h"
#include "irc/fold.h"
#include "display/print.h"
#include "irc/masks.h"

namespace orlo {

namespace {

std::string_view first_field(std::string_view entry) { return entry.substr(0, entry.find(',')); }

// The words of a comma-separated list, empty words left out.
std::vector<std::string> fields(std::string_view list) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i <= list.size()) {
        std::size_t end = list.find(',', i);
        if (end == std::string_view::npos) end = list.size();
        if (end > i) out.emplace_back(list.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

// Everything after the mask. An entry with no comma has no fields.
std::vector<std::string> rest_fields(std::string_view entry) {
    const std::size_t comma = entry.find(',');
    return comma == std::string_view::npos ? std::vector<std::string>{} : fields(entry.substr(comma + 1));
}

bool has_wildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// The channel rule of protect and auto-op entries.
bool applies_to(std::string_view entry, std::string_view channel) {
    const auto channels = rest_fields(entry);
    if (channels.empty() || channel.empty()) return true;
    for (const std::string& ch : channels)
        if (equals_nocase(ch, channel)) return true;
    return false;
}

// Found by address, since the look-ups hand out pointers to the list's own lines.
LineList::iterator find_entry(LineList& list, const DisplayLine* entry) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (&*it == entry) return it;
    return list.end();
}

// The texts one list kind reports with.
struct ListWords {
    const char* added;
    const char* updated;
    const char* missing;
    const char* removed;
};

constexpr ListWords kIgnoreWords{"*** Added %s to ignore list", "*** Updated ignore switches for %s",
                                 "*** %s isn't in ignore list", "*** Removed %s from ignore list"};
constexpr ListWords kAutoWords{"*** Added %s to auto-op list", "*** Updated auto-op channels for %s",
                               "*** %s isn't in auto-op list", "*** Removed %s from auto-op list"};
constexpr ListWords kProtectWords{"*** Added %s to protect list", "*** Updated protect channels for %s",
                                  "*** %s isn't in protect list", "*** Removed %s from protect list"};

// Replaces only the first "%s"; every format above has exactly one.
std::string fill(const char* format, std::string_view mask) {
    std::string out(format);
    out.replace(out.find("%s"), 2, mask);
    return out;
}

void say(Client& c, bool report, const std::string& text) {
    if (report) Pp(c, c.status_window(), text, c.colours.INFO2);
}

// The shared add/remove walk of the three lists: 1 added or updated,
// 2 removed, 3 reduced, 0 nothing.
int add_or_remove(Client& c, LineList& list, const DisplayLine* existing, int mode, const std::string& mask,
                  std::string_view given, const ListWords& words, bool report, const std::string* timed_added) {
    // Toggling removes an entry that exists and adds one that does not.
    if (mode == 0) mode = existing != nullptr ? 2 : 1;
    const auto old = existing != nullptr ? find_entry(list, existing) : list.end();
    const auto old_fields = old != list.end() ? rest_fields(old->text) : std::vector<std::string>{};
    const auto new_fields = fields(lower_ascii(given));
    if (mode == 1) {
        std::string entry = mask;
        // Adding merges fields only when both sides have some: old "a!*@*,#x" given "#y,#x"
        // becomes "a!*@*,#x,#y". If either side is empty, the given fields alone are kept, so
        // adding with no fields turns an entry into one with no fields. The new key is always
        // `mask`.
        if (!old_fields.empty() && !new_fields.empty()) {
            for (const std::string& f : old_fields) entry += "," + f;
            for (const std::string& f : new_fields) {
                bool present = false;
                for (const std::string& o : old_fields) present = present || o == f;
                if (!present) entry += "," + f;
            }
        } else if (!given.empty()) {
            entry += given.front() == ',' ? lower_ascii(given) : "," + lower_ascii(given);
        }
        // The old line is removed and a new one added in its place, so the result is reported as
        // an update rather than an addition.
        if (old != list.end()) list.rline(old);
        list.aline(entry, false, 0);
        say(c, report, old != list.end() ? fill(words.updated, mask) : timed_added != nullptr ? *timed_added : fill(words.added, mask));
        return 1;
    }
    if (old == list.end()) {
        say(c, report, fill(words.missing, mask));
        return 0;
    }
    std::string reduced;
    // Removal drops the given fields: old "a!*@*,#x,#y" minus "#x" leaves "a!*@*,#y" (3). Given no
    // fields, or every old field dropped, the whole entry goes (2). Fields not present leave the
    // rest rewritten unchanged, still reported as updated.
    if (!old_fields.empty() && !new_fields.empty()) {
        for (const std::string& f : old_fields) {
            bool dropped = false;
            for (const std::string& n : new_fields) dropped = dropped || n == f;
            if (!dropped) reduced += "," + f;
        }
    }
    list.rline(old);
    if (reduced.empty()) {
        say(c, report, fill(words.removed, mask));
        return 2;
    }
    list.aline(mask + reduced, false, 0);
    say(c, report, fill(words.updated, mask));
    return 3;
}

void complete_mask(std::string& mask) {
    // "bob" becomes "bob!*@*"; any mask with a "!" is kept as given.
    if (mask.find('!') == std::string::npos) mask += "!*@*";
}

void drop_timed(Client& c, std::string_view mask) {
    LineList& timed = c.protection.szunignore;
    // Removes every timed node for the mask, compared case-insensitively, continuing from the
    // iterator `rline` returns.
    for (auto it = timed.begin(); it != timed.end();) it = equals_nocase(it->text, mask) ? timed.rline(it) : std::next(it);
}

} // namespace

const DisplayLine* doignore(Client& c, std::string_view address, std::string_view type) {
    if (address.empty()) return nullptr;
    for (const DisplayLine& entry : c.settings.szignore) {
        const std::string_view mask = first_field(entry.text);
        bool matches;
        // With a type, the entry's mask is matched by wildcard. With no type (the editing
        // look-up), a mask containing "*" or "?" must equal the address exactly, so one pattern
        // does not select another.
        if (!type.empty()) matches = findmatch(mask, address);
        else if (has_wildcard(mask)) matches = equals_nocase(mask, address);
        else matches = findmatch(mask, address);
        if (!matches) continue;
        if (type.empty()) return &entry;
        const auto types = rest_fields(entry.text);
        // An entry with no type fields ignores every type.
        if (types.empty()) return &entry;
        // Types are found by substring search of the lowered fields after the mask, with "all"
        // matching any type. Entry "*!*@h,private,ctcp" matches "ctcp" but not "notice".
        const std::string all = lower_ascii(std::string_view(entry.text).substr(mask.size()));
        if (all.find("all") != std::string::npos || all.find(lower_ascii(type)) != std::string::npos) return &entry;
    }
    return nullptr;
}

bool ignoring(Client& c, const ParsedLine& line, std::string_view type) {
    // False while ignoring is off, or for a line with no sender address or nick.
    if (c.settings.ignore == 0 || !line.has_address() || line.tk[0] == nullptr) return false;
    std::string address = line.tk[0];
    address += '!';
    address += line.userhost;
    return doignore(c, lower_ascii(address), type) != nullptr;
}

void arignore(Client& c, int mode, std::string& mask, std::string_view types, int seconds, bool report) {
    if (mask.empty()) return;
    complete_mask(mask);
    const DisplayLine* existing = doignore(c, mask, {});
    std::string timed_text;
    if (seconds > 0) timed_text = "*** Added " + mask + " to ignore list for " + std::to_string(seconds) + " secs";
    const int done = add_or_remove(c, c.settings.szignore, existing, mode, mask, types, kIgnoreWords, report,
                                   seconds > 0 ? &timed_text : nullptr);
    // A timed node must never outlive a permanent ignore of its mask: adding
    // without seconds, or removing, drops it.
    if (done == 1) {
        if (seconds > 0) addunignore(c, mask, seconds);
        else drop_timed(c, mask);
        // Adding any ignore turns ignoring on.
        c.settings.ignore = 1;
    } else if (done == 2) {
        drop_timed(c, mask);
    }
}

void addunignore(Client& c, std::string_view mask, int seconds) {
    // At most one timed node per mask: a new timer replaces the old one.
    drop_timed(c, mask);
    c.protection.szunignore.aline(mask, false, static_cast<std::uint32_t>(seconds));
}

void unignoreall(Client& c) {
    while (!c.protection.szunignore.empty()) {
        std::string mask = c.protection.szunignore.front().text;
        arignore(c, 2, mask, {}, 0, false); // also drops the timed node
        // Needed when the ignore entry is already gone. `arignore` then removes nothing and leaves
        // the node, and without this call the loop would never end.
        drop_timed(c, mask);
    }
}

void timed_ignore_tick(Client& c) {
    std::vector<std::string> expired;
    // The count is stored unsigned but read as signed, so a node at 1 reaches 0 and expires, and
    // one already at 0 goes to -1 and also expires.
    for (DisplayLine& node : c.protection.szunignore) {
        const auto left = static_cast<std::int32_t>(node.value) - 1;
        node.value = static_cast<std::uint32_t>(left);
        if (left <= 0) expired.push_back(node.text);
    }
    // Expired masks are collected first and removed after the walk, so the list is not changed
    // while it is being iterated. Each removal is reported.
    for (std::string& mask : expired) {
        drop_timed(c, mask);
        arignore(c, 2, mask, {}, 0, true);
    }
}

// Protect entries hold a nick, compared case-insensitively and without wildcards.
const DisplayLine* findprotect(Client& c, std::string_view nick) {
    for (const DisplayLine& entry : c.settings.szprotect)
        if (equals_nocase(first_field(entry.text), nick)) return &entry;
    return nullptr;
}

const DisplayLine* doprotectnick(Client& c, std::string_view nick, std::string_view channel) {
    const DisplayLine* entry = findprotect(c, nick);
    return entry != nullptr && applies_to(entry->text, channel) ? entry : nullptr;
}

void arprotect(Client& c, int mode, std::string& nick, std::string_view channels, bool report) {
    if (nick.empty()) return;
    if (add_or_remove(c, c.settings.szprotect, findprotect(c, nick), mode, nick, channels, kProtectWords, report,
                      nullptr) == 1)
        c.settings.protect = 1;
}

// The first auto-op entry whose mask pattern matches the address wins.
const DisplayLine* findop(Client& c, std::string_view address) {
    for (const DisplayLine& entry : c.settings.szop)
        if (findmatch(first_field(entry.text), address)) return &entry;
    return nullptr;
}

const DisplayLine* doopnick(Client& c, std::string_view address, std::string_view channel) {
    const DisplayLine* entry = findop(c, address);
    return entry != nullptr && applies_to(entry->text, channel) ? entry : nullptr;
}

void arauto(Client& c, int mode, std::string& mask, std::string_view channels, bool report) {
    if (mask.empty()) return;
    complete_mask(mask);
    // Removal and toggling look for the entry of exactly this mask; adding
    // merges into the first entry whose pattern covers it.
    const DisplayLine* existing = nullptr;
    for (const DisplayLine& entry : c.settings.szop)
        if (equals_nocase(first_field(entry.text), mask)) {
            existing = &entry;
            break;
        }
    // Only adding falls back to a covering pattern. That entry's mask is then replaced by the new
    // mask in `add_or_remove`.
    if (mode == 1 && existing == nullptr) existing = findop(c, mask);
    if (add_or_remove(c, c.settings.szop, existing, mode, mask, channels, kAutoWords, report, nullptr) == 1)
        c.settings.doop = 1;
}

} // namespace orlo
