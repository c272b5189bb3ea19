#pragma once
// Per-window choices kept in the settings file: position (section
// `windows`), on top (`OnTop`), beeping (`beeping`) and timestamps
// (`timestamp`).
#include <string>
#include <string_view>

#include "display/window_record.h"

namespace orlo {

struct Client;

struct StoredPosition {
    WindowPlacement placement;
    int state = 0;        // 0 normal, 1 minimised, 2 maximised (status window only)
    bool in_frame = true;
    bool ontop = false;
};

// Reads a stored position; false when there is none (left, width, top and
// height all 0). A left outside -10..(work-area width - 10) becomes 0, and
// so does such a top. "Message Window" reads "wmessage".
bool getpos(Client& c, std::string_view key, StoredPosition& out);
// Stores the window's placement under "status" (status window), "wmessage"
// (Message Window), `key`, or the window name when key is empty. mdi -1
// stores whether the window is in the frame now, else the flag given.
void savepos(Client& c, const WindowRecord& w, std::string_view key, int mdi = -1);
void forgetpos(Client& c, const WindowRecord& w);

// Keys of the OnTop and timestamp sections ("ostatus", the channel name,
// the nick, "omessage", ...); of the beeping section (the last word of the
// name).
std::string ontop_key(const WindowRecord& w);

// The channel nick-list width the user chose (`[layout] nicklist`, in
// device-independent pixels), 0 when none was chosen; and storing it.
int saved_nick_list_width(Client& c);
void save_nick_list_width(Client& c, int width);
std::string beep_key(const WindowRecord& w);

bool getontop(Client& c, const WindowRecord& w);
void setontop(Client& c, WindowRecord& w);
bool getbeep(Client& c, const WindowRecord& w);
// Toggles beeping of the window and of every window with the same key.
void setbeep(Client& c, WindowRecord& w);
bool getstamp(Client& c, const WindowRecord& w);
// mode -1 toggles, 0 and 1 set; kinds 0-2 only.
void setstamp(Client& c, WindowRecord& w, int mode);

} // namespace orlo
