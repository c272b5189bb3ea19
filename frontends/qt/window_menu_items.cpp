/*
 * Builds Qt actions from the window_menu entries of one window. Entries naming a submenu share one
 * QMenu per name, made on first use and owned by menu. The returned list holds only top-level
 * items: separators, submenu actions and plain actions.
 */
#include "window_menu_items.h"

#include <QAction>
#include <QMenu>
#include <map>

#include "core/client.h"
#include "display/window_menu.h"
#include "qt_text.h"

namespace orlo::qt {

QList<QAction*> add_window_menu_items(QMenu* menu, Client& c, WindowHandle hwnd) {
    QList<QAction*> added;
    const WindowRecord* w = c.windows.findhwnd(hwnd);
    if (w == nullptr) return added;
    added.append(menu->addSeparator());
    std::map<std::string, QMenu*> submenus;
    for (const WindowMenuEntry& e : window_menu(*w)) {
        QMenu* into = menu;
        if (!e.submenu.empty()) {
            QMenu*& sub = submenus[e.submenu];
            if (sub == nullptr) {
                sub = new QMenu(to_qstring(e.submenu), menu);
                added.append(menu->addMenu(sub));
            }
            into = sub;
        }
        // separator_before counts only at the top level.
        if (e.separator_before && into == menu) added.append(menu->addSeparator());
        QAction* item = into->addAction(to_qstring(e.label));
        item->setCheckable(e.checkable);
        item->setChecked(e.checked);
        // The menu has closed when an action fires; the window may be gone.
        QObject::connect(item, &QAction::triggered, menu, [&c, hwnd, id = e.id] {
            if (WindowRecord* rec = c.windows.findhwnd(hwnd)) window_menu_command(c, *rec, id);
        });
        // Actions inside a submenu are not listed.
        if (into == menu) added.append(item);
    }
    return added;
}

} // namespace orlo::qt
