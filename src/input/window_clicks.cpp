/*
 * Picks a window's double-click command from the click settings by window kind, passing the
 * channel name in a channel or the partner's nick in a query or chat, and runs it through the
 * dispatcher. A window of another kind, or an empty command, beeps instead.
 */
#include "input/window_clicks.h"

#include <string>

#include "commands/dispatcher.h"
#include "core/client.h"

namespace orlo {

namespace {

// The partner of a query ("bob") or a DCC chat ("Chat bob").
std::string partner(const WindowRecord& w) {
    // The partner is taken after the last blank, so "Chat bob" gives "bob", and a query name
    // without a blank is used whole.
    const std::size_t blank = w.name.rfind(' ');
    return blank == std::string::npos ? w.name : w.name.substr(blank + 1);
}

} // namespace

bool text_double_click(Client& c, WindowRecord& w) {
    const ClicksSettings& clicks = c.settings.clicks;
    const std::string* command = nullptr;
    std::string params;
    if (w.kind == WindowKind::Status) {
        command = &clicks.status;
    } else if (w.kind == WindowKind::Channel) {
        command = &clicks.channel;
        params = w.name;
    } else if (w.kind == WindowKind::Query && (w.subkind == kSubQuery || w.subkind == kSubChat)) {
        command = &clicks.query;
        params = partner(w);
    }
    // A null command means the window kind has no setting; both cases beep and report false.
    if (command == nullptr || command->empty()) {
        c.ui.beep();
        return false;
    }
    (void)docommand(c, w.hwnd, *command, params, 1);
    return true;
}

} // namespace orlo
