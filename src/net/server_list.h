#pragma once
// The user's server list: entries of [servers] in the server file, each
// "description SERVER:host:ports[:password] GROUP:name", the connect list of
// one group that retries walk through, and the choice of a port from an
// entry's port list.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "config/text_file.h"
#include "core/line_list.h"

namespace orlo {

class ProfileStore;

// The fields one entry sets for a connection attempt.
struct ServerTarget {
    std::string szDesc;
    std::string group;
    std::string szHostName;
    int Port = 0;
    std::string szPassword;
};

struct ServerList {
    LineList servers;    // every entry, in file order
    LineList szconnect;  // the entries of one group; the head is tried next
};

// The parts of one entry as written.
struct ServerEntry {
    std::string description;  // the host when the entry has none
    std::string host;
    std::string ports;        // "6667" or "6667,6668,7000"; may be empty
    std::string password;
    std::string group;
};

// Nothing for a text without "SERVER:" or without a host.
std::optional<ServerEntry> parse_server_entry(std::string_view entry);
std::string format_server_entry(const ServerEntry& entry);

// Draws a number from 0 to 14 for the port choice.
using PortDraw = std::function<int()>;
PortDraw random_port_draw(std::mt19937& rng);

// A port of the list other than previous when one can be found in 16 random
// draws; a missing, zero or unusable port gives defport.
int choose_port(std::string_view ports, int previous, int defport, const PortDraw& draw);

// Sets the target from an entry; false (target unchanged) for a malformed one.
bool extractserver(ServerTarget& target, std::string_view entry, int defport, const PortDraw& draw);

// Rebuilds szconnect from the entries of group (ignoring case), in file
// order; true when it holds any.
bool buildconnectlist(ServerList& list, std::string_view group);

// Takes the head of szconnect into buffer, sets the target from it and moves
// it to the tail. Nothing happens when szconnect is empty.
void getnextserver(ServerList& list, ServerTarget& target, std::string& buffer, int defport,
                   const PortDraw& draw);

// For the entry with that description (ignoring case), picks another port of
// its list into target.Port.
void getnextport(const ServerList& list, ServerTarget& target, std::string_view description,
                 int defport, const PortDraw& draw);

LineList::const_iterator findserver(const ServerList& list, std::string_view description);
// Makes the entry with that description the target; false when none has it.
bool selectserver(const ServerList& list, ServerTarget& target, std::string_view description,
                  int defport, const PortDraw& draw);

// Entries with a group first, by the text from "GROUP:" on, then by the whole
// entry; then entries without a group by the whole entry; ignoring case.
void sortservers(ServerList& list);

void loadservers(ServerList& list, ProfileStore& store, const std::string& servers_file);
WriteResult saveservers(const ServerList& list, ProfileStore& store, const std::string& servers_file);

} // namespace orlo
