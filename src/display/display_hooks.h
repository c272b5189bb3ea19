#pragma once
// Where window and text code hands work to subsystems that sit above it
// (URL catcher, protocol, events, DCC, finger). core/wiring.cpp installs
// them when the client is made; an empty hook does nothing, so the display
// works on its own and tests can watch the calls.
#include <functional>
#include <string_view>

#include "display/window_record.h"

namespace orlo {

struct Client;

struct DisplayHooks {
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

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("catch_urls", bool(catch_urls));
        visit("part_channel", bool(part_channel));
        visit("query_closed", bool(query_closed));
        visit("chat_closed", bool(chat_closed));
        visit("transfer_closed", bool(transfer_closed));
        visit("listing_in_progress", bool(listing_in_progress));
        visit("abort_finger", bool(abort_finger));
        visit("paint_transfer", bool(paint_transfer));
    }
};
static_assert(sizeof(DisplayHooks) == 8 * sizeof(std::function<void()>), "name each seam in visit_seams");

} // namespace orlo
