#pragma once
// The ignore, protect and auto-op lists (`szignore`, `szprotect`, `szop`
// in the settings) and the timed ignores. Entries: a mask (a nick for the
// protect list), then "," and the ignored types or the channels ("," each).
#include <string>
#include <string_view>
#include <vector>

#include "core/line_list.h"

namespace orlo {

struct Client;
struct ParsedLine;
struct UhlEntry;

struct ProtectionState {
    LineList szunignore; // timed ignores: mask, value = seconds left (signed)
};

// Every ignore type, as the ignore command gives them without type letters.
inline constexpr std::string_view kAllIgnoreTypes = ",private,channel,notice,ctcp,invite,codes";

// The first ignore entry for the lower-cased address and type ("private",
// "channel", "notice", "ctcp", "invite", "codes"); with an empty type the
// exact entry of a mask (used when editing). Null when none applies.
const DisplayLine* doignore(Client& c, std::string_view address, std::string_view type);

// The sender of the line (nick!user@host, lower-cased) is ignored
// for the type while ignoring is on; false for a sender without address.
bool ignoring(Client& c, const ParsedLine& line, std::string_view type);

// mode 0 toggles, 1 adds or updates, 2 removes or reduces. A mask without
// "!" becomes mask!*@* (written back). Types as ",private,ctcp" or
// "private,ctcp"; seconds > 0 makes the ignore timed.
void arignore(Client& c, int mode, std::string& mask, std::string_view types, int seconds, bool report);
void addunignore(Client& c, std::string_view mask, int seconds);
// Removes every timed ignore (at shut-down).
void unignoreall(Client& c);

const DisplayLine* findprotect(Client& c, std::string_view nick);
const DisplayLine* doprotectnick(Client& c, std::string_view nick, std::string_view channel);
void arprotect(Client& c, int mode, std::string& nick, std::string_view channels, bool report);

const DisplayLine* findop(Client& c, std::string_view address);
const DisplayLine* doopnick(Client& c, std::string_view address, std::string_view channel);
void arauto(Client& c, int mode, std::string& mask, std::string_view channels, bool report);

// Main-timer job: counts the timed ignores down, removing those that run out.
void timed_ignore_tick(Client& c);

// The commands' core routines, with the words after the command word.
void ignore_command(Client& c, const std::vector<std::string>& params, bool report);
void auto_command(Client& c, const std::vector<std::string>& params, bool report);
void protect_command(Client& c, const std::vector<std::string>& params, bool report);

// The flood queue's timed ignore of a host that flooded: every message
// type of `mask` for `seconds`.
void ignore_flooding_host(Client& c, const std::string& mask, int seconds);
// A queued ignore or auto-op look-up answered with the user's address.
void complete_protection_lookup(Client& c, const UhlEntry& e, const std::string& address);

} // namespace orlo
