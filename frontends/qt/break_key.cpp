#include "break_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <utility>

namespace orlo::qt {

namespace {

// The keysym X11 and Wayland give Pause with Ctrl held.
constexpr quint32 kBreakKeysym = 0xff6b;

// Events that only draw or lay out what the views show.
bool draws(QEvent::Type type) {
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
        return true;
    default:
        return false;
    }
}

} // namespace

bool BreakKey::is_break_key(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(e);
    if (!key->modifiers().testFlag(Qt::ControlModifier)) return false;
    return key->key() == Qt::Key_Pause || key->key() == Qt::Key_Cancel || key->nativeVirtualKey() == kBreakKeysym;
}

bool BreakKey::requested(std::chrono::milliseconds ran) {
    if (ran < kFirstLook) {
        next_look = kFirstLook; // a new run
        put_back.clear();
    } else if (ran >= next_look) {
        next_look = ran + kLookEvery;
        look();
    }
    return std::exchange(seen, false);
}

void BreakKey::look() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || looking) return;
    looking = true;
    app->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    app->removeEventFilter(this);
    looking = false;
    put_back.clear();
    for (Held& h : held) {
        if (h.to == nullptr) continue;
        put_back.insert(h.event.get());
        QCoreApplication::postEvent(h.to, h.event.release());
    }
    held.clear();
}

bool BreakKey::eventFilter(QObject* to, QEvent* e) {
    if (is_break_key(e)) {
        seen = true;
        return true;
    }
    const QEvent::Type type = e->type();
    // They come again by themselves: a timer at its next interval, a
    // notifier while its descriptor stays ready.
    if (type == QEvent::Timer || type == QEvent::SockAct || type == QEvent::SockClose) return true;
    const bool again = put_back.erase(e) > 0;
    if (draws(type) || !(again || e->spontaneous() || e->isInputEvent() || type == QEvent::Shortcut)) return false;
    held.push_back({to, std::unique_ptr<QEvent>(e->clone())});
    return true;
}

} // namespace orlo::qt
