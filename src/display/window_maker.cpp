/*
 * Creates a window for a name and kind: MakeNewWindow takes a new record from the registry,
 * decides whether the window opens behind the active one or maximised, and hands it to the maker
 * for its kind. Each maker reads stored positions and choices, sets the frame-or-desktop flag from
 * settings and calls finish, which runs CreateIt (placement, handle, font, metrics, front-end
 * open) and then SetFinal (show state and activation). One-shot requests in c.windows, namely
 * ontop_request, behind_request, chinv, mindcc and custom, are consumed here and reset, so each
 * affects only the next window. When making fails, the record is freed and an error is printed to
 * the status window.
 */
#include "display/window_maker.h"

#include <algorithm>
#include <utility>

#include "core/client.h"
#include "core/text.h"
#include "display/window_choices.h"
#include "display/window_fonts.h"
#include "display/window_geometry.h"
#include "display/log.h"

namespace orlo {

namespace {

// Cascade spots tried before the last one tried is kept, even if it is taken.
constexpr int kPlaceAttempts = 10;
constexpr int kMinWidth = 50;
// These floors apply after the area limit, so in an area narrower than 50 the width still becomes
// 50.
constexpr int kMinHeight = 100;
// MakeChatWindows turns this background value into 0 after using it.
constexpr std::uint32_t kBackgroundOpenNormally = 5;

// What a maker decided before CreateIt.
struct MakeRequest {
    bool in_frame = true;
    bool minimised = false;
    bool maximised = false;
    bool behind = false; // the active window stays active, as it is
};

// Reads the saved position under `key`: whole placement when `full`, else
// width and height only (and the pending on-top request is dropped).
void apply_saved_position(Client& c, WindowRecord& w, std::string_view key, bool full) {
    StoredPosition pos;
    // Without a stored position the record's placement stays as it is, for place_window to
    // complete.
    if (!getpos(c, key, pos)) return;
    if (full) {
        w.placement = pos.placement;
        if (pos.ontop) w.ontop = true;
    } else {
        // Only the size is taken, so the position stays for place_window to choose.
        w.placement.width = pos.placement.width;
        w.placement.height = pos.placement.height;
        // A window read this way drops any pending on-top request, so CreateIt will not set ontop
        // for it.
        c.windows.ontop_request = false;
    }
}

bool CreateIt(Client& c, WindowRecord& w, const MakeRequest& req) {
    const FrameGeometry g = c.ui.frame_geometry();
    const int area_w = req.in_frame ? g.frame_width : g.desktop_width;
    const int area_h = req.in_frame ? g.frame_height : g.desktop_height;
    // Top-left corners of the other open, non-minimised windows in the same area, so the cascade
    // can skip occupied spots.
    std::vector<std::pair<int, int>> taken;
    for (const auto& other : c.windows.szch)
        if (&other != &w && other.hwnd != 0 && !other.minimised() && other.in_frame == req.in_frame)
            taken.emplace_back(other.placement.left, other.placement.top);
    w.placement = place_window(w.placement, area_w, area_h, g.cascade_step, c.windows.cascade, taken);
    w.in_frame = req.in_frame;
    w.show = req.minimised ? ShowState::Minimised : req.maximised ? ShowState::Maximised : ShowState::Normal;
    if (c.windows.ontop_request) w.ontop = true;
    // The on-top request is used by this window only and then cleared.
    c.windows.ontop_request = false;
    // The handle exists before the font and metrics are read and before the front end opens the
    // view.
    w.hwnd = c.windows.new_handle();
    read_window_font(c, w);
    load_font_metrics(c, w);
    c.ui.window_opened(w);
    return true;
}

// Shows the new window: minimised without activation (focus back to the
// previous window unless it is a background window), behind the active
// window when asked, else as the active child.
void SetFinal(Client& c, WindowRecord& w, const MakeRequest& req) {
    if (w.minimised()) {
        c.ui.show(w, ShowState::Minimised, false);
        // A window opened in the background does not hand the focus back to the previously active
        // window.
        if (w.background == 0)
            if (WindowRecord* prev = c.windows.findhwnd(c.windows.LActive)) c.ui.raise(*prev);
        return;
    }
    if (req.behind) {
        c.ui.show(w, w.show, false);
        return;
    }
    c.windows.CActive = w.hwnd;
    // Activation is requested when the frame is active or the window is on the desktop.
    c.ui.show(w, w.show, c.windows.Active || !w.in_frame);
}

// Kinds 0-2 read their stored beeping, timestamp and logging choices.
void read_text_window_choices(Client& c, WindowRecord& w) {
    w.stamp = getstamp(c, w) ? 1 : 0;
    // Logging is not re-checked while in_setmdi is set.
    if (!c.windows.in_setmdi) checklogging(c, w);
}

bool finish(Client& c, WindowRecord& w, const MakeRequest& req) {
    if (!CreateIt(c, w, req)) return false;
    SetFinal(c, w, req);
    return true;
}

bool MakeStatusWindow(Client& c, WindowRecord& w, MakeRequest req) {
    StoredPosition pos;
    if (getpos(c, "status", pos)) {
        w.placement = pos.placement;
        w.ontop = pos.ontop;
        req.minimised = pos.state == 1;
        req.maximised = pos.state == 2;
    } else {
        const FrameGeometry g = c.ui.frame_geometry();
        // With no stored position the frame is reduced by a sixth, or by a fifth when it is
        // minimised: a frame 1200 wide gives 1000 or 960.
        const int part = c.windows.frame_minimised ? 5 : 6;
        w.placement = {1, 1, g.frame_width - g.frame_width / part, g.frame_height - g.frame_height / part};
    }
    // The frame flag comes from settings, overriding the one getpos read.
    req.in_frame = c.settings.smdi != 0;
    w.has_edit = true;
    read_text_window_choices(c, w);
    return finish(c, w, req);
}

bool MakeChannelWindow(Client& c, WindowRecord& w, MakeRequest req) {
    StoredPosition pos;
    // A position stored under the channel name is taken whole; otherwise only the size stored
    // under the shared "wchannel" is used.
    w.has_own_position = getpos(c, w.name, pos);
    apply_saved_position(c, w, w.has_own_position ? std::string_view(w.name) : "wchannel", w.has_own_position);
    // chinv names one channel to open minimised and is cleared once used.
    if (!c.windows.chinv.empty() && equals_nocase(c.windows.chinv, w.name)) {
        req.minimised = true;
        c.windows.chinv.clear();
    }
    req.in_frame = c.settings.chmdi != 0;
    w.has_edit = true;
    // Beeping is on when stored for the channel's key or when bom is set.
    w.beep = getbeep(c, w) || c.settings.bom ? 1 : 0;
    read_text_window_choices(c, w);
    return finish(c, w, req);
}

bool MakeChatWindows(Client& c, WindowRecord& w, MakeRequest req) {
    std::string_view key = "wquery";
    // The name decides subkind, key and frame setting: "Chat bob" is a chat, "Serving bob" a
    // file-server window, the Message Window name a message window, and anything else a query.
    if (has_prefix_nocase(w.name, "Chat ")) {
        w.subkind = kSubChat;
        key = "wchat";
        req.in_frame = c.settings.cmdi != 0;
    } else if (has_prefix_nocase(w.name, "Serving ")) {
        w.subkind = kSubFserve;
        key = "wserv";
        req.in_frame = c.settings.fsmdi != 0;
    } else if (equals_nocase(w.name, kMessageWindowName)) {
        w.subkind = kSubMessage;
        key = "wmessage";
        w.editpreset = "/msg ";
        req.in_frame = c.settings.qmdi != 0;
    } else {
        w.subkind = kSubQuery;
        req.in_frame = c.settings.qmdi != 0;
    }
    apply_saved_position(c, w, key, false);
    if (w.subkind == kSubQuery && c.settings.iqw) req.minimised = true;
    if (w.subkind == kSubChat || w.subkind == kSubFserve) {
        // Chats and file-server windows open minimised when opened in the background with any
        // value except open-normally, or when das and accrm are both 1.
        if ((w.background != 0 && w.background != kBackgroundOpenNormally) || (c.settings.das == 1 && c.settings.accrm == 1))
            req.minimised = true;
        // Turned into 0 so SetFinal treats the window as a foreground one.
        if (w.background == kBackgroundOpenNormally) w.background = 0;
    }
    w.has_edit = true;
    // File-server windows never get their beeping set here.
    if (w.subkind != kSubFserve) w.beep = getbeep(c, w) || c.settings.boqm ? 1 : 0;
    read_text_window_choices(c, w);
    return finish(c, w, req);
}

bool MakeDCCWindow(Client& c, WindowRecord& w, MakeRequest req) {
    const bool send = has_prefix_nocase(w.name, "Send ");
    w.subkind = send ? kSubSend : kSubGet;
    apply_saved_position(c, w, send ? "wdccs" : "wdccg", false);
    // mindcc minimises only the next transfer window and is then cleared.
    if (c.windows.mindcc || w.background != 0) req.minimised = true;
    c.windows.mindcc = false;
    req.in_frame = c.settings.dccmdi != 0;
    return finish(c, w, req);
}

// Channels list, finger, URL, notify and links windows: one each, at their
// saved place.
bool MakeSingleWindow(Client& c, WindowRecord& w, MakeRequest req, std::string_view key, int mdi) {
    apply_saved_position(c, w, key, true);
    req.in_frame = mdi != 0;
    return finish(c, w, req);
}

bool MakeCustomWindow(Client& c, WindowRecord& w, MakeRequest req) {
    // Copied and then reset, so the parameters apply to this window only.
    const CustomWindowParams params = c.windows.custom;
    c.windows.custom = {};
    w.placement = params.placement;
    w.sorted = params.sorted ? 1 : 0;
    w.has_edit = params.edit;
    // Set through the shared request so that CreateIt applies it.
    c.windows.ontop_request = params.ontop;
    req.in_frame = !params.desktop;
    req.minimised = params.minimised;
    req.maximised = params.maximised;
    return finish(c, w, req);
}

bool make_kind(Client& c, WindowRecord& w, const MakeRequest& req) {
    const Settings& s = c.settings;
    switch (w.kind) {
    case WindowKind::Status: return MakeStatusWindow(c, w, req);
    case WindowKind::Channel: return MakeChannelWindow(c, w, req);
    case WindowKind::Query: return MakeChatWindows(c, w, req);
    case WindowKind::Transfer: return MakeDCCWindow(c, w, req);
    case WindowKind::ChannelsList: return MakeSingleWindow(c, w, req, "wlist", s.clmdi);
    case WindowKind::Finger: return MakeSingleWindow(c, w, req, "wfinger", s.fmdi);
    case WindowKind::UrlList: return MakeSingleWindow(c, w, req, "wwwwlist", s.umdi);
    case WindowKind::NotifyList: return MakeSingleWindow(c, w, req, "wnotify", s.nmdi);
    case WindowKind::LinksList: return MakeSingleWindow(c, w, req, "wlinks", s.llmdi);
    case WindowKind::CustomText:
    case WindowKind::CustomList: return MakeCustomWindow(c, w, req);
    case WindowKind::None: break;
    }
    // Kind None makes nothing, so MakeNewWindow frees the record.
    return false;
}

} // namespace

WindowPlacement place_window(WindowPlacement p, int area_w, int area_h, int step, int& cascade,
                             const std::vector<std::pair<int, int>>& taken) {
    // Either size unset gives the default size of area_w/3 + area_w/2 by area_h/2 + area_h/4: a
    // 900 by 600 area gives 750 by 450.
    if (p.width == kUnsetPos || p.height == kUnsetPos) {
        p.width = area_w / 3 + area_w / 2;
        p.height = area_h / 2 + area_h / 4;
    }
    if (p.left == kUnsetPos || p.top == kUnsetPos) {
        // Each attempt moves one cascade step along the diagonal; a spot that runs past the area
        // resets the cascade to 0 and tries again. With step 30 and size 750 by 450 in 900 by 600,
        // cascade 5 (150,150) fits but 6 (180,180) resets.
        for (int attempt = 0; attempt < kPlaceAttempts; ++attempt) {
            ++cascade;
            p.left = p.top = cascade * step;
            if (p.left + p.width > area_w || p.top + p.height > area_h) {
                cascade = 0;
                continue;
            }
            if (std::find(taken.begin(), taken.end(), std::make_pair(p.left, p.top)) == taken.end()) break;
        }
    }
    // Sizes are limited to the area and then floored at the minimum; the position is pulled back
    // so the window fits, but never below 0.
    p.width = std::max(std::min(p.width, area_w), kMinWidth);
    p.height = std::max(std::min(p.height, area_h), kMinHeight);
    p.left = std::max(std::min(p.left, area_w - p.width), 0);
    p.top = std::max(std::min(p.top, area_h - p.height), 0);
    return p;
}

WindowHandle MakeNewWindow(Client& c, std::string_view name, WindowKind kind, std::uint32_t background) {
    WindowRecord& w = c.windows.chnew();
    w.name = name;
    w.kind = kind;
    w.background = background;
    MakeRequest req;
    const WindowRecord* active = c.windows.findhwnd(c.windows.CActive);
    // Behind the active window it takes nothing from it, the maximised view
    // neither.
    req.behind = std::exchange(c.windows.behind_request, false) && active != nullptr;
    req.maximised = !req.behind && active != nullptr && active->show == ShowState::Maximised && active->in_frame;
    // LActive keeps the previously active window for SetFinal and the raise below, and is set
    // before make_kind, because SetFinal may change CActive.
    c.windows.LActive = c.windows.CActive;

    if (!make_kind(c, w, req)) {
        c.windows.chfree(w);
        Print(c, c.status_window(), "* Error creating window", c.colours.INFO);
        return 0;
    }
    // A window with no restorewidth gets GetRect's width, or 15000 when that is not positive, so
    // it has a usable width before its first layout.
    if (w.restorewidth < 1) {
        const int width = GetRect(w).width;
        w.restorewidth = width < 1 ? 15000 : width;
    }
    const WindowRecord* prev = c.windows.findhwnd(c.windows.LActive);
    // A desktop window that was active is raised again over a new window opened in the frame.
    if (prev != nullptr && !prev->in_frame && w.in_frame) c.ui.raise(*prev);
    c.ui.switch_bar_changed();
    return w.hwnd;
}

} // namespace orlo
