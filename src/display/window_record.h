#pragma once
// One record per window; the core owns them, front ends draw them.
#include <cstdint>
#include <string>

#include "display/line_list.h"

namespace orlo {

using WindowHandle = std::uint32_t; // opaque; 0 = no window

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

inline constexpr const char* kStatusWindowName = "Status Window";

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
    std::uint32_t sorted = 0;
    std::string editpreset;
};

} // namespace orlo
