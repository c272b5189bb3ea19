#pragma once
// Messages, notices and actions sent as lines that fit when the server
// relays them: a long text leaves in pieces, and each piece is what the
// caller echoes, as the others receive it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;

// How the text travels: as it is, or framed as a CTCP ACTION.
enum class MessageForm { Text, Action };

// Sends text to one target as "VERB target :text" lines (VERB is PRIVMSG or
// NOTICE) with the flood flag; returns the pieces sent, in order.
std::vector<std::string> send_message(Client& c, std::string_view verb, std::string_view target, std::string_view text,
                                      int flood, MessageForm form = MessageForm::Text);

// The same to several targets named together in each line ("#a,#b"): at
// most `per_line` targets to a line, and no line longer than the server
// takes. Each target gets every piece, in order.
std::vector<std::string> send_message_to_all(Client& c, std::string_view verb, const std::vector<std::string>& targets,
                                             std::string_view text, int flood, MessageForm form,
                                             std::size_t per_line);

} // namespace orlo
