#pragma once
// Ending the program: the frame's close request, and saving and releasing
// everything.
namespace orlo {

struct Client;

// The frame's close request: asks before quitting while the sockets have
// not started or a DCC transfer runs (No keeps the program), sends the
// quit line, ends the connection, closes every window, runs cleanup and
// destroys the frame. False when it did not close.
bool request_close(Client& c);

// Saves every setting and list, then frees what the client holds.
void cleanup(Client& c);

} // namespace orlo
