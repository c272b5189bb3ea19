#pragma once
// A double-click in a window's text area runs the window's double-click
// command from `[Clicks]`: `status` in the status window, `channel` in a
// channel (with the channel as $1), `query` in a query or DCC chat (with
// the partner's nick as $1).
namespace orlo {

struct Client;
struct WindowRecord;

// True when a command ran; other windows, and an empty command, beep.
bool text_double_click(Client& c, WindowRecord& w);

} // namespace orlo
