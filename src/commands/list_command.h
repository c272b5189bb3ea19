#pragma once
// The channels listing asked for with its options (the list dialog's answer).
#include "ui/dialog_data.h"

namespace orlo {

struct Client;

// The options as the settings hold them.
ListDialogData list_dialog_data(const Client& c);

// Stores the options (the [Options] fields and [ChannelsList]) and, when
// connected, asks the server for the list.
void start_channels_list(Client& c, const ListDialogData& options);

} // namespace orlo
