/*
 * An event filter installed on every watched widget of one child window. A KeyPress first meets
 * Enter on the list and Up and Down outside the list and edit, then printable characters go to the
 * edit line. Function keys and Ctrl+Space are claimed at ShortcutOverride and run at KeyPress. The
 * window record is found by handle at each use, so keys for a closed window do nothing.
 */
#include "window_key_filter.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "edit_field.h"

#include "core/client.h"
#include "input/window_keys.h"

namespace orlo::qt {

namespace {

// Function key 1-12, or 0.
int function_key(const QKeyEvent& e) {
    const int key = e.key();
    // Qt numbers F1 to F12 in a row, so Key_F5 gives 5.
    return key >= Qt::Key_F1 && key <= Qt::Key_F12 ? key - Qt::Key_F1 + 1 : 0;
}

bool next_channel_key(const QKeyEvent& e) {
    return e.key() == Qt::Key_Space && (e.modifiers() & Qt::ControlModifier) != 0;
}

} // namespace

WindowKeyFilter::WindowKeyFilter(Client& c, WindowHandle hwnd, QObject* parent) : QObject(parent), c(c), hwnd(hwnd) {}

void WindowKeyFilter::watch(QWidget* widget) {
    if (widget == nullptr) return;
    widget->installEventFilter(this);
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        // Only the last item view watched is kept; QPointer turns null when it is destroyed.
        list = view;
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { run_list_action(); });
    }
    if (qobject_cast<EditField*>(widget) != nullptr) edit = widget;
}

bool WindowKeyFilter::forward_to_edit(QObject* watched, const QKeyEvent& key) {
    // Nothing to forward to, or the key is already in the edit line.
    if (edit == nullptr || watched == edit) return false;
    // Keys with Ctrl, Alt or Meta stay shortcuts; Shift still types.
    if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
    const QString text = key.text();
    if (text.isEmpty() || !text.front().isPrint()) return false;
    // Space on the list is the list's own key.
    if (watched == list && key.key() == Qt::Key_Space) return false;
    // Focus moves first, so the keys that follow go straight to the edit line.
    edit->setFocus(Qt::OtherFocusReason);
    // A new event is sent because returning true swallows the original.
    QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), text, key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(edit, &typed);
    return true;
}

void WindowKeyFilter::run_list_action() {
    if (WindowRecord* w = c.windows.findhwnd(hwnd)) (void)list_action(c, *w);
}

bool WindowKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        const bool in_list = watched == list;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter elsewhere goes on to forwarding, which drops it since its text is not
            // printable.
            if (!in_list) break;
            run_list_action();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Up and Down keep their own meaning in the list and edit line.
            if (in_list || watched == edit) break;
            // When scroll_key returns false the key goes on as usual.
            if (WindowRecord* w = c.windows.findhwnd(hwnd); w != nullptr && scroll_key(c, *w, key->key() == Qt::Key_Up))
                return true;
            break;
        default: break;
        }
        if (forward_to_edit(watched, *key)) return true;
    }
    const int n = function_key(*key);
    if (n == 0 && !next_channel_key(*key)) return QObject::eventFilter(watched, event);
    // The keys are the window's, before any menu shortcut takes them.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting here makes Qt deliver the KeyPress to the widget instead of firing a menu
        // shortcut; that KeyPress runs the action below.
        event->accept();
        return true;
    }
    WindowRecord* w = c.windows.findhwnd(hwnd);
    // The key is swallowed even when the window is gone.
    if (w == nullptr) return true;
    if (n != 0)
        (void)DoFunctionKey(c, *w, n, (key->modifiers() & Qt::ShiftModifier) != 0,
                            (key->modifiers() & Qt::ControlModifier) != 0);
    else
        (void)next_channel_window(c);
    return true;
}

} // namespace orlo::qt
