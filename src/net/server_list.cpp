/*
 * Parses and writes server-list entries and picks which entry and port a connection attempt uses.
 * parse_server_entry is the one reader of the entry text, and every other function goes through
 * it. The connect list of one group rotates, so each getnextserver call tries the next entry.
 * choose_port picks a port by walking the port list with random steps from the supplied PortDraw;
 * a fixed draw makes the choice repeatable. Sorting, loading and saving work on the whole text of
 * each entry.
 */
#include "net/server_list.h"

#include <algorithm>
#include <vector>

#include "config/ini_document.h"
#include "config/list_store.h"
#include "config/packed_line.h"
#include "config/profile.h"
#include "core/text.h"

namespace orlo {

namespace {

constexpr std::string_view server_tag = "SERVER:";
constexpr std::string_view group_tag = "GROUP:";
constexpr int port_draws = 16;

std::string_view trim_blanks(std::string_view s) { return ini_trim(s); }

// Always returns at least one field: an empty text gives one empty field, and "6667,,7000" gives a
// middle field that is empty.
std::vector<std::string_view> split_ports(std::string_view ports) {
    std::vector<std::string_view> out;
    while (true) {
        const auto comma = ports.find(',');
        out.push_back(ports.substr(0, comma));
        if (comma == std::string_view::npos) break;
        ports.remove_prefix(comma + 1);
    }
    return out;
}

// Any value outside 1..65535, including an empty field, falls back to defport.
int port_value(std::string_view field, int defport) {
    const long long p = leading_number(field);
    return (p <= 0 || p > 65535) ? defport : static_cast<int>(p);
}

// Everything from "GROUP:" to the end of the text; this is the sort key.
std::string_view group_part(std::string_view entry) {
    const auto at = entry.find(group_tag);
    return at == std::string_view::npos ? std::string_view() : entry.substr(at);
}

} // namespace

// For "Net SERVER:host:6667,7000:pw GROUP:G", the description is "Net", the ports are "6667,7000",
// the password is "pw" and the group is "G". The password runs to the end, so it may itself hold
// colons.
std::optional<ServerEntry> parse_server_entry(std::string_view entry) {
    const auto at = entry.find(server_tag);
    if (at == std::string_view::npos) return std::nullopt;
    ServerEntry e;
    std::string_view server = entry.substr(at + server_tag.size());
    if (const auto g = server.find(group_tag); g != std::string_view::npos) {
        e.group = std::string(trim_blanks(server.substr(g + group_tag.size())));
        server = server.substr(0, g);
    }
    server = trim_blanks(server);
    const auto colon = server.find(':');
    e.host = std::string(trim_blanks(server.substr(0, colon)));
    if (e.host.empty()) return std::nullopt;
    if (colon != std::string_view::npos) {
        std::string_view rest = server.substr(colon + 1);
        const auto pw = rest.find(':');
        e.ports = std::string(rest.substr(0, pw));
        if (pw != std::string_view::npos) e.password = std::string(rest.substr(pw + 1));
    }
    e.description = std::string(trim_blanks(entry.substr(0, at)));
    if (e.description.empty()) e.description = e.host;
    return e;
}

std::string format_server_entry(const ServerEntry& e) {
    std::string out = e.description;
    if (!out.empty()) out += ' ';
    out += server_tag;
    out += e.host;
    // The colon is written whenever a password follows, so empty ports with password "pw" give
    // "host::pw", which parses back the same way.
    if (!e.ports.empty() || !e.password.empty()) out += ":" + e.ports;
    if (!e.password.empty()) out += ":" + e.password;
    if (!e.group.empty()) out += " " + std::string(group_tag) + e.group;
    return out;
}

PortDraw random_port_draw(std::mt19937& rng) {
    // The lambda keeps a reference to rng, so rng must outlive the returned draw.
    return [&rng] { return std::uniform_int_distribution<int>(0, 14)(rng); };
}

int choose_port(std::string_view ports, int previous, int defport, const PortDraw& draw) {
    const auto list = split_ports(ports);
    // With one field no drawing happens, so an entry with no ports gives defport.
    if (list.size() == 1) return port_value(list.front(), defport);
    std::size_t at = 0;
    int chosen = 0;
    // The draws are steps from the current position, not fresh picks. With "6667,6668,7000",
    // previous 6667 and draws 0 then 2, the first step stays on 6667 and the second moves to 7000.
    // If all 16 draws land on previous, previous is returned.
    for (int i = 0; i < port_draws; ++i) {
        const int r = std::clamp(draw(), 0, 14);
        at = (at + static_cast<std::size_t>(r)) % list.size();
        chosen = port_value(list[at], defport);
        if (chosen != previous) break;
    }
    return chosen;
}

// The target's old Port serves as previous, so a retry of the same entry prefers a different port.
bool extractserver(ServerTarget& target, std::string_view entry, int defport, const PortDraw& draw) {
    const auto e = parse_server_entry(entry);
    if (!e) return false;
    target.szDesc = e->description;
    target.group = e->group;
    target.szHostName = e->host;
    target.Port = choose_port(e->ports, target.Port, defport, draw);
    target.szPassword = e->password;
    return true;
}

// Entries without a group never join, even when the group asked for is empty.
bool buildconnectlist(ServerList& list, std::string_view group) {
    list.szconnect.freelines();
    for (const auto& line : list.servers) {
        const auto e = parse_server_entry(line.text);
        if (e && !e->group.empty() && equals_nocase(e->group, trim_blanks(group)))
            list.szconnect.aline(line.text, false, 0);
    }
    return !list.szconnect.empty();
}

void getnextserver(ServerList& list, ServerTarget& target, std::string& buffer, int defport,
                   const PortDraw& draw) {
    if (list.szconnect.empty()) return;
    // The head is copied before rtopline removes it. A malformed head still moves to the tail,
    // leaving the target unchanged.
    buffer = list.szconnect.front().text;
    (void)extractserver(target, buffer, defport, draw);
    LineList moved;
    moved.aline(buffer, false, 0);
    list.szconnect.rtopline();
    list.szconnect.iline(list.szconnect.end(), std::move(moved));
}

// The first match in file order wins. An entry without a description matches by its host, which
// parse_server_entry puts in its place.
LineList::const_iterator findserver(const ServerList& list, std::string_view description) {
    for (auto it = list.servers.begin(); it != list.servers.end(); ++it) {
        const auto e = parse_server_entry(it->text);
        if (e && equals_nocase(e->description, trim_blanks(description))) return it;
    }
    return list.servers.end();
}

void getnextport(const ServerList& list, ServerTarget& target, std::string_view description,
                 int defport, const PortDraw& draw) {
    const auto it = findserver(list, description);
    if (it == list.servers.end()) return;
    // findserver only returns an entry that parsed, so the optional holds a value.
    target.Port = choose_port(parse_server_entry(it->text)->ports, target.Port, defport, draw);
}

bool selectserver(const ServerList& list, ServerTarget& target, std::string_view description,
                  int defport, const PortDraw& draw) {
    const auto it = findserver(list, description);
    return it != list.servers.end() && extractserver(target, it->text, defport, draw);
}

void sortservers(ServerList& list) {
    std::vector<std::string> texts;
    // The texts are copied out first because the list is freed and rebuilt from them. The stable
    // sort keeps file order among entries that compare equal.
    for (const auto& line : list.servers) texts.push_back(line.text);
    std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        const auto ga = group_part(a), gb = group_part(b);
        if (ga.empty() != gb.empty()) return !ga.empty();
        if (const int c = compare_nocase(ga, gb); c != 0) return c < 0;
        return compare_nocase(a, b) < 0;
    });
    list.servers.freelines();
    for (const auto& t : texts) list.servers.aline(t, false, 0);
}

void loadservers(ServerList& list, ProfileStore& store, const std::string& servers_file) {
    list.servers = loadsection(store, "servers", "n", servers_file);
}

WriteResult saveservers(const ServerList& list, ProfileStore& store, const std::string& servers_file) {
    return savesection(store, list.servers, "servers", "n", 0, servers_file);
}

} // namespace orlo
