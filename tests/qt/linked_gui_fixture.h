#pragma once
// The desktop program as it runs: the core's loop driven from Qt's with a
// real clock, connected to a scripted server on loopback. Waits poll the
// server while Qt's loop runs, until a condition holds or 10 s pass.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <string>

#include "gui_fixture.h"
#include "loop_driver.h"
#include "support/fake_server.h"

namespace orlo::test {

class LinkedGui {
public:
    LinkedGui();

    // Starts the client on the server and waits for its logon lines; false
    // when they did not come.
    [[nodiscard]] bool connect();
    [[nodiscard]] bool wait_for(const std::function<bool()>& condition);
    // True when the status window holds a line containing `text`.
    bool status_shows(const std::string& text);

    ScriptedServer server;
    RealClock clock;
    GuiClient g;
    qt::LoopDriver driver;
};

// The visible top-level dialog of that class, or null.
template <class Dialog>
Dialog* showing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d != nullptr && d->isVisible()) return d;
    return nullptr;
}

// A dialog that blocked the loop would hold a test forever: when the guard
// times out every open dialog is rejected, so such a fault fails instead.
inline void reject_dialogs_on_timeout(QTimer& guard, QObject* context) {
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, context, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
}

} // namespace orlo::test
