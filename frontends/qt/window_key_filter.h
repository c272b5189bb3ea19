#pragma once
// The window keys that work wherever the focus is in a child window (its
// text area, list or edit line): F1-F12 with Shift or Ctrl run their
// function-key aliases, Ctrl+Space activates the next channel window. Enter
// on the list, like a double-click there, runs the list's action; Up and
// Down scroll a finger window. Characters typed in the text area or list go
// to the edit line. (Shift+Tab between a channel's list and edit line is
// Qt's own focus chain.)
#include <QObject>
#include <QPointer>

#include "display/window_record.h"

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace orlo {
struct Client;
}

namespace orlo::qt {

class WindowKeyFilter : public QObject {
    Q_OBJECT
public:
    WindowKeyFilter(Client& c, WindowHandle hwnd, QObject* parent);
    // Takes the window keys of `widget` (nothing for null); a list also
    // gets its Enter and double-click action.
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run_list_action();
    // A character typed in the text area or list goes to the edit line
    // (which takes the focus); true when it went.
    bool forward_to_edit(QObject* watched, const QKeyEvent& key);

    Client& c;
    WindowHandle hwnd;
    QPointer<QAbstractItemView> list;
    QPointer<QWidget> edit;
};

} // namespace orlo::qt
