#pragma once
// The client a fuzz input runs in: a manual clock, a front end that shows
// nothing, no server socket, and the nick and server name the handlers
// expect.
#include "core/client.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "ui/host.h"

namespace orlo::fuzz {

struct FuzzClient {
    FuzzClient() {
        c.settings.linesep = "-";
        c.settings.szNickName = {"me", "me_"};
        c.server.szCHN = "irc.example.net";
    }

    ManualClock clock;
    EventLoop loop{clock};
    UiHost ui;
    Client c{loop, ui, ""};
};

} // namespace orlo::fuzz
