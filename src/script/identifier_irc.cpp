// Connection, user and program identifiers.
#include <iterator>
#include <optional>
#include <string>

#include "core/client.h"
#include "net/connection.h"
#include "net/server_list.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

IdentifierResult domeid(IdentifierCall& call) { return id_value(current_nick(call.c)); }
IdentifierResult doserverid(IdentifierCall& call) { return id_value(call.c.server.szCHN); }

IdentifierResult doportid(IdentifierCall& call) {
    const int port = call.c.server.target.Port;
    // A port of zero or less yields nothing rather than "0".
    return port > 0 ? id_value(std::to_string(port)) : id_nothing();
}

// The N-th server list entry: its address, or ".desc", ".addr", ".port"
// (the port list as written), ".group".
IdentifierResult doserverlistid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const LineList& list = call.c.server.servers.servers;
    const std::optional<unsigned long long> index = read_index(call.args[0]);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    // Index 0 asks for the count, so a three-entry list gives "3".
    if (n == 0) return id_value(std::to_string(list.size()));
    if (n > list.size()) return id_nothing();
    // Entries are numbered from 1, so N = 2 advances the iterator by one.
    auto it = list.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(n - 1));
    const std::optional<ServerEntry> e = parse_server_entry(it->text);
    // An entry whose text does not parse yields nothing, even when its index is in range.
    if (!e) return id_nothing();
    // With no property, the host is returned, just as ".addr" returns it. An unknown property
    // yields nothing.
    if (call.property.empty() || property_is(call, "addr")) return id_value(e->host);
    if (property_is(call, "desc")) return id_value(e->description);
    if (property_is(call, "port")) return id_value(e->ports);
    if (property_is(call, "group")) return id_value(e->group);
    return id_nothing();
}

IdentifierResult doipid(IdentifierCall& call) { return id_value(call.c.settings.szsip); }
IdentifierResult dohostid(IdentifierCall& call) { return id_value(call.c.settings.szLocalHost); }

// The mode letters alone: "iw" from "[+iw]".
IdentifierResult dousermodeid(IdentifierCall& call) {
    std::string letters;
    // Only the brackets and '+' are dropped; every other character of the stored mode text is
    // kept.
    for (char ch : call.c.server.szUmode)
        if (ch != '[' && ch != ']' && ch != '+') letters += ch;
    return id_value(std::move(letters));
}

IdentifierResult doawayid(IdentifierCall& call) { return id_truth(call.c.server.away); }
IdentifierResult doemailid(IdentifierCall& call) { return id_value(call.c.settings.szEmail); }
IdentifierResult dotitlebarid(IdentifierCall& call) { return id_value(call.c.settings.szAptitle); }
IdentifierResult doversionid(IdentifierCall&) { return id_value(ORLO_VERSION); }
IdentifierResult dodlevelid(IdentifierCall& call) { return id_value(std::to_string(call.c.settings.rdl)); }

// The clipboard's first line, cut to a value's length.
IdentifierResult docbid(IdentifierCall& call) {
    const std::string text = call.c.ui.clipboard();
    // When there is no line break, find_first_of returns npos and the whole text is kept. "a\r\nb"
    // gives "a".
    const std::string_view first = std::string_view(text).substr(0, text.find_first_of("\r\n"));
    return id_value(cut_to(first, kIdValueMax));
}

} // namespace orlo
