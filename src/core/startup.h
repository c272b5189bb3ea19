#pragma once
// Bringing the client up, in order: arguments, settings, the frame and its
// timers, the sockets, listeners posted, scripts, then the first connect.
#include <string>
#include <vector>

#include "net/server_list.h"

namespace orlo {

struct Client;
struct Settings;

// Seeds the random generator, clears the identity the command line may
// set, processes the arguments and sets the start times.
void InitializeAll(Client& c, const std::vector<std::string>& args);

// The [Orlo] host entry as the server to connect to; its port 0 means the
// loaded default port. False, leaving `target` alone, without a usable entry.
bool take_host_entry(const Settings& s, ServerTarget& target, const PortDraw& draw);

// Connect on start-up (or a command-line server) posts the connect command,
// or the setup dialog when something needed is missing; otherwise the
// setup dialog when it is set to show on start-up.
void RunInitialRoutines(Client& c);

// Everything before the message loop. 0 when the client is up, else the
// exit code. `first_run`, when given, is set when there was no settings
// file yet (the identity then came from the user's account).
int start_client(Client& c, const std::vector<std::string>& args, bool* first_run = nullptr);

} // namespace orlo
