// Nick-list, address and ignore-list identifiers.
#include <string>
#include <utility>

#include "core/client.h"
#include "irc/address_list.h"
#include "irc/masks.h"
#include "irc/nick_list.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

namespace {

// Caps how many selected nicks dosnicksid joins, before the joined text is also cut to
// kIdValueMax.
constexpr std::size_t kSelectedNicksMax = 200;

// Returns null for a window of any other kind, such as a query with the same name, so only
// channels count.
WindowRecord* channel_window(Client& c, std::string_view name) {
    WindowRecord* w = c.windows.exists(name);
    return w != nullptr && w->kind == WindowKind::Channel ? w : nullptr;
}

// The N-th nick-list row passing `keep`, or the count for N = 0. The
// channel may be written second.
template <typename Keep>
IdentifierResult nth_nick(IdentifierCall& call, Keep keep) {
    if (!args_present(call, 2)) return id_nothing();
    // This swap rewrites call.args in place. "$nick(3,#a)" becomes "#a","3" when only the second
    // argument names a channel.
    if (channel_window(call.c, call.args[0]) == nullptr && channel_window(call.c, call.args[1]) != nullptr)
        std::swap(call.args[0], call.args[1]);
    const WindowRecord* w = channel_window(call.c, call.args[0]);
    if (w == nullptr) return id_nothing();
    // A negative index yields nothing. Text without digits reads as 0 and so returns the count.
    const std::optional<unsigned long long> index = read_index(call.args[1]);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    std::size_t count = 0;
    for (const DisplayLine& row : w->items)
        if (keep(row) && ++count == n) return id_value(row.text);
    // An N past the last kept row yields nothing.
    return n == 0 ? id_value(std::to_string(count)) : id_nothing();
}

bool selected(const DisplayLine& row) { return (row.flag & kRowSelected) != 0; }

// "nick!user@host" split for the address properties.
IdentifierResult address_property(const IdentifierCall& call, const std::string& address) {
    const std::size_t bang = address.find('!');
    // The '@' is searched for after the '!' when one exists, so an '@' inside the nick part is not
    // taken.
    const std::size_t at = address.find('@', bang == std::string::npos ? 0 : bang);
    // With no property the stored address is returned whole, even when it cannot be split.
    if (call.property.empty()) return id_value(address);
    if (bang == std::string::npos || at == std::string::npos) return id_nothing();
    if (property_is(call, "nick")) return id_value(address.substr(0, bang));
    if (property_is(call, "addr")) return id_value(address.substr(bang + 1));
    if (property_is(call, "user")) return id_value(address.substr(bang + 1, at - bang - 1));
    if (property_is(call, "host")) return id_value(address.substr(at + 1));
    return id_nothing();
}

// The N-th address-list entry matching the mask whose nick is on the
// channel (any nick when `channel` is null); N = 0 the count.
IdentifierResult nth_address(IdentifierCall& call, std::string_view mask, WindowRecord* channel,
                             std::string_view number) {
    const std::optional<unsigned long long> index = read_index(number);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    std::size_t count = 0;
    for (const DisplayLine& node : call.c.chan.ial.adl) {
        // The mask filter comes first, so only matching entries are checked against the channel.
        if (!findmatch(mask, node.text)) continue;
        if (channel != nullptr) {
            // The nick is the text before '!', or the whole entry when there is no '!'.
            const std::string_view nick = std::string_view(node.text).substr(0, node.text.find('!'));
            if (member_status(call.c, *channel, nick) == kNotOnChannel) continue;
        }
        // The property is applied to the matched entry, so "$ial(*,1).host" gives that entry's
        // host.
        if (++count == n) return address_property(call, node.text);
    }
    return n == 0 ? id_value(std::to_string(count)) : id_nothing();
}

} // namespace

IdentifierResult donickid(IdentifierCall& call) {
    return nth_nick(call, [](const DisplayLine&) { return true; });
}
IdentifierResult doopnickid(IdentifierCall& call) {
    return nth_nick(call, [](const DisplayLine& row) { return row.value == kOperator; });
}
IdentifierResult dovnickid(IdentifierCall& call) {
    return nth_nick(call, [](const DisplayLine& row) { return row.value == kVoiced; });
}
IdentifierResult donvnickid(IdentifierCall& call) {
    return nth_nick(call, [](const DisplayLine& row) { return row.value == kMember; });
}
IdentifierResult donopnickid(IdentifierCall& call) {
    // Counts every row that is not an operator, so voiced users and plain members both count.
    return nth_nick(call, [](const DisplayLine& row) { return row.value != kOperator; });
}
IdentifierResult dosnickid(IdentifierCall& call) { return nth_nick(call, selected); }

// The selected nicks of the channel window the command runs in, joined
// with commas as multi-target commands take them.
IdentifierResult dosnicksid(IdentifierCall& call) {
    // The channel is the window the command runs in, not one named by an argument.
    const WindowRecord* w = call.c.windows.findhwnd(call.hwnd);
    if (w == nullptr || w->kind != WindowKind::Channel) return id_nothing();
    std::string out;
    std::size_t taken = 0;
    for (const DisplayLine& row : w->items) {
        if (!selected(row)) continue;
        // Stops at the 201st selected row, so at most kSelectedNicksMax nicks are joined.
        if (++taken > kSelectedNicksMax) break;
        if (!out.empty()) out += ',';
        out += row.text;
    }
    return id_value(cut_to(out, kIdValueMax));
}

// The nick-list row the popup menu acts on: the one under the list's caret
// in the channel window the command runs in.
IdentifierResult dopnickid(IdentifierCall& call) {
    WindowRecord* w = call.c.windows.findhwnd(call.hwnd);
    if (w == nullptr || w->kind != WindowKind::Channel) return id_nothing();
    // The caret comes from that window's entry in nick_indexes. A window with no entry, or no
    // caret, yields nothing.
    const auto index = call.c.chan.nick_indexes.find(w->hwnd);
    if (index == call.c.chan.nick_indexes.end() || !index->second.view.has_caret) return id_nothing();
    return id_value(index->second.view.caret->text);
}

IdentifierResult docomchanid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    const std::optional<unsigned long long> index = read_index(call.args[1]);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    std::size_t count = 0;
    // Channels are counted in the order of windows.szch, and only those where the first argument
    // is a member.
    for (WindowRecord& w : call.c.windows.szch)
        if (w.kind == WindowKind::Channel && member_status(call.c, w, call.args[0]) != kNotOnChannel && ++count == n)
            return id_value(w.name);
    return n == 0 ? id_value(std::to_string(count)) : id_nothing();
}

IdentifierResult doaddressid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    std::string address;
    if (!findnick(call.c, call.args[0], address)) return id_nothing();
    // The mask type is the leading digits taken modulo 1000. If addrmask rejects the type or the
    // address, the result is nothing.
    if (!addrmask(address, static_cast<int>(read_digits(call.args[1]) % 1000))) return id_nothing();
    return id_value(std::move(address));
}

IdentifierResult domaskid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    std::string address = call.args[0];
    // Masks the given text directly, without looking the nick up as doaddressid does.
    if (!addrmask(address, static_cast<int>(read_digits(call.args[1]) % 1000))) return id_nothing();
    return id_value(std::move(address));
}

IdentifierResult doialid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    // A null channel lets a matching entry count whatever nick it holds.
    return nth_address(call, call.args[0], nullptr, call.args[1]);
}

IdentifierResult doialchanid(IdentifierCall& call) {
    if (!args_present(call, 3)) return id_nothing();
    // The channel is the second argument and must be an open channel window. Otherwise nothing is
    // returned.
    WindowRecord* w = channel_window(call.c, call.args[1]);
    if (w == nullptr) return id_nothing();
    return nth_address(call, call.args[0], w, call.args[2]);
}

// The N-th ignore entry: its mask, or ".type" (the ignored types).
IdentifierResult doignoreid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const LineList& list = call.c.settings.szignore;
    const std::optional<unsigned long long> index = read_index(call.args[0]);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    if (n == 0) return id_value(std::to_string(list.size()));
    std::size_t count = 0;
    for (const DisplayLine& entry : list) {
        // Walks the list to entry N. An N past the end falls through to nothing.
        if (++count != n) continue;
        const std::size_t comma = entry.text.find(',');
        // ".type" is the text after the first comma, or empty when the entry has no comma.
        if (property_is(call, "type")) return id_value(comma == std::string::npos ? "" : entry.text.substr(comma + 1));
        // The mask is the text before the first comma, or the whole entry when there is none. Any
        // other property yields nothing.
        return call.property.empty() ? id_value(entry.text.substr(0, comma)) : id_nothing();
    }
    return id_nothing();
}

} // namespace orlo
