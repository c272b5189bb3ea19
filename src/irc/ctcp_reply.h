#pragma once
// CTCP replies, which come back inside notices.
#include <string_view>

namespace orlo {

struct Client;

// Shows a CTCP reply (text with its 0x01 bytes) from the current line's
// sender in the status window: "[nick PING reply]: 5 seconds",
// "[nick VERSION reply]: text".
void ctcpnotice(Client& c, std::string_view text);

} // namespace orlo
