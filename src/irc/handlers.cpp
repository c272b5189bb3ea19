/*
 * Routes a parsed server line. A command word with a positive leading number goes to number(), a
 * word found in kServerCommands goes to its handler, and anything else goes to printinfo with a
 * fresh LineOutput. The search depends on the table being sorted by first letter.
 */
#include "irc/handlers.h"

#include <climits>

#include "core/client.h"
#include "core/text.h"
#include "irc/channel_events.h"
#include "irc/line_output.h"
#include "irc/link_messages.h"
#include "irc/messages.h"
#include "irc/number.h"
#include "irc/parser.h"

namespace orlo {

namespace {

// Every command word the server line parser dispatches, in one place, sorted
// so that the entries of one first letter are adjacent.
constexpr ServerCommand kServerCommands[] = {
    {"INVITE", irc::invite},
    {"JOIN", irc::join},
    {"KICK", irc::kick},
    {"KILL", irc::kill},
    {"MODE", irc::mode},
    {"NICK", irc::nick},
    {"NOTICE", notice},
    {"PART", irc::part},
    {"PONG", pong},
    {"PRIVMSG", privmsg},
    {"QUIT", irc::quit},
    {"TOPIC", irc::topic},
    {"WALLOPS", irc::wallops},
};

// This folds ASCII only. Table words are upper case, so folding the word's first character is
// enough for the range test.
constexpr char to_upper_ascii(char ch) noexcept {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

} // namespace

std::span<const ServerCommand> server_commands() { return kServerCommands; }

const ServerCommand* find_server_command(std::string_view word) {
    if (word.empty()) return nullptr;
    const char first = to_upper_ascii(word.front());
    for (const ServerCommand& entry : kServerCommands) {
        // Because entries are sorted, the search skips letters below the first one and stops past
        // it; "nick" skips INVITE to MODE, then matches NICK.
        if (entry.word.front() < first) continue;
        if (entry.word.front() > first) break;
        if (equals_nocase(entry.word, word)) return &entry;
    }
    return nullptr;
}

int numeric_value(const char* word) {
    const char* p = word;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // The check runs after each digit, so value never exceeds what long long holds.
        // "99999999999" gives INT_MAX, and with a minus sign INT_MIN.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

void dispatch_command(Client& c, const ParsedLine& line) {
    const char* word = line.tk[1];
    // "001" is numeric 1, while "000" and negative values fall through to the table and then to
    // printinfo.
    if (const int numeric = numeric_value(word); numeric > 0) {
        number(c, line, numeric);
        return;
    }
    if (const ServerCommand* entry = find_server_command(word)) {
        entry->handler(c, line);
        return;
    }
    LineOutput out(c);
    printinfo(c, line, out, 0);
}

} // namespace orlo
