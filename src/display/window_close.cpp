/*
 * Closes a window by handle: the close work for its kind runs first and may refuse, and only then
 * is the record freed and the switch bar refreshed. Most kinds save their placement under a fixed
 * key for the kind, and the single-instance lists also zero the registry field that names their
 * window. Hooks in c.hooks carry out parting, query, chat, transfer and finger work during the
 * close, and any of them may be empty.
 */
#include "display/window_close.h"

#include "core/client.h"
#include "display/window_choices.h"

namespace orlo {

namespace {

void run(Client& c, const std::function<void(Client&, WindowRecord&)>& hook, WindowRecord& w) {
    // An empty hook is skipped, so a kind closes the same way whether or not a hook is installed.
    if (hook) hook(c, w);
}

// The kind's close work; false refuses the close.
bool close_work(Client& c, WindowRecord& w) {
    WindowRegistry& r = c.windows;
    switch (w.kind) {
    case WindowKind::Status:
        // While the frame is visible the status window cannot close; the user hears a beep
        // instead.
        if (r.frame_visible) {
            c.ui.beep();
            return false;
        }
        r.statwin = 0;
        return true;
    case WindowKind::Channel:
        // The closing mark makes the part happen once, even if the hook closes the window again;
        // nothing is parted when disconnected or when the frame is hidden.
        if (c.server.Connected && !w.closing && r.frame_visible) {
            w.closing = 1;
            run(c, c.hooks.part_channel, w);
        }
        // A channel with its own saved position leaves the shared "wchannel" entry alone.
        if (!w.has_own_position) savepos(c, w, "wchannel");
        return true;
    case WindowKind::Query:
        if (w.subkind == kSubMessage) {
            savepos(c, w, "wmessage");
            return true;
        }
        // A second close during the close hook is refused, so the hook and the position save run
        // once.
        if (w.closing) return false;
        w.closing = 1;
        if (w.subkind == kSubQuery) {
            run(c, c.hooks.query_closed, w);
            savepos(c, w, "wquery");
        } else {
            run(c, c.hooks.chat_closed, w);
            savepos(c, w, w.subkind == kSubChat ? "wchat" : "wserv");
        }
        return true;
    case WindowKind::Transfer:
        savepos(c, w, w.subkind == kSubSend ? "wdccs" : "wdccg");
        run(c, c.hooks.transfer_closed, w);
        return true;
    case WindowKind::ChannelsList:
        // Refuses only when the listing hook exists, reports a listing in progress, and the frame
        // is visible.
        if (c.hooks.listing_in_progress && c.hooks.listing_in_progress(c) && r.frame_visible) {
            c.ui.beep();
            return false;
        }
        savepos(c, w, "wlist");
        r.listwin = 0;
        return true;
    case WindowKind::Finger:
        savepos(c, w, "wfinger");
        if (c.hooks.abort_finger) c.hooks.abort_finger(c);
        r.fingerwin = 0;
        return true;
    case WindowKind::UrlList:
        savepos(c, w, "wwwwlist");
        r.urlwin = 0;
        return true;
    case WindowKind::NotifyList:
        savepos(c, w, "wnotify");
        r.notifywin = 0;
        return true;
    case WindowKind::LinksList:
        savepos(c, w, "wlinks");
        r.linkswin = 0;
        return true;
    case WindowKind::CustomText:
    case WindowKind::CustomList:
    case WindowKind::None:
        return true;
    }
    return true;
}

} // namespace

int closewindow(Client& c, WindowHandle hwnd) {
    WindowRecord* w = c.windows.findhwnd(hwnd);
    // An unknown handle is reported as closed.
    if (w == nullptr) return 1;
    if (!close_work(c, *w)) return 0;
    // The close work may run scripts that closed the window already.
    if (c.windows.isch(w)) chfree(c, *w);
    c.ui.switch_bar_changed();
    return 1;
}

} // namespace orlo
