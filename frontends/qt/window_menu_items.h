#pragma once
// A window's own menu items (position, buffer, font, logging, beeping,
// timestamp, on top, desktop) as Qt actions: in a frame child's system menu,
// in a desktop window's menu (Alt+-), and under Window > This Window.
#include <QList>

#include "display/window_record.h"

class QAction;
class QMenu;

namespace orlo {
struct Client;
}

namespace orlo::qt {

// Appends the items of window `hwnd` to `menu`, checks as the record says
// now, and returns the actions added (submenus included) so that they can be
// taken out again before the next showing.
QList<QAction*> add_window_menu_items(QMenu* menu, Client& c, WindowHandle hwnd);

} // namespace orlo::qt
