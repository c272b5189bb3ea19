#pragma once
// The channel dialog's answer: what the user changed becomes TOPIC and MODE
// lines for the server.
#include <string>
#include <vector>

#include "ui/dialog_data.h"

namespace orlo {

struct Client;

// The lines (with line ends) that turn `before` into `after`: the topic, the
// plain mode letters in one MODE line, the key and the limit, and the bans
// removed from the list, three masks to a line.
std::vector<std::string> channel_changes(const ChannelDialogData& before, const ChannelDialogData& after);

// Sends channel_changes when connected.
void apply_channel_dialog(Client& c, const ChannelDialogData& before, const ChannelDialogData& after);

} // namespace orlo
