#pragma once
// CTCP replies, which come back inside notices.
#include <string_view>

namespace orlo {

struct Client;
struct ParsedLine;

// Shows a CTCP reply (text with its 0x01 bytes) from the line's sender in
// the status window: "[nick PING reply]: 5 seconds",
// "[nick VERSION reply]: text".
void ctcpnotice(Client& c, const ParsedLine& msg, std::string_view text);

} // namespace orlo
