#pragma once
// Dispatch of a parsed server line to the handler of its command word.
#include <span>
#include <string_view>

namespace orlo {

struct Client;
struct ParsedLine;

// A handler reads its words from the line it is given; what it prints it
// prints itself, or builds in a LineOutput of its own for printinfo.
using ServerHandler = void (*)(Client&, const ParsedLine&);

struct ServerCommand {
    std::string_view word; // upper case
    ServerHandler handler;
};

// Every command word bound to a handler.
std::span<const ServerCommand> server_commands();

// The table entry for a command word, compared ignoring ASCII case; null for
// a word no handler is bound to.
const ServerCommand* find_server_command(std::string_view word);

// The leading decimal value of a command word ("001" -> 1, "12x" -> 12,
// "PRIVMSG" -> 0), saturated instead of overflowing; a positive value marks a
// numeric reply.
int numeric_value(const char* word);

// Runs the handler of the line's command word (token 1, not null), or
// number() for a numeric, or printinfo(0) for a word nobody handles.
void dispatch_command(Client& c, const ParsedLine& line);

} // namespace orlo
