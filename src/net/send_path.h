#pragma once
// The single send path to the server, with the flood queue that paces
// automatic replies. Lines are complete, with their own line end.
#include <string_view>

#include "display/line_list.h"

namespace orlo {

struct Client;

struct SendState {
    LineList wsln;          // queued lines; node value = flood flag
    int bytecount = 0;      // bytes since the last pacing handshake, <= maxbytes
    int avgbytes = 0;       // running average line length
    bool floodpause = false; // a pacing PING awaits its PONG
    bool dodebuglogging = false;
};

// 1 when the line left at once; 0 when queued, dropped or failed.
int Sendline(Client& c, std::string_view line, int floodflag);
void AddLineToQueue(Client& c, std::string_view line, int floodflag);
void WaitForPong(Client& c, std::string_view line, int floodflag);
void PongReturned(Client& c);
void SendRemainingLines(Client& c);

} // namespace orlo
