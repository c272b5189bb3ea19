#pragma once
// One record per window; the core owns them, front ends draw them.
#include <climits>
#include <cstdint>
#include <string>

#include "core/line_list.h"
#include "ui/host.h"

namespace orlo {

using WindowHandle = std::uint32_t; // opaque id from the registry; 0 = no window

enum class WindowKind : int {
    None = -1,
    Status = 0,
    Channel = 1,
    Query = 2,       // query, Message Window, DCC chat, file-server connection
    Transfer = 3,    // DCC send and get
    ChannelsList = 4,
    Finger = 5,
    UrlList = 6,
    NotifyList = 7,
    LinksList = 8,
    CustomText = 9,
    CustomList = 10,
};

// subkind of WindowKind::Query and WindowKind::Transfer.
enum : std::uint32_t {
    kSubQuery = 1,
    kSubMessage = 2,
    kSubChat = 3,
    kSubFserve = 4,
    kSubSend = 1,
    kSubGet = 2,
};

// WindowRecord::rejoin of a channel window waiting for its own JOIN: after
// a kick, or kept from a lost connection until the next logon.
enum : std::uint32_t { kRejoinKicked = 1, kRejoinReconnect = 2 };

inline constexpr const char* kStatusWindowName = "Status Window";
inline constexpr const char* kMessageWindowName = "Message Window";

// A coordinate or size not chosen yet: the platform picks.
inline constexpr int kUnsetPos = INT_MIN;

// Restored placement, in the coordinates of the frame's client area
// (in_frame) or of the desktop.
struct WindowPlacement {
    int left = kUnsetPos;
    int top = kUnsetPos;
    int width = kUnsetPos;
    int height = kUnsetPos;
};

struct WindowRecord {
    WindowHandle hwnd = 0;
    std::string name;
    std::string topic;
    std::string modes;
    std::string key;
    LineList items;
    LineList history;
    std::string logfile;
    int loghandle = -1;
    int numlines = 0;
    int scrollmax = 0;
    int scrollpos = 0;
    int restorewidth = 15000;
    WindowKind kind = WindowKind::None;
    std::uint8_t activity = 0;
    std::uint32_t beep = 0;
    std::uint32_t background = 0;
    std::uint32_t closing = 0;
    std::uint32_t rejoin = 0;
    int lbwidth = 0;
    std::uint32_t stamp = 0;
    int limit = 0;
    std::uint32_t subkind = 0;
    LineList lines;
    std::string fontname = "FixedSys";
    int fontsize = -12;
    int charwidth = 0;
    int lineheight = 0;
    int overhang = 0;
    std::uint32_t sorted = 0;
    std::string editpreset;
    // Channel: the MODE request sent on joining is not answered yet; its
    // reply is taken silently.
    bool modes_requested = false;

    // View state. The core decides placement, frame and on-top; the front
    // end reports show state and the text-area size (window_sized).
    WindowPlacement placement;
    ShowState show = ShowState::Normal;
    int text_width = 0;  // text area as laid out by the front end; 0 = not yet
    int text_height = 0;
    bool in_frame = true;
    bool ontop = false;
    bool has_edit = false;   // an edit line (kinds 0-2, custom windows with one)
    bool selecting = false;  // a text selection is in progress
    bool has_own_position = false; // a channel with a saved position of its own

    bool minimised() const { return show == ShowState::Minimised; }
};

} // namespace orlo
