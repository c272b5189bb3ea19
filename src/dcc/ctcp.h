#pragma once
// CTCP requests inside PRIVMSGs: actions are shown, the built-in queries
// answered through the flood queue, anything else shown and not answered.
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct ParsedLine;
struct WindowRecord;

// The version text of the VERSION reply.
inline constexpr std::string_view kCtcpVersion = "Orlo32 " ORLO_VERSION;

// The request on the current server line (sender token 0, target token 2,
// text token 3 with its 0x01 bytes). `window` is the query or channel the
// message belongs to, or null.
void doctcp(Client& c, const ParsedLine& msg, WindowRecord* window);

// Where an ACTION is shown.
struct CtcpPlace {
    WindowRecord* window = nullptr; // null: nowhere
    bool active = false;            // the active channel window stands in for a query
};

// The given window; else the Message Window when private messages go there;
// else, for a request to the user, the active channel window when queries
// are shown there, or a new query window for the sender.
CtcpPlace checkctcpmsg(Client& c, WindowRecord* window, const std::string& sender, std::string_view address,
                        bool to_channel);

// The display line of an ACTION text ("\x01" "ACTION waves\x01"): "* nick
// waves", or "*nick* * waves" in the active window; empty without text.
std::string doctcpaction(std::string_view nick, std::string_view text, bool active);

} // namespace orlo
