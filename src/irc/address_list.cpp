/*
 * Keeps each known nick's full address as a "nick!user@host" node in a line list, together with a
 * case-insensitive map from nick to node so that lookups avoid a scan. Every insertion, rename and
 * removal updates the list and the map together, which keeps exactly one node per nick. remnick
 * and cleanlist prune nodes through onchannel, so the list follows channel membership.
 */
#include "irc/address_list.h"

#include "core/client.h"
#include "core/text.h"
#include "irc/fold.h"
#include "irc/nick_list.h"

namespace orlo {

namespace {

std::uint32_t key_of(std::string_view nick) {
    // The callers pass only non-empty names, so front() is valid here.
    return static_cast<unsigned char>(to_lower_ascii(nick.front()));
}

std::string_view nick_of(const std::string& text) {
    const std::size_t bang = text.find('!');
    // Without a '!', substr with npos yields the whole text.
    return std::string_view(text).substr(0, bang);
}

void drop(AddressList& a, LineList::iterator node) {
    // The map entry is removed before the node, because its key is read from the node's text.
    if (const auto found = a.by_nick.find(nick_of(node->text)); found != a.by_nick.end()) a.by_nick.erase(found);
    a.adl.rline(node);
}

} // namespace

void addnick(Client& c, std::string_view nick, std::string_view address, bool rename) {
    if (nick.empty() || address.empty() || nick.size() >= kNickLimit) return;
    AddressList& a = c.chan.ial;
    if (rename) {
        const auto found = a.by_nick.find(nick);
        if (found == a.by_nick.end() || address.size() >= kNickLimit) return;
        const auto node = found->second;
        a.by_nick.erase(found);
        // A node of the new nick (seen under it earlier) gives way.
        if (const auto other = a.by_nick.find(address); other != a.by_nick.end()) drop(a, other->second);
        // The part from '!' onwards is kept: renaming "bob!u@h" to "rob" gives "rob!u@h".
        const std::string rest = node->text.substr(nick_of(node->text).size());
        node->text = std::string(address) + rest;
        node->value = key_of(address);
        a.by_nick.emplace(std::string(address), node);
        return;
    }
    // An existing node keeps its old address; this call never updates it.
    if (a.by_nick.contains(nick)) return;
    std::string text(nick);
    text += '!';
    text += address;
    const auto node = a.adl.aline(text, false, key_of(nick));
    a.by_nick.emplace(std::string(nick), node);
}

void remnick(Client& c, std::string_view nick, bool clean) {
    if (clean) cleanlist(c);
    AddressList& a = c.chan.ial;
    const auto found = a.by_nick.find(nick);
    // A nick that is still on an open channel keeps its node.
    if (found == a.by_nick.end() || onchannel(c, nick)) return;
    a.adl.rline(found->second);
    a.by_nick.erase(found);
}

void cleanlist(Client& c) {
    AddressList& a = c.chan.ial;
    for (auto node = a.adl.begin(); node != a.adl.end();) {
        // The next iterator is taken before drop, which removes the current node.
        const auto next = std::next(node);
        if (!onchannel(c, nick_of(node->text))) drop(a, node);
        node = next;
    }
}

bool findnick(const Client& c, std::string_view nick, std::string& out) {
    const AddressList& a = c.chan.ial;
    const auto found = a.by_nick.find(nick);
    if (found == a.by_nick.end()) return false;
    // The whole node text is returned, the nick included.
    out = found->second->text;
    return true;
}

void free_address_list(AddressList& a) {
    a.adl.freelines();
    a.by_nick.clear();
}

} // namespace orlo
