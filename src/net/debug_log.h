#pragma once
// The debug log of the server traffic: "debug.log" in the Orlo directory, one
// line per sent or received line. Secrets never reach it.
#include <string>
#include <string_view>

namespace orlo {

struct Client;

inline constexpr const char* kDebugLogName = "debug.log";

// The line as the log shows it: its line end removed, and in it (and in any
// further lines it holds) the argument of a command that carries a secret
// (PASS, OPER, AUTHENTICATE) replaced by "****".
std::string redact_for_log(std::string_view line);

// Appends the redacted line and a line feed to debug.log in dir (created with
// mode 0600). False when the file cannot be opened or written.
[[nodiscard]] bool append_debug_log(const std::string& dir, std::string_view line);

// The same for the client's Orlo directory. Callers check dodebuglogging
// first. A failing log must not disturb the connection, so failures are
// ignored here.
void append_debug_log(Client& c, std::string_view line);

} // namespace orlo
