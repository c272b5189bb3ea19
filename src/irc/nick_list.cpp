#include "irc/nick_list.h"

#include <algorithm>
#include <iterator>

#include "core/client.h"
#include "core/text.h"
#include "irc/fold.h"
#include "irc/channel_state.h"

namespace orlo {

namespace {

int group_of(int status) { return status == kOperator ? 0 : status == kVoiced ? 1 : 2; }

char default_prefix(int status) { return status == kOperator ? '@' : status == kVoiced ? '+' : 0; }

bool storable(std::string_view nick) { return !nick.empty() && nick.size() < kNickLimit; }

// Status prefix a ranks above b: in the server's order when it announces
// both, else in the usual order (a server may use '%' unannounced).
bool ranks_above(const ServerFeatures& f, char a, char b) {
    const std::size_t ia = f.prefix_chars.find(a), ib = f.prefix_chars.find(b);
    if (ia != std::string::npos && ib != std::string::npos) return ia < ib;
    constexpr std::string_view kUsual = "~&@%+";
    return std::min(kUsual.find(a), kUsual.size()) < std::min(kUsual.find(b), kUsual.size());
}

// Adds a prefix to a held set, keeping it highest first.
void hold(const ServerFeatures& f, std::string& held, char prefix) {
    if (prefix == 0 || held.find(prefix) != std::string::npos) return;
    std::size_t at = 0;
    while (at < held.size() && !ranks_above(f, prefix, held[at])) ++at;
    held.insert(at, 1, prefix);
}

// The status the highest held prefix gives.
int held_status(const ServerFeatures& f, std::string_view held) {
    if (held.empty()) return kMember;
    const int s = prefix_status(f, held.front());
    return s != 0 ? s : held.front() == '@' ? kOperator : kVoiced;
}

// The index still describes these rows: same count, and the first row is
// the first the index knows. No look-up by nick: this runs on every call.
bool index_matches(NickIndex& x, LineList& rows) {
    if (x.by_nick.size() != rows.size()) return false;
    return rows.empty() || x.order.begin()->second == rows.begin();
}

void link_channel(NickChannels& m, std::string_view nick, WindowHandle h) {
    auto found = m.find(nick);
    if (found == m.end()) found = m.emplace(std::string(nick), std::vector<WindowHandle>{}).first;
    found->second.push_back(h);
}

void unlink_channel(NickChannels& m, std::string_view nick, WindowHandle h) {
    const auto found = m.find(nick);
    if (found == m.end()) return;
    std::erase(found->second, h);
    if (found->second.empty()) m.erase(found);
}

void unlink_all(NickChannels& m, const NickIndex& x, WindowHandle h) {
    for (const auto& entry : x.by_nick) unlink_channel(m, entry.first, h);
}

// Returns false when it had to drop rows (empty, too long or doubled nicks).
bool rebuild(NickChannels& m, WindowHandle h, NickIndex& x, LineList& rows) {
    unlink_all(m, x, h);
    bool kept_all = true;
    x.order.clear();
    x.by_nick.clear();
    x.view = {};
    for (auto row = rows.begin(); row != rows.end();) {
        if (!storable(row->text) || x.by_nick.contains(row->text)) {
            row = rows.rline(row);
            kept_all = false;
            continue;
        }
        auto place =
            x.order.insert({NickIndex::Key{group_of(static_cast<int>(row->value)), row->text, x.next_seq++}, row}).first;
        const char shown = static_cast<char>(row->reserved[1]);
        x.by_nick.emplace(row->text, NickIndex::Entry{row, place, shown != 0 ? std::string(1, shown) : std::string()});
        link_channel(m, row->text, h);
        ++row;
    }
    return kept_all;
}

// Tells the front end of the row now at `place`, by its number counted from 0.
void tell_row(Client& c, WindowRecord& w, const NickIndex& x, RowChange change, NickIndex::Order::iterator place,
              const DisplayLine* row) {
    if (c.ui.follows_rows()) c.ui.item_row_changed(w, change, x.order.order_of_key(place->first), row);
}

// The rows from `from` to `to` lie within `rows` rows of each other.
bool within_rows(LineList::iterator from, LineList::iterator to, LineList::iterator end, int rows) {
    for (int i = 0; i < rows && from != end; ++i, ++from)
        if (from == to) return true;
    return false;
}

void told(Client& c, WindowRecord& w) { c.ui.items_reported(w); }

// Removes the nick's row and entry, fixing the view; the old status.
int remove_entry(Client& c, WindowRecord& w, NickIndex& x, std::string_view nick) {
    const auto found = x.by_nick.find(nick);
    if (found == x.by_nick.end()) return kNotOnChannel;
    const auto row = found->second.row;
    const int old = static_cast<int>(row->value);
    if (c.chan.nickchange) c.chan.kept = {true, row->flag, row->reserved[0], found->second.held};
    NickRowView& v = x.view;
    // A removal at or above the top or caret row moves it up by one, never
    // above the first row.
    const auto moved_up = [&](LineList::iterator r) { return r == w.items.begin() ? std::next(r) : std::prev(r); };
    if (v.has_top && v.top == row) {
        v.top = moved_up(row);
        v.has_top = v.top != w.items.end();
    }
    if (v.has_caret && v.caret == row) {
        v.caret = moved_up(row);
        v.has_caret = v.caret != w.items.end();
    }
    const bool follows = c.ui.follows_rows();
    const std::size_t number = follows ? x.order.order_of_key(found->second.place->first) : 0;
    x.order.erase(found->second.place);
    unlink_channel(c.chan.nick_channels, found->first, w.hwnd);
    x.by_nick.erase(found);
    w.items.rline(row);
    if (follows) c.ui.item_row_changed(w, RowChange::Removed, number, nullptr);
    return old;
}

// Inserts a row in its place showing `shown`, the highest of `held`; the
// caller made sure the nick is absent.
void insert_entry(Client& c, WindowRecord& w, NickIndex& x, std::string_view nick, int status, char shown,
                  std::string held) {
    NickIndex::Key key{group_of(status), std::string(nick), x.next_seq++};
    auto place = x.order.insert({std::move(key), w.items.end()}).first;
    const auto next = std::next(place);
    const auto before = next == x.order.end() ? w.items.end() : next->second;

    DisplayLine line;
    line.text = std::string(nick);
    line.value = static_cast<std::uint32_t>(status);
    line.reserved[0] = static_cast<std::uint32_t>(c.colours.LBOXTEXT);
    line.reserved[1] = static_cast<unsigned char>(shown);
    if (c.chan.nickchange && c.chan.kept.valid) {
        line.flag = c.chan.kept.flag;
        line.reserved[0] = c.chan.kept.colour;
    }
    c.chan.nickchange = false;
    c.chan.kept = {};

    LineList one;
    one.push_back(std::move(line));
    const auto row = w.items.iline(before, std::move(one));
    place->second = row;
    x.by_nick.emplace(std::string(nick), NickIndex::Entry{row, place, std::move(held)});
    link_channel(c.chan.nick_channels, nick, w.hwnd);
    tell_row(c, w, x, RowChange::Inserted, place, &*row);

    // A row inserted between the top and the caret pushes the caret down;
    // once it leaves the visible rows it is cleared.
    NickRowView& v = x.view;
    if (v.has_caret && v.has_top && v.visible_rows > 0 && !within_rows(v.top, v.caret, w.items.end(), v.visible_rows))
        v.has_caret = false;
}

// Gives a present member another status and prefix. A row that keeps its
// group keeps its place, selection and colour; one that changes group
// moves, keeping selection and colour.
void restate_entry(Client& c, WindowRecord& w, NickIndex& x, NickIndex::Entry& entry, int status, char shown,
                   std::string held) {
    DisplayLine& row = *entry.row;
    if (group_of(status) == group_of(static_cast<int>(row.value))) {
        row.value = static_cast<std::uint32_t>(status);
        row.reserved[1] = static_cast<unsigned char>(shown);
        entry.held = std::move(held);
        tell_row(c, w, x, RowChange::Changed, entry.place, &row);
        return;
    }
    const std::string name = row.text;
    c.chan.nickchange = true;
    remove_entry(c, w, x, name);
    c.chan.nickchange = true;
    insert_entry(c, w, x, name, status, shown, std::move(held));
}

} // namespace

bool NickIndex::KeyLess::operator()(const Key& a, const Key& b) const {
    if (a.group != b.group) return a.group < b.group;
    if (const int cmp = compare_nocase(a.nick, b.nick); cmp != 0) return cmp < 0;
    return a.seq < b.seq;
}

NickIndex& nick_index(Client& c, WindowRecord& w) {
    NickIndex& x = c.chan.nick_indexes[w.hwnd];
    if (!index_matches(x, w.items) && !rebuild(c.chan.nick_channels, w.hwnd, x, w.items)) {
        c.ui.item_row_changed(w, RowChange::Reset, 0, nullptr);
        told(c, w);
    }
    return x;
}

int member_status(Client& c, WindowRecord& w, std::string_view nick) {
    NickIndex& x = nick_index(c, w);
    const auto found = x.by_nick.find(nick);
    return found == x.by_nick.end() ? kNotOnChannel : static_cast<int>(found->second.row->value);
}

char member_prefix(Client& c, WindowRecord& w, std::string_view nick) {
    NickIndex& x = nick_index(c, w);
    const auto found = x.by_nick.find(nick);
    return found == x.by_nick.end() ? 0 : static_cast<char>(found->second.row->reserved[1]);
}

int set_member(Client& c, WindowRecord& w, std::string_view nick, int status, char shown) {
    if (!storable(nick)) {
        c.chan.nickchange = false;
        return kNotOnChannel;
    }
    NickIndex& x = nick_index(c, w);
    const int now = member_status(c, w, nick);
    if ((now != kNotOnChannel && now == status) || (now == kOperator && (status == kVoiced || status == kDevoice))) {
        c.chan.nickchange = false;
        return now;
    }
    if (status != kOperator && status != kVoiced) status = kMember;
    // Keep the row's prefix character when only its shape would change.
    const bool keep = c.chan.nickchange;
    if (now != kNotOnChannel) remove_entry(c, w, x, nick);
    c.chan.nickchange = keep;
    if (shown == 0) shown = default_prefix(status);
    // A renamed member keeps every status it held.
    std::string held = shown != 0 ? std::string(1, shown) : std::string();
    if (keep && c.chan.kept.valid && !c.chan.kept.held.empty() && c.chan.kept.held.front() == shown) held = c.chan.kept.held;
    insert_entry(c, w, x, nick, status, shown, std::move(held));
    told(c, w);
    return status;
}

int set_member_prefix(Client& c, WindowRecord& w, std::string_view nick, char prefix, bool give) {
    NickIndex& x = nick_index(c, w);
    const auto found = x.by_nick.find(nick);
    if (found == x.by_nick.end()) return kNotOnChannel;
    const ServerFeatures& f = c.chan.features;
    std::string held = found->second.held;
    if (give)
        hold(f, held, prefix);
    else
        std::erase(held, prefix);
    const int status = held_status(f, held);
    if (held == found->second.held) return status;
    const char shown = held.empty() ? '\0' : held.front();
    restate_entry(c, w, x, found->second, status, shown, std::move(held));
    told(c, w);
    return status;
}

int remove_member(Client& c, WindowRecord& w, std::string_view nick) {
    NickIndex& x = nick_index(c, w);
    const int old = remove_entry(c, w, x, nick);
    if (old != kNotOnChannel) told(c, w);
    return old;
}

int user(Client& c, std::string_view nick, std::string_view channel, int mode, int status) {
    WindowRecord* w = c.windows.exists(channel);
    if (w == nullptr || w->kind != WindowKind::Channel) return kNotOnChannel;
    if (mode == 2) return member_status(c, *w, nick);
    if (mode == 0) return remove_member(c, *w, nick);
    return set_member(c, *w, nick, status);
}

int strip_nick_prefixes(const ServerFeatures& f, std::string_view& word, char& shown, std::string* listed) {
    int status = kMember;
    shown = 0;
    std::size_t best = std::string::npos;
    if (listed != nullptr) listed->clear();
    while (!word.empty()) {
        const int s = prefix_status(f, word.front());
        if (s == 0) break;
        const std::size_t rank = f.prefix_chars.find(word.front());
        if (best == std::string::npos || rank < best) {
            best = rank;
            shown = word.front();
        }
        if (s > status) status = s;
        if (listed != nullptr) hold(f, *listed, word.front());
        word.remove_prefix(1);
    }
    return status;
}

namespace {

// A NAMES word: a new member, or a present one taking the listed status.
int add_one(Client& c, WindowRecord& w, std::string_view word) {
    char shown = 0;
    std::string held;
    int status = strip_nick_prefixes(c.chan.features, word, shown, &held);
    if (!storable(word)) return kNotOnChannel;
    NickIndex& x = nick_index(c, w);
    c.chan.nickchange = false;
    // What the member held before: its row, or its row before the reply began.
    const auto found = x.by_nick.find(word);
    const auto before = c.chan.names_held.find(word);
    const std::string had = found != x.by_nick.end()        ? found->second.held
                            : before != c.chan.names_held.end() ? before->second
                                                                : std::string();
    if (held.size() <= 1 && (had.empty() ? '\0' : had.front()) == shown) held = had;
    if (found != x.by_nick.end()) {
        const DisplayLine& row = *found->second.row;
        if (static_cast<int>(row.value) == status && static_cast<char>(row.reserved[1]) == shown && held == had)
            return kNotOnChannel;
        restate_entry(c, w, x, found->second, status, shown, std::move(held));
        return status;
    }
    insert_entry(c, w, x, word, status, shown, std::move(held));
    return status;
}

} // namespace

void begin_names(Client& c, WindowRecord& w) {
    NickIndex& x = nick_index(c, w);
    c.chan.names_held.clear();
    for (const auto& [nick, entry] : x.by_nick)
        if (entry.held.size() > 1) c.chan.names_held.emplace(nick, entry.held);
    w.items.freelines();
    c.ui.item_row_changed(w, RowChange::Reset, 0, nullptr);
}

void end_names(Client& c) { c.chan.names_held.clear(); }

void clear_members(Client& c, WindowRecord& w) {
    NickIndex& x = nick_index(c, w);
    unlink_all(c.chan.nick_channels, x, w.hwnd);
    x.order.clear();
    x.by_nick.clear();
    x.view = {};
    w.items.freelines();
    c.ui.item_row_changed(w, RowChange::Reset, 0, nullptr);
    told(c, w);
}

int add_nick(Client& c, WindowRecord& w, std::string_view word) {
    const int status = add_one(c, w, word);
    if (status != kNotOnChannel) told(c, w);
    return status;
}

void add_nicks(Client& c, WindowRecord& w, std::string_view names) {
    bool changed = false;
    std::size_t i = 0;
    while (i < names.size()) {
        std::size_t end = names.find(' ', i);
        if (end == std::string_view::npos) end = names.size();
        if (end > i) changed |= add_one(c, w, names.substr(i, end - i)) != kNotOnChannel;
        i = end + 1;
    }
    if (changed) told(c, w);
}

namespace {

// Brings the index of every open channel up to its rows, so that
// nick_channels names the channels each nick is on; the nick's entry.
const std::vector<WindowHandle>* channels_of(Client& c, std::string_view nick) {
    for (WindowRecord& w : c.windows.szch)
        if (w.kind == WindowKind::Channel) (void)nick_index(c, w);
    const auto found = c.chan.nick_channels.find(nick);
    return found == c.chan.nick_channels.end() ? nullptr : &found->second;
}

} // namespace

bool onchannel(Client& c, std::string_view nick) {
    const std::vector<WindowHandle>* handles = channels_of(c, nick);
    if (handles == nullptr) return false;
    for (const WindowHandle h : *handles)
        if (const WindowRecord* w = c.windows.findhwnd(h); w != nullptr && w->kind == WindowKind::Channel) return true;
    return false;
}

std::vector<WindowRecord*> member_channels(Client& c, std::string_view nick) {
    std::vector<WindowRecord*> out;
    const std::vector<WindowHandle>* handles = channels_of(c, nick);
    if (handles == nullptr) return out;
    for (WindowRecord& w : c.windows.szch)
        if (w.kind == WindowKind::Channel && std::find(handles->begin(), handles->end(), w.hwnd) != handles->end())
            out.push_back(&w);
    return out;
}

void drop_closed_indexes(Client& c) {
    std::erase_if(c.chan.nick_indexes, [&](const auto& kv) {
        if (c.windows.findhwnd(kv.first) != nullptr) return false;
        unlink_all(c.chan.nick_channels, kv.second, kv.first);
        return true;
    });
}

std::string nick_row_text(const DisplayLine& row) {
    std::string text;
    if (row.reserved[1] != 0) text += static_cast<char>(row.reserved[1]);
    text += row.text;
    return text;
}

} // namespace orlo
