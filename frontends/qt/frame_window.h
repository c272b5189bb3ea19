#pragma once
// The frame: menus, toolbar, the multiple-document area with one child per
// window record, and the switch bar. It mirrors the core's frame state
// (connect item, connection status) after every step of the loop.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <map>
#include <vector>

#include "display/window_record.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class ChildFrame;
class ChildWindow;
class DesktopWindow;
class ColourDialog;
class DccOptionsDialog;
class FontDialog;
class OptionsDialog;
class QtHost;
class ScriptEditor;
class SetupDialog;
class SwitchBar;
class WindowOptionsDialog;

class FrameWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FrameWindow(QtHost& host, QWidget* parent = nullptr);
    ~FrameWindow() override;

    // From now on records get views; those that exist get theirs now.
    void attach(Client& c);
    // Places the frame as saved under [windows] main (once the settings are
    // loaded) and lays out the switch bar as the options say.
    void restore_position();
    Client* client() const { return c; }

    // --- what the host forwards ------------------------------------------
    void open_view(const WindowRecord& w);
    void close_view(WindowHandle hwnd);
    ChildWindow* view(WindowHandle hwnd) const;
    std::vector<ChildWindow*> views() const;
    // The view's holder: a child of the frame or a window on the desktop.
    ChildFrame* child_frame(WindowHandle hwnd) const;
    DesktopWindow* desktop_window(WindowHandle hwnd) const;
    QWidget* holder(WindowHandle hwnd) const;
    void set_title(const WindowRecord& w, std::string_view title);
    // The record's activity changed: the switch bar and a minimised title.
    void show_activity(const WindowRecord& w);
    void show_view(const WindowRecord& w, ShowState state, bool activate);
    void raise_view(const WindowRecord& w);
    // Restores a minimised (or hidden) window and makes it the active one:
    // its switch-bar tab or Window menu entry was chosen.
    void bring_forward(WindowHandle hwnd);
    // The record moved between the frame and the desktop, or went on top.
    void move_view(const WindowRecord& w);
    // The core placed the window (restored rectangle).
    void place_view(const WindowRecord& w);
    // The record's font changed.
    void font_view(const WindowRecord& w);
    // The switch bar is redrawn once the current event is done.
    void switch_bar_changed();
    FrameGeometry geometry_for_core() const;

    // The core's frame state changed (after each loop step).
    void refresh_frame_state();
    // The dialogs do not block: the core's loop runs on while they show,
    // and asking for one that is open raises it.
    void open_setup(int page, std::string_view reason);
    void open_options();
    void open_fonts();
    void open_script_editor();
    void open_window_options();
    void open_colours();
    void open_dcc_options();
    // Every view takes the palette and colour classes again.
    void colours_changed();

    QMdiArea* area() const { return mdi; }
    SwitchBar* switch_bar() const { return bar; }
    QLabel* status_label() const { return status; }
    QAction* connect_action() const { return connect_item; }
    QMenu* dcc_menu() const { return dcc; }
    // The dialogs while they are open, else null.
    SetupDialog* setup_dialog() const;
    OptionsDialog* options_dialog() const;
    ColourDialog* colour_dialog() const;
    FontDialog* font_dialog() const;
    ScriptEditor* script_editor() const;
    WindowOptionsDialog* window_options_dialog() const;
    DccOptionsDialog* dcc_options_dialog() const;

    // Brings every child in the frame inside its area (see fit_child).
    void fit_children();
    // Window > Cascade: the children step down from the top left corner, the
    // one in front last, each of the size a new window gets (most of the
    // area).
    void cascade();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Geometry is kept in device-independent pixels; a child stored under
    // a smaller scale factor or a larger frame is moved and shrunk to fit
    // the frame's area once that area is laid out.
    void fit_child(class QMdiSubWindow* sub);
    void build_menus();
    void run_command(std::string_view line);
    void build_window_menu(class QMenu* menu);
    void save_frame_position();
    void child_activated(class QMdiSubWindow* sub);
    ChildFrame* add_frame(ChildWindow* view, const WindowRecord& w, const QRect& place);
    DesktopWindow* add_desktop(ChildWindow* view, const WindowRecord& w, const QRect& place);
    void activate_view(WindowHandle hwnd);
    // A view (in the frame or on the desktop) became the active one.
    void view_activated(WindowHandle hwnd);
    void place_switch_bar();

    QtHost& host;
    Client* c = nullptr;
    QMdiArea* mdi = nullptr;
    SwitchBar* bar = nullptr;
    QLabel* status = nullptr;
    QAction* connect_item = nullptr;
    QAction* auto_cascade = nullptr;
    QAction* auto_arrange = nullptr;
    QMenu* dcc = nullptr;
    QPointer<SetupDialog> setup;
    QPointer<OptionsDialog> options;
    QPointer<ColourDialog> colours;
    QPointer<FontDialog> fonts;
    QPointer<ScriptEditor> scripts;
    QPointer<WindowOptionsDialog> window_options;
    QPointer<DccOptionsDialog> dcc_options;
    std::map<WindowHandle, ChildFrame*> frames;
    std::map<WindowHandle, DesktopWindow*> desktops;
    bool bar_pending = false;
    bool bar_on_top = true;
};

} // namespace orlo::qt
