#pragma once
// The internal address list (`adl`): the full address of every nick seen on
// the user's channels, kept only while `mil` is on (the callers check).
// Nodes: text = nick!user@host, value = the nick's lower-cased first byte.
// New nodes go to the end; an index by nick replaces the linear search.
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/line_list.h"
#include "irc/fold.h"

namespace orlo {

struct Client;

struct AddressList {
    LineList adl;
    std::unordered_map<std::string, LineList::iterator, NocaseHash, NocaseEqual> by_nick; // the nick, any case
};

// Adds nick with its user@host unless the nick has a node (which keeps its
// old address). Missing nick or address: nothing. With rename set, `address`
// is the new nick: the old nick's node takes the new nick and keeps the rest.
void addnick(Client& c, std::string_view nick, std::string_view address, bool rename);

// Removes the nick's node when the nick is on no open channel; with clean,
// first drops every node whose nick is on no channel.
void remnick(Client& c, std::string_view nick, bool clean);

// Drops every node whose nick is on no open channel.
void cleanlist(Client& c);

// The nick's full address (nick!user@host) into out; false when unknown.
bool findnick(const Client& c, std::string_view nick, std::string& out);

// Frees the list (at connect and shut-down).
void free_address_list(AddressList& a);

} // namespace orlo
