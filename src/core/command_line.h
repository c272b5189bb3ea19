#pragma once
// The program's own arguments: nick, server, channels and key, settings file.
#include <string>
#include <string_view>
#include <vector>

namespace orlo {

struct Client;

// Cuts a command line at blanks.
std::vector<std::string> split_command_line(std::string_view line);

// Processes the arguments left to right: a channel word or "-j" sets
// joinstr, "-p" adds the key, "-s" the server (szCHN), each setting
// IsServer; "-n nick[,altnick]" the nicknames; "-i file" or any other word
// the settings file (a leading double quote runs to the closing one across
// blanks); "-d" as the last argument is ignored.
void ProcessCmdLine(Client& c, const std::vector<std::string>& args);

} // namespace orlo
