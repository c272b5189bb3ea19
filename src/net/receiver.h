#pragma once
// The server socket's reader: cuts the byte stream into lines for the
// parser, and the wiring of the socket's notifications.
#include <functional>
#include <string>
#include <string_view>

namespace orlo {

struct Client;

// Cuts bytes into lines, continuing the partial line in line_buf. Carriage
// returns are dropped; a line feed ends a line, and so does reaching 680
// bytes (moved back to the start of a UTF-8 character the line would split,
// when the line is valid UTF-8; the rest starts the next line). Each
// non-empty line goes to on_line; it returns false to stop, leaving the
// remaining bytes unread. Returns the number of bytes taken.
std::size_t frame_lines(std::string& line_buf, std::string_view bytes,
                        const std::function<bool(std::string line)>& on_line);

// Handles a read or close event of the server socket: reads at most 700
// bytes and hands each complete line to the parser (c.receive.line_handler
// when set). End of stream or a read error ends the connection.
void DoRetrieval(Client& c);

// Wires c.server.Sock's notifications: readable and closed to DoRetrieval,
// writable to SendRemainingLines, connect completion to on_connect.
void attach_server_socket(Client& c, std::function<void(int code)> on_connect = {});

} // namespace orlo
