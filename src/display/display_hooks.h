#pragma once
// Where window and text code hands work to subsystems that sit above it
// (logging, URL catcher, protocol, events, DCC, finger). Each hook is empty
// until its subsystem sets it at client start-up; an empty hook does
// nothing, so the display works on its own and tests can watch the calls.
#include <functional>
#include <string_view>

#include "display/window_record.h"

namespace orlo {

struct Client;

struct DisplayHooks {
    // Logging: the whole printed text of a logging window, and closing a
    // window's log when its record is freed.
    std::function<void(Client&, WindowRecord&, std::string_view text)> log_text;
    std::function<void(Client&, WindowRecord&)> close_log;
    // Start logging as the window's stored choice says (new windows).
    std::function<void(Client&, WindowRecord&)> checklogging;
    // URL catcher: a printed text; `message` when it is a message text.
    std::function<void(Client&, std::string_view text, bool message)> catch_urls;
    // Closing a channel while connected: handle the own PART locally and
    // send "PART <channel>".
    std::function<void(Client&, WindowRecord&)> part_channel;
    // Closing a query: the QUERYCLOSE event.
    std::function<void(Client&, WindowRecord&)> query_closed;
    // Closing a chat or fserve: CHATCLOSE / SERVCLOSE, drop it as the
    // current chat and close the connection.
    std::function<void(Client&, WindowRecord&)> chat_closed;
    // Closing a send or get window ends the transfer.
    std::function<void(Client&, WindowRecord&)> transfer_closed;
    // A channels listing is in progress (the list window refuses to close).
    std::function<bool(Client&)> listing_in_progress;
    std::function<void(Client&)> abort_finger;
    // Transfer windows draw their progress instead of text.
    std::function<void(Client&, WindowRecord&)> paint_transfer;
};

} // namespace orlo
