#include "window_key_filter.h"

#include <QKeyEvent>
#include <QWidget>

#include "core/client.h"
#include "display/window_keys.h"

namespace orlo::qt {

namespace {

// Function key 1-12, or 0.
int function_key(const QKeyEvent& e) {
    const int key = e.key();
    return key >= Qt::Key_F1 && key <= Qt::Key_F12 ? key - Qt::Key_F1 + 1 : 0;
}

bool next_channel_key(const QKeyEvent& e) {
    return e.key() == Qt::Key_Space && (e.modifiers() & Qt::ControlModifier) != 0;
}

} // namespace

WindowKeyFilter::WindowKeyFilter(Client& c, WindowHandle hwnd, QObject* parent) : QObject(parent), c(c), hwnd(hwnd) {}

void WindowKeyFilter::watch(QWidget* widget) {
    if (widget != nullptr) widget->installEventFilter(this);
}

bool WindowKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int n = function_key(*key);
    if (n == 0 && !next_channel_key(*key)) return QObject::eventFilter(watched, event);
    // The keys are the window's, before any menu shortcut takes them.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    WindowRecord* w = c.windows.findhwnd(hwnd);
    if (w == nullptr) return true;
    if (n != 0)
        (void)DoFunctionKey(c, *w, n, (key->modifiers() & Qt::ShiftModifier) != 0,
                            (key->modifiers() & Qt::ControlModifier) != 0);
    else
        (void)next_channel_window(c);
    return true;
}

} // namespace orlo::qt
